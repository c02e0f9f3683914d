#include <VanticRestKit/platform/http/cache/detail/CacheKey.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace VanticRestKit::detail {

namespace {

CacheKey keyOf(const char* url, const char* authorization = nullptr, const char* cookie = nullptr) {
    URLRequest request(*URL::make(url));
    if (authorization != nullptr) request.setValue(authorization, "Authorization");
    if (cookie != nullptr) request.setValue(cookie, "Cookie");
    return CacheKeys().of(CacheRequest(request), *request.url());
}

TEST(CacheKey, NormalisesTheOriginAndDropsTheFragment) {
    EXPECT_EQ(keyOf("HTTP://Host.test/A?b#c").url, "http://host.test:80/A?b");
    EXPECT_EQ(keyOf("https://host.test:443/").url, "https://host.test:443/");
    EXPECT_EQ(keyOf("https://host.test").url, "https://host.test:443/");
    EXPECT_EQ(keyOf("https://host.test?b").url, "https://host.test:443/?b");
    EXPECT_EQ(keyOf("https://host.test#c").url, "https://host.test:443/");
}

TEST(CacheKey, SeparatesCredentialsWithoutContainingThem) {
    const CacheKey none = keyOf("http://host.test/");
    const CacheKey bearer = keyOf("http://host.test/", "Bearer secret");
    const CacheKey cookie = keyOf("http://host.test/", nullptr, "Bearer secret");
    const CacheKey both = keyOf("http://host.test/", "Bearer secret", "Bearer secret");
    const CacheKey userInfo = keyOf("http://user:secret@host.test/");
    const CacheKey otherInfo = keyOf("http://user:other@host.test/");
    const CacheKey keys[] = {none, bearer, cookie, both, userInfo, otherInfo};
    for (const CacheKey& key : keys) {
        EXPECT_EQ(key.url, "http://host.test:80/");
        EXPECT_EQ(key.text().find("secret"), std::string::npos);
        EXPECT_EQ(std::count_if(std::begin(keys), std::end(keys),
                                [&](const CacheKey& other) { return other.text() == key.text(); }),
                  1);
    }
    EXPECT_TRUE(bearer.text().starts_with(CachePartition::prefixOf("Bearer secret")));
    EXPECT_TRUE(both.text().starts_with(CachePartition::prefixOf("Bearer secret")));
    EXPECT_FALSE(cookie.text().starts_with(CachePartition::prefixOf("Bearer secret")));
}

TEST(CacheKey, PrefersTheAuthorizationOfTheRequestToThatOfTheURL) {
    EXPECT_EQ(keyOf("http://user:secret@host.test/", "Bearer a").text(),
              keyOf("http://host.test/", "Bearer a").text());
}

}  // namespace

}  // namespace VanticRestKit::detail

#include <VanticRestKit/platform/http/detail/Origin.h>

#include <gtest/gtest.h>

using namespace VanticRestKit;
using namespace VanticRestKit::detail;

namespace {

std::string origin(const char* url) { return originOf(*URL::make(url)); }

std::optional<URLErrorCode> whyNot(const char* url, const char* method = "GET") {
    URLRequest request(*URL::make(url));
    request.setHTTPMethod(method);
    const auto fault = whyUnusable(request);
    return fault ? std::optional(fault->code) : std::nullopt;
}

}  // namespace

TEST(Origin, ConsistsOfSchemeHostAndPort) {
    EXPECT_EQ(origin("http://host/path?query"), "http://host:80");
    EXPECT_EQ(origin("https://host"), "https://host:443");
    EXPECT_EQ(origin("https://user:word@host:8443/x"), "https://host:8443");
}

TEST(Origin, IgnoresCaseAndTheDefaultPort) {
    EXPECT_EQ(origin("HTTP://Host/"), origin("http://hOST:80/x"));
    EXPECT_NE(origin("http://host/"), origin("https://host/"));
    EXPECT_NE(origin("http://host/"), origin("http://host:8080/"));
}

TEST(OriginMemo, RecognisesURLsOfTheLastOrigin) {
    const auto url = [](const char* text) { return URL::make(text).value(); };
    OriginMemo memo;
    EXPECT_FALSE(memo.knows(url("http://host/a")));
    EXPECT_EQ(memo.of(url("http://host/a?x")), "http://host:80");
    for (const char* same : {"http://host", "http://host/b/c", "http://host?y=/", "http://host#f"}) {
        EXPECT_TRUE(memo.knows(url(same))) << same;
        EXPECT_EQ(memo.of(url(same)), origin(same));
    }
    for (const char* other : {"http://host2/a", "http://hos/a", "https://host/a", "http://host:81/a",
                              "http://u@host/a", "http://HOST/a", "http:host"}) {
        EXPECT_FALSE(memo.knows(url(other))) << other;
    }
    EXPECT_EQ(memo.of(url("https://host2:444/a")), "https://host2:444");
    EXPECT_FALSE(memo.knows(url("http://host/a")));
}

TEST(Usability, OnlyHTTPWithAHostIsSupported) {
    EXPECT_EQ(whyNot("http://host"), std::nullopt);
    EXPECT_EQ(whyNot("HTTPS://host:65535/x"), std::nullopt);
    EXPECT_EQ(whyNot("ftp://host/"), URLErrorCode::unsupportedURL);
    EXPECT_EQ(whyNot("path/only"), URLErrorCode::unsupportedURL);
    EXPECT_EQ(whyNot("httpx://host/"), URLErrorCode::unsupportedURL);
    EXPECT_EQ(whyNot("http:path"), URLErrorCode::badURL);
    EXPECT_EQ(whyNot("http:///path"), URLErrorCode::badURL);
    EXPECT_EQ(whyNot("http://host:0/"), URLErrorCode::badURL);
    EXPECT_EQ(whyNot("http://host:65536/"), URLErrorCode::badURL);
}

TEST(Usability, ARequestWithoutAURLIsRejected) {
    URLRequest request(*URL::make("http://host"));
    request.setURL(std::nullopt);
    ASSERT_TRUE(whyUnusable(request).has_value());
    EXPECT_EQ(whyUnusable(request)->code, URLErrorCode::badURL);
}

TEST(Usability, AMethodMustBeAToken) {
    EXPECT_EQ(whyNot("http://host", "PURGE"), std::nullopt);
    EXPECT_EQ(whyNot("http://host", ""), URLErrorCode::badURL);
    EXPECT_EQ(whyNot("http://host", "GET / HTTP/1.1\r\nX: y\r\n\r\n"), URLErrorCode::badURL);
}

TEST(Usability, AMalformedHeaderIsDescribedInPrintableCharacters) {
    const auto described = [](const std::string& name) {
        URLRequest request(*URL::make("http://host"));
        request.setValue("1", name);
        const auto fault = whyUnusable(request);
        return fault ? fault->description : "none";
    };
    EXPECT_EQ(described("a b"), "The name or the value of the header \"a b\" cannot be sent.");
    EXPECT_EQ(described("a\n\x7f\xff~"), "The name or the value of the header \"a???~\" cannot be sent.");
    const std::string longest = std::string(63, 'x') + ":";
    EXPECT_EQ(described(longest), "The name or the value of the header \"" + longest + "\" cannot be sent.");
    EXPECT_EQ(described(longest + "y"),
              "The name or the value of the header \"" + longest + "...\" cannot be sent.");
}

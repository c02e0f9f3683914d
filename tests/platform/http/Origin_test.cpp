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

TEST(Origin, IsSchemeHostAndPort) {
    EXPECT_EQ(origin("http://host/path?query"), "http://host:80");
    EXPECT_EQ(origin("https://host"), "https://host:443");
    EXPECT_EQ(origin("https://user:word@host:8443/x"), "https://host:8443");
}

TEST(Origin, DoesNotHearCaseNorThePortThatIsUnderstood) {
    EXPECT_EQ(origin("HTTP://Host/"), origin("http://hOST:80/x"));
    EXPECT_NE(origin("http://host/"), origin("https://host/"));
    EXPECT_NE(origin("http://host/"), origin("http://host:8080/"));
}

TEST(Usability, OnlyHTTPWithAHostCanBeAsked) {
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

TEST(Usability, AMethodMustBeAToken) {
    EXPECT_EQ(whyNot("http://host", "PURGE"), std::nullopt);
    EXPECT_EQ(whyNot("http://host", ""), URLErrorCode::badURL);
    EXPECT_EQ(whyNot("http://host", "GET / HTTP/1.1\r\nX: y\r\n\r\n"), URLErrorCode::badURL);
}

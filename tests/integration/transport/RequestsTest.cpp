#include <VanticRestKit/platform/http/URLSession.h>

#include <gtest/gtest.h>
#include <support/Codings.h>
#include <support/FaultServer.h>
#include <support/Loading.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <thread>

using namespace VanticRestKit;
using namespace VanticRestKit::test;

namespace {

std::shared_ptr<URLSession> makeSession() { return URLSession::make(URLSessionConfiguration::default_()); }

/// The request that the server receives after `change`.
RawRequest sent(const std::function<void(URLRequest&)>& change, const std::string& target = "/") {
    FaultServer server(always(answer(200, "")));
    URLRequest request = requestOf(server.url(target));
    change(request);
    const Loaded loaded = load(*makeSession(), request);
    EXPECT_TRUE(loaded.succeeded()) << loaded.story();
    const auto requests = server.requests();
    EXPECT_EQ(requests.size(), 1U);
    return requests.empty() ? RawRequest() : requests.front();
}

}  // namespace

TEST(Requests, AGetHasTheHeadersOfTheSessionAndOfHTTP) {
    const RawRequest request = sent([](URLRequest&) {});
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("accept"), "*/*");
    EXPECT_EQ(request.header("accept-encoding"), "gzip, deflate, br");
    EXPECT_TRUE(std::regex_match(request.header("user-agent"), std::regex(R"(VanticRestKit/\d+\.\d+\.\d+)")));
    EXPECT_TRUE(request.has("host"));
    EXPECT_EQ(request.headers.size(), 4U);
}

TEST(Requests, ABodyHasALengthAndADefaultType) {
    const RawRequest request = sent([](URLRequest& r) {
        r.setHTTPMethod("POST");
        r.setHTTPBody(Data("{}"));
    });
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(request.header("content-length"), "2");
    EXPECT_EQ(request.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.headers.size(), 6U);
}

TEST(Requests, AHeaderOfTheRequestReplacesTheSessions) {
    const RawRequest request = sent([](URLRequest& r) {
        r.setHTTPMethod("PATCH");
        r.setHTTPBody(Data("{}"));
        r.addValue("application/json", "content-TYPE");
        r.addValue("text/html", "accept");
        r.addValue("identity", "Accept-encoding");
        r.addValue("me", "USER-AGENT");
    });
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.header("accept"), "text/html");
    EXPECT_EQ(request.header("accept-encoding"), "identity");
    EXPECT_EQ(request.header("user-agent"), "me");
    EXPECT_EQ(request.headers.size(), 6U);
}

TEST(Requests, ABodyDoesNotChangeTheMethod) {
    for (const char* method : {"GET", "DELETE", "PUT", "OPTIONS"}) {
        const RawRequest request = sent([method](URLRequest& r) {
            r.setHTTPMethod(method);
            r.setHTTPBody(Data("body"));
        });
        EXPECT_EQ(request.method, method);
        EXPECT_EQ(request.body, "body") << method;
    }
}

TEST(Requests, AMethodThatExpectsABodySendsALengthOfZeroWithoutOne) {
    for (const char* method : {"POST", "PUT", "PATCH"}) {
        const RawRequest request = sent([method](URLRequest& r) { r.setHTTPMethod(method); });
        EXPECT_EQ(request.method, method);
        EXPECT_EQ(request.header("content-length"), "0") << method;
        EXPECT_FALSE(request.has("content-type")) << method;
    }
    EXPECT_FALSE(sent([](URLRequest& r) { r.setHTTPMethod("DELETE"); }).has("content-length"));
}

TEST(Requests, AnEmptyBodyIsSent) {
    const RawRequest request = sent([](URLRequest& r) {
        r.setHTTPMethod("POST");
        r.setHTTPBody(Data());
    });
    EXPECT_EQ(request.header("content-length"), "0");
    EXPECT_TRUE(request.has("content-type"));
}

TEST(Requests, AMethodIsSentUnchanged) {
    EXPECT_EQ(sent([](URLRequest& r) { r.setHTTPMethod("Purge-It"); }).method, "Purge-It");
}

TEST(Requests, AHeaderWithoutAValueIsSentEmpty) {
    for (const char* const value : {"", " ", " \t "}) {
        const RawRequest request = sent([value](URLRequest& r) { r.addValue(value, "X-Empty"); });
        EXPECT_TRUE(request.has("x-empty"));
        EXPECT_EQ(request.header("x-empty"), "");
    }
}

TEST(Requests, AHeaderIsSentByteForByte) {
    const RawRequest request = sent([](URLRequest& r) {
        r.addValue("\xC3\xA9, \"quoted\"; a=b", "X-Text");
        r.addValue("one", "X-Twice");
        r.addValue("two", "x-twice");
    });
    EXPECT_EQ(request.header("x-text"), "\xC3\xA9, \"quoted\"; a=b");
    EXPECT_EQ(request.header("x-twice"), "one,two");
}

TEST(Requests, NothingOfOneRequestAffectsTheNext) {
    FaultServer server(always(answer(200, "ok")));
    const auto session = makeSession();
    URLRequest loud = requestOf("http://me:word@127.0.0.1:" + std::to_string(server.port()) + "/loud", "PUT");
    loud.setHTTPBody(Data("body"));
    loud.addValue("secret", "X-Secret");
    load(*session, loud);
    load(*session, requestOf(server.url("/head"), "HEAD"));
    EXPECT_EQ(load(*session, server.url("/quiet")).body(), "ok");
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 3U);
    EXPECT_TRUE(requests.front().has("authorization"));
    EXPECT_EQ(requests.back().method, "GET");
    EXPECT_EQ(requests.back().body, "");
    EXPECT_EQ(requests.back().headers.size(), 4U);
}

TEST(Requests, CredentialsInAURLAreSentOnlyWithThatRequest) {
    FaultServer server(always(answer(200, "ok")));
    const auto session = makeSession();
    load(*session, "http://me:word@127.0.0.1:" + std::to_string(server.port()) + "/loud");
    load(*session, server.url("/quiet"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_TRUE(requests.front().has("authorization"));
    EXPECT_FALSE(requests.back().has("authorization"));
}

TEST(Requests, FramingHeadersOfTheRequestAreIgnored) {
    const RawRequest request = sent([](URLRequest& r) {
        r.setHTTPMethod("POST");
        r.setHTTPBody(Data("four"));
        r.addValue("1", "Content-Length");
        r.addValue("chunked", "Transfer-Encoding");
        r.addValue("close", "Connection");
        r.addValue("100-continue", "Expect");
        for (const char* name : {"Keep-Alive", "Proxy-Connection", "TE", "Trailer", "Upgrade"})
            r.addValue("x", name);
    });
    EXPECT_EQ(request.body, "four");
    EXPECT_EQ(request.header("content-length"), "4");
    for (const char* name : {"transfer-encoding", "connection", "expect", "keep-alive", "proxy-connection",
                             "te", "trailer", "upgrade"}) {
        EXPECT_FALSE(request.has(name)) << name;
    }
}

TEST(Requests, ALargeBodyIsSentWithoutExpectContinue) {
    const std::string body = sampleText(3 * 1000 * 1000);
    const RawRequest request = sent([&body](URLRequest& r) {
        r.setHTTPMethod("POST");
        r.setHTTPBody(Data(body));
    });
    EXPECT_FALSE(request.has("expect"));
    EXPECT_TRUE(request.body == body);
}

TEST(Requests, ThePathIsSentUnchanged) {
    EXPECT_EQ(sent([](URLRequest&) {}, "/v2/../x//y/./z?q=a%20b&c").target, "/v2/../x//y/./z?q=a%20b&c");
    EXPECT_EQ(sent([](URLRequest&) {}, "/caf%C3%A9%2Fx#part").target, "/caf%C3%A9%2Fx");
}

TEST(Requests, AURLWithoutAPathRequestsTheRoot) {
    FaultServer server(always(answer(200, "")));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const auto session = makeSession();
    for (const char* rest : {"", "?q=1", "#part", "?#"}) load(*session, address + rest);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4U);
    EXPECT_EQ(requests[0].target, "/");
    EXPECT_EQ(requests[1].target, "/?q=1");
    EXPECT_EQ(requests[2].target, "/");
    EXPECT_EQ(requests[3].target, "/?");
}

TEST(Requests, AlternatingServersGetTheirOwnRequests) {
    FaultServer one(always(answer(200, "one")));
    FaultServer other(always(answer(200, "other")));
    const auto session = makeSession();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(load(*session, one.url("/one?" + std::to_string(i))).body(), "one");
        EXPECT_EQ(load(*session, other.url("/other")).body(), "other");
    }
    EXPECT_EQ(one.requests()[2].target, "/one?2");
    EXPECT_EQ(one.requests()[2].header("host"), "127.0.0.1:" + std::to_string(one.port()));
    EXPECT_EQ(other.requests()[2].target, "/other");
    EXPECT_EQ(other.requests()[2].header("host"), "127.0.0.1:" + std::to_string(other.port()));
}

TEST(Requests, APortWithTheSamePrefixIsAnotherOrigin) {
    FaultServer server(always(answer(200, "right")));
    const auto session = makeSession();
    EXPECT_EQ(load(*session, server.url()).body(), "right");
    const std::string longer = "http://127.0.0.1:" + std::to_string(server.port()) + "0/";
    EXPECT_FALSE(load(*session, longer).succeeded());
    EXPECT_EQ(load(*session, server.url()).body(), "right");
}

TEST(Requests, AURLWithAnInvalidHostFails) {
    const auto session = makeSession();
    EXPECT_EQ(load(*session, "http://a%20b/").code(), URLErrorCode::badURL);
    EXPECT_EQ(load(*session, "http://a%20b/").code(), URLErrorCode::badURL);
}

TEST(Requests, ProxiesOfTheEnvironmentAreIgnored) {
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(unusedPort());
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        setenv(name, nowhere.c_str(), 1);
    }
    sent([](URLRequest&) {});
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
}

TEST(Requests, ARequestThatCannotBeSentFailsOnTheDelegateQueue) {
    const auto session = makeSession();
    URLRequest withoutURL = requestOf("http://127.0.0.1/");
    withoutURL.setURL(std::nullopt);
    URLRequest noMethod = requestOf("http://127.0.0.1/", "NO METHOD");
    const std::pair<URLRequest, URLErrorCode> cases[] = {
        {withoutURL, URLErrorCode::badURL},
        {noMethod, URLErrorCode::badURL},
        {requestOf("http:///path"), URLErrorCode::badURL},
        {requestOf("http://127.0.0.1:99999/"), URLErrorCode::badURL},
        {requestOf("relative"), URLErrorCode::unsupportedURL},
        {requestOf("ftp://127.0.0.1/"), URLErrorCode::unsupportedURL},
        {requestOf("file:///etc/passwd"), URLErrorCode::unsupportedURL},
        {requestOf("lumeno://program/1"), URLErrorCode::unsupportedURL},
    };
    for (const auto& [request, code] : cases) {
        Loaded loaded;
        const auto thisThread = std::this_thread::get_id();
        bool synchronous = false;
        auto task =
            session->dataTask(request, [&, inner = loaded.completion()](auto d, auto r, auto e) mutable {
                synchronous = std::this_thread::get_id() == thisThread;
                inner(std::move(d), std::move(r), std::move(e));
            });
        task->resume();
        EXPECT_EQ(loaded.code(), code) << loaded.story();
        EXPECT_FALSE(synchronous);
        EXPECT_EQ(loaded.data(), std::nullopt);
    }
}

TEST(Requests, SixConnectionsServeAHost) {
    FaultServer* reached = nullptr;
    FaultServer server([&reached](FaultConnection& connection) {
        while (connection.readRequest()) {
            if (!reached->hold()) return;
            connection.send(answer(200, "x"));
        }
    });
    reached = &server;
    const auto session = makeSession();
    std::vector<Loaded> loads;
    for (int i = 0; i < 20; ++i) loads.push_back(startLoad(*session, requestOf(server.url())));
    ASSERT_TRUE(server.waitForRequests(6));
    server.releaseHeld();
    for (const Loaded& loaded : loads) EXPECT_EQ(loaded.body(), "x") << loaded.story();
    EXPECT_EQ(server.connectionCount(), 6U);
}

TEST(Requests, AMalformedHeaderFailsTheRequestNamingTheHeaderButNotItsValue) {
    FaultServer server(always(answer(200, "")));
    const auto session = makeSession();
    // Also for a known origin, which has a separate fast path.
    ASSERT_TRUE(load(*session, server.url()).succeeded());
    for (const auto& [name, value] :
         {std::pair("Authorization", "Bearer secret\n"), std::pair("X Y\r\nZ", "secret")}) {
        URLRequest request = requestOf(server.url());
        request.addValue(value, name);
        const Loaded loaded = load(*session, request);
        EXPECT_EQ(loaded.code(), URLErrorCode::badURL) << loaded.story();
        const std::string shown = std::string(name).starts_with("X") ? "X Y??Z" : name;
        EXPECT_EQ(loaded.error()->localizedDescription(),
                  "The name or the value of the header \"" + shown + "\" cannot be sent.");
        EXPECT_EQ(loaded.story().find("secret"), std::string::npos);
    }
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST(Requests, AnUnsupportedMethodFailsTheRequest) {
    FaultServer server(always(answer(200, "")));
    const auto session = makeSession();
    for (const std::string method : {"CONNECT", "TRACE", "PRI", "trace", "GET /", "", "G\r\nET"}) {
        const Loaded loaded = load(*session, requestOf(server.url(), method));
        EXPECT_EQ(loaded.code(), URLErrorCode::badURL) << method << ": " << loaded.story();
    }
    EXPECT_EQ(load(*session, requestOf(server.url(), "trace")).error()->localizedDescription(),
              "The method TRACE is not supported.");
    EXPECT_EQ(server.requests().size(), 0U);
}

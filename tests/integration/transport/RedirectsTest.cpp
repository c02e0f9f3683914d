#include <VanticRestKit/platform/http/URLSession.h>

#include <gtest/gtest.h>
#include <support/FaultServer.h>
#include <support/Loading.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

using namespace VanticRestKit;
using namespace VanticRestKit::test;

namespace {

std::shared_ptr<URLSession> makeSession() { return URLSession::make(URLSessionConfiguration::default_()); }

std::string redirect(int status, const std::string& location, const std::string& body = "moved") {
    return answer(status, body, "Location: " + location + "\r\n");
}

/// Answers "/from" with a redirect and everything else with "here".
FaultServer::Script redirecting(int status, const std::string& location) {
    return [status, location](FaultConnection& connection) {
        while (const auto request = connection.readRequest()) {
            const bool isFirst = request->target.starts_with("/from");
            if (!connection.send(isFirst ? redirect(status, location) : answer(200, "here"))) return;
        }
    };
}

/// The request that follows a redirect within the origin, of a request with a body and credentials.
RawRequest followed(int status, const std::string& method) {
    FaultServer server(redirecting(status, "/to?x=1"));
    URLRequest request = requestOf(server.url("/from"), method);
    request.setHTTPBody(Data("the body"));
    request.addValue("Bearer t", "Authorization");
    request.addValue("text/plain", "Content-Type");
    request.addValue("kept", "X-Other");
    const Loaded loaded = load(*makeSession(), request);
    EXPECT_TRUE(loaded.succeeded()) << loaded.story();
    const auto requests = server.requests();
    EXPECT_EQ(requests.size(), 2U);
    EXPECT_EQ(loaded.response()->url()->absoluteString(), server.url("/to?x=1"));
    return requests.size() < 2 ? RawRequest() : requests[1];
}

std::shared_ptr<URLSession> sessionWith(URLSessionRedirectPolicy policy) {
    URLSessionConfiguration configuration;
    configuration.redirectPolicy = std::move(policy);
    return URLSession::make(configuration);
}

}  // namespace

TEST(Redirects, AGetIsFollowedByAGetOnTheSameConnection) {
    FaultServer server(redirecting(302, "to"));
    const Loaded loaded = load(*makeSession(), server.url("/from"));
    EXPECT_EQ(loaded.body(), "here") << loaded.story();
    EXPECT_EQ(loaded.status(), 200);
    EXPECT_EQ(loaded.response()->url()->absoluteString(), server.url("/to"));
    EXPECT_EQ(server.connectionCount(), 1U);
}

TEST(Redirects, APostBecomesAGetWithoutABodyAfter301And302And303) {
    for (const int status : {301, 302, 303}) {
        const RawRequest request = followed(status, "POST");
        EXPECT_EQ(request.method, "GET") << status;
        EXPECT_EQ(request.target, "/to?x=1");
        EXPECT_EQ(request.body, "");
        EXPECT_FALSE(request.has("content-type"));
        EXPECT_FALSE(request.has("content-length"));
        EXPECT_EQ(request.header("x-other"), "kept");
        EXPECT_EQ(request.header("authorization"), "Bearer t") << "the origin is unchanged";
    }
}

TEST(Redirects, AMethodOtherThanPostIsKeptAfter301And302) {
    for (const int status : {301, 302}) {
        for (const char* method : {"PUT", "PATCH", "DELETE"}) {
            const RawRequest request = followed(status, method);
            EXPECT_EQ(request.method, method) << status;
            EXPECT_EQ(request.body, "the body");
        }
    }
}

TEST(Redirects, AnyMethodButHeadBecomesAGetAfter303) {
    for (const char* method : {"PUT", "PATCH", "DELETE", "CUSTOM"}) {
        EXPECT_EQ(followed(303, method).method, "GET") << method;
    }
    FaultServer server([](FaultConnection& connection) {
        while (const auto request = connection.readRequest()) {
            const bool isFirst = request->target == "/from";
            connection.send(isFirst ? "HTTP/1.1 303 See\r\nLocation: /to\r\nContent-Length: 0\r\n\r\n"
                                    : "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n");
        }
    });
    const Loaded loaded = load(*makeSession(), requestOf(server.url("/from"), "HEAD"));
    ASSERT_TRUE(loaded.succeeded()) << loaded.story();
    ASSERT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(server.requests()[1].method, "HEAD");
}

TEST(Redirects, MethodAndBodyAreKeptAfter307And308) {
    for (const int status : {307, 308}) {
        const RawRequest request = followed(status, "POST");
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, "the body");
        EXPECT_EQ(request.header("content-type"), "text/plain");
    }
}

TEST(Redirects, CredentialsDoNotReachAnotherOrigin) {
    FaultServer other(always(answer(200, "elsewhere")));
    FaultServer server(redirecting(307, other.url("/to")));
    URLRequest request = requestOf(server.url("/from"), "POST");
    for (const char* name : {"Authorization", "Cookie", "Proxy-Authorization", "X-API-Key"}) {
        request.addValue("secret", name);
    }
    request.addValue("secret", "X-Other");
    request.addValue("en", "Accept-Language");
    EXPECT_EQ(load(*makeSession(), request).body(), "elsewhere");
    const auto requests = other.requests();
    ASSERT_EQ(requests.size(), 1U);
    for (const auto& [name, value] : requests[0].headers) EXPECT_NE(value, "secret") << name;
    EXPECT_EQ(requests[0].header("accept-language"), "en");
}

TEST(Redirects, CredentialsThatWereDroppedDoNotComeBack) {
    std::string home;
    FaultServer other([&home](FaultConnection& connection) {
        while (connection.readRequest()) connection.send(redirect(302, home));
    });
    FaultServer server(redirecting(302, other.url("/")));
    home = server.url("/back");
    URLRequest request = requestOf(server.url("/from"));
    request.addValue("secret", "Authorization");
    EXPECT_EQ(load(*makeSession(), request).body(), "here");
    ASSERT_EQ(server.requests().size(), 2U);
    EXPECT_TRUE(server.requests()[0].has("authorization"));
    EXPECT_FALSE(server.requests()[1].has("authorization"));
}

TEST(Redirects, TheUserOfAURLDoesNotReachAnotherOrigin) {
    FaultServer other(always(answer(200, "elsewhere")));
    FaultServer server(redirecting(302, other.url("/to")));
    const std::string url = "http://me:secret@127.0.0.1:" + std::to_string(server.port()) + "/from";
    EXPECT_EQ(load(*makeSession(), url).body(), "elsewhere");
    EXPECT_TRUE(server.requests()[0].has("authorization"));
    EXPECT_FALSE(other.requests()[0].has("authorization"));
}

TEST(Redirects, AtMostTwentyAreFollowed) {
    for (const int hops : {20, 21}) {
        FaultServer server([hops](FaultConnection& connection) {
            while (const auto request = connection.readRequest()) {
                const int hop = std::stoi(request->target.substr(1));
                const auto next = "/" + std::to_string(hop + 1);
                connection.send(hop < hops ? redirect(302, next) : answer(200, "at last"));
            }
        });
        const Loaded loaded = load(*makeSession(), server.url("/0"));
        if (hops == 20) {
            EXPECT_EQ(loaded.body(), "at last") << loaded.story();
        } else {
            EXPECT_EQ(loaded.code(), URLErrorCode::httpTooManyRedirects) << loaded.story();
            EXPECT_EQ(loaded.status(), 302);
        }
        EXPECT_EQ(server.requests().size(), 21U);
    }
}

TEST(Redirects, ALoopEnds) {
    FaultServer server(always(redirect(302, "/")));
    EXPECT_EQ(load(*makeSession(), server.url()).code(), URLErrorCode::httpTooManyRedirects);
    EXPECT_EQ(server.requests().size(), 21U);
}

TEST(Redirects, OtherSchemesAreNotFollowed) {
    for (const char* place :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "lumeno://a/b"}) {
        FaultServer server(always(redirect(302, place)));
        EXPECT_EQ(load(*makeSession(), server.url()).code(), URLErrorCode::unsupportedURL) << place;
    }
}

TEST(Redirects, ARedirectToAnInvalidURLIsABadResponse) {
    FaultServer server(always(redirect(302, "http://[not an address/")));
    EXPECT_EQ(load(*makeSession(), server.url()).code(), URLErrorCode::badServerResponse);
}

TEST(Redirects, ARedirectWithoutALocationIsTheResponse) {
    FaultServer server(always(answer(302, "nowhere")));
    const Loaded loaded = load(*makeSession(), server.url());
    EXPECT_EQ(loaded.status(), 302) << loaded.story();
    EXPECT_EQ(loaded.body(), "nowhere");
}

TEST(Redirects, AnotherStatusIsTheResponseEvenWithALocation) {
    for (const int status : {201, 300, 304, 305, 399}) {
        FaultServer server(always(status == 304 ? "HTTP/1.1 304 Not\r\nLocation: /to\r\n\r\n"
                                                : redirect(status, "/to", "")));
        EXPECT_EQ(load(*makeSession(), server.url()).status(), status);
        EXPECT_EQ(server.requests().size(), 1U);
    }
}

TEST(Redirects, TheBodyOfARedirectDoesNotMatter) {
    for (const std::string& tail :
         {std::string("Content-Length: 9\r\n\r\nshort"),
          std::string("Content-Encoding: gzip\r\nContent-Length: 3\r\n\r\nbad"),
          std::string("Content-Length: 3000000\r\n\r\n") + std::string(3000000, 'x')}) {
        FaultServer server([&tail](FaultConnection& connection) {
            while (const auto request = connection.readRequest()) {
                if (request->target == "/to") {
                    connection.send(answer(200, "here"));
                } else {
                    connection.send("HTTP/1.1 302 Found\r\nLocation: /to\r\n" + tail);
                    if (tail.ends_with("short")) return;
                }
            }
        });
        EXPECT_EQ(load(*makeSession(), server.url("/from")).body(), "here");
    }
}

TEST(Redirects, ARedirectWhoseBodyStallsIsFollowed) {
    for (const char* length :
         {"Content-Length: 10\r\n\r\n", "Transfer-Encoding: chunked\r\n\r\n5\r\nhello"}) {
        FaultServer server([length](FaultConnection& connection) {
            while (const auto request = connection.readRequest()) {
                if (request->target == "/to") {
                    connection.send(answer(200, "here"));
                } else {
                    connection.send("HTTP/1.1 302 Found\r\nLocation: /to\r\n" + std::string(length));
                    connection.stall();
                }
            }
        });
        URLRequest request = requestOf(server.url("/from"));
        request.setTimeoutInterval(std::chrono::seconds(10));
        const auto start = std::chrono::steady_clock::now();
        const Loaded loaded = load(*makeSession(), request);
        EXPECT_EQ(loaded.body(), "here") << loaded.story();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8))
            << "it waited for the body";
    }
}

TEST(Redirects, ARedirectWithASlowBodyIsFollowedWithoutWaitingForItsEnd) {
    FaultServer server([](FaultConnection& connection) {
        while (const auto request = connection.readRequest()) {
            if (request->target == "/to") {
                connection.send(answer(200, "here"));
            } else {
                connection.send("HTTP/1.1 302 Found\r\nLocation: /to\r\nContent-Length: 100000\r\n\r\n");
                connection.trickle(std::string(100000, 'x'), std::chrono::milliseconds(20));
            }
        }
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(load(*makeSession(), server.url("/from")).body(), "here");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "it waited for the body";
}

TEST(Redirects, ARedirectKeepsTheTimeoutOfTheRequest) {
    FaultServer server([](FaultConnection& connection) {
        while (const auto request = connection.readRequest()) {
            if (request->target == "/to") {
                // Longer than the wait for the body of a redirect.
                connection.pace(std::chrono::milliseconds(600));
                connection.send(answer(200, "here"));
            } else {
                connection.send(redirect(302, "/to"));
            }
        }
    });
    const Loaded loaded = load(*makeSession(), server.url("/from"));
    EXPECT_EQ(loaded.body(), "here") << loaded.story();
}

TEST(Redirects, ARedirectThatIsNotFollowedIsTheResponseWithItsBody) {
    FaultServer other(always(answer(200, "elsewhere")));
    FaultServer server(redirecting(302, "/to"));
    FaultServer leaving(redirecting(302, other.url("/to")));
    const auto never = sessionWith({.follow = URLSessionRedirectPolicy::Follow::never});
    const Loaded loaded = load(*never, server.url("/from"));
    EXPECT_EQ(loaded.status(), 302) << loaded.story();
    EXPECT_EQ(loaded.body(), "moved");
    EXPECT_EQ(loaded.header("Location"), "/to");
    EXPECT_EQ(loaded.response()->url()->absoluteString(), server.url("/from"));

    const auto within = sessionWith({.follow = URLSessionRedirectPolicy::Follow::sameOriginOnly});
    EXPECT_EQ(load(*within, server.url("/from")).body(), "here");
    EXPECT_EQ(load(*within, leaving.url("/from")).body(), "moved");
    EXPECT_TRUE(other.requests().empty());
}

TEST(Redirects, TheHostIsAskedOnTheDelegateQueueAndCanChangeTheRequest) {
    FaultServer server(redirecting(302, "/to"));
    std::shared_ptr<URLSession> session;
    std::atomic<int> asked = 0;
    std::atomic<bool> wasOnDelegateQueue = false;
    session = sessionWith(
        {.willRedirect = [&](const std::shared_ptr<const HTTPURLResponse>& response, URLRequest next) {
            ++asked;
            wasOnDelegateQueue = session->delegateQueue().isCurrent();
            EXPECT_EQ(response->statusCode(), 302);
            EXPECT_EQ(next.url()->absoluteString(), server.url("/to"));
            next.setValue("host", "X-Changed");
            return std::optional(next);
        }});
    const Loaded loaded = load(*session, server.url("/from"));
    EXPECT_EQ(loaded.body(), "here") << loaded.story();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(wasOnDelegateQueue);
    EXPECT_EQ(server.requests()[1].header("x-changed"), "host");
}

TEST(Redirects, ARedirectDeclinedByTheHostIsTheResponse) {
    FaultServer server(redirecting(307, "/to"));
    const auto session =
        sessionWith({.willRedirect = [](auto, URLRequest) { return std::optional<URLRequest>(); }});
    const Loaded loaded = load(*session, server.url("/from"));
    EXPECT_EQ(loaded.status(), 307) << loaded.story();
    EXPECT_EQ(loaded.body(), "moved");
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST(Redirects, ARequestOfTheHostThatCannotBeSentFails) {
    FaultServer server(redirecting(302, "/to"));
    const auto session = sessionWith({.willRedirect = [](auto, URLRequest next) {
        next.setURL(URL::make("ftp://host/"));
        return std::optional(next);
    }});
    EXPECT_EQ(load(*session, server.url("/from")).code(), URLErrorCode::unsupportedURL);
}

TEST(Redirects, ALoadCanBeCancelledWhileTheHostIsAsked) {
    FaultServer server(redirecting(302, "/to"));
    std::shared_ptr<URLSessionDataTask> task;
    std::mutex ready;
    const auto session = sessionWith({.willRedirect = [&](auto, URLRequest next) {
        const std::lock_guard lock(ready);
        task->cancel();
        return std::optional(next);
    }});
    Loaded loaded;
    {
        const std::lock_guard lock(ready);
        task = session->dataTask(requestOf(server.url("/from")), loaded.completion());
        task->resume();
    }
    EXPECT_EQ(loaded.code(), URLErrorCode::cancelled);
    EXPECT_EQ(loaded.calls(), 1);
}

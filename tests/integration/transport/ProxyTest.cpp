#include <VanticRestKit/platform/http/URLSession.h>

#include <gtest/gtest.h>
#include <support/Certificates.h>
#include <support/FaultServer.h>
#include <support/Loading.h>

#include <string>
#include <utility>

using namespace VanticRestKit;
using namespace VanticRestKit::test;

namespace {

// "user:pass word" in Base64.
constexpr const char* basicCredentials = "Basic dXNlcjpwYXNzIHdvcmQ=";

std::shared_ptr<URLSession> makeSession(URLSessionProxy proxy, std::string caBundlePath = {}) {
    URLSessionConfiguration configuration;
    configuration.proxy = std::move(proxy);
    if (!caBundlePath.empty()) configuration.caBundlePath = std::move(caBundlePath);
    return URLSession::make(configuration);
}

/// Opens a tunnel to `port` of loopback, whatever the requested host.
FaultServer::Script tunnelTo(std::uint16_t port) {
    return [port](FaultConnection& connection) {
        const auto request = connection.readRequest();
        if (!request || request->method != "CONNECT") return;
        if (connection.send("HTTP/1.1 200 Connection established\r\n\r\n")) connection.relayTo(port);
    };
}

std::string hostOf(const FaultServer& server) { return "127.0.0.1:" + std::to_string(server.port()); }

}  // namespace

TEST(Proxy, APlainRequestIsSentToItWithAnAbsoluteURL) {
    FaultServer proxy(always(answer(200, "by proxy")));
    const auto session = makeSession({.url = proxy.url("")});
    const Loaded loaded = load(*session, "http://me:secret@service.invalid:8080/a/../b?q=1#part");
    EXPECT_EQ(loaded.body(), "by proxy") << loaded.story();
    ASSERT_EQ(proxy.requests().size(), 1U);
    EXPECT_EQ(proxy.requests()[0].target, "http://service.invalid:8080/a/../b?q=1");
    EXPECT_EQ(proxy.requests()[0].header("host"), "service.invalid:8080");
    EXPECT_FALSE(proxy.requests()[0].has("proxy-authorization"));
}

TEST(Proxy, ItsCredentialsAreSentOnlyToIt) {
    const CertificateAuthority root;
    const TemporaryFile file(root.pem());
    const Identity identity = root.issue();
    FaultServer server(always(answer(200, "secure")), &identity);
    FaultServer proxy(tunnelTo(server.port()));
    const auto session =
        makeSession({.url = proxy.url(""), .user = "user", .password = "pass word"}, file.path());
    EXPECT_EQ(load(*session, server.url()).body(), "secure");
    ASSERT_EQ(proxy.requests().size(), 1U);
    EXPECT_EQ(proxy.requests()[0].target, hostOf(server));
    EXPECT_EQ(proxy.requests()[0].header("proxy-authorization"), basicCredentials);
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_FALSE(server.requests()[0].has("proxy-authorization"));
}

TEST(Proxy, SecureRequestsShareATunnel) {
    const CertificateAuthority root;
    const TemporaryFile file(root.pem());
    const Identity identity = root.issue();
    FaultServer server(always(answer(200, "secure")), &identity);
    FaultServer proxy(tunnelTo(server.port()));
    const auto session = makeSession({.url = proxy.url("")}, file.path());
    for (int i = 0; i < 3; ++i) {
        const Loaded loaded = load(*session, server.url("/path"));
        EXPECT_EQ(loaded.body(), "secure") << loaded.story();
    }
    EXPECT_EQ(proxy.connectionCount(), 1U);
    EXPECT_EQ(server.requests()[0].target, "/path");
}

TEST(Proxy, AnHttpsProxyIsVerifiedLikeAServer) {
    const CertificateAuthority root;
    const TemporaryFile file(root.pem());
    const Identity good = root.issue();
    FaultServer proxy(always(answer(200, "by proxy")), &good);
    const std::string url = "http://service.invalid/";
    EXPECT_EQ(load(*makeSession({.url = proxy.url("")}, file.path()), url).body(), "by proxy");

    const Identity bad = selfSigned();
    FaultServer other(always(answer(200, "by proxy")), &bad);
    const Loaded refused = load(*makeSession({.url = other.url("")}, file.path()), url);
    EXPECT_EQ(refused.code(), URLErrorCode::serverCertificateUntrusted) << refused.story();
    EXPECT_TRUE(other.requests().empty());
}

TEST(Proxy, ExceptedHostsAreContactedDirectly) {
    FaultServer server(always(answer(200, "direct")));
    FaultServer proxy(always(answer(200, "by proxy")));
    const auto session = makeSession({.url = proxy.url(""), .exceptions = {"other.invalid", "127.0.0.1"}});
    EXPECT_EQ(load(*session, server.url()).body(), "direct");
    EXPECT_EQ(server.requests()[0].target, "/");
    EXPECT_EQ(load(*session, "http://service.invalid/").body(), "by proxy");
    EXPECT_EQ(load(*session, server.url("/again")).body(), "direct");
    EXPECT_EQ(proxy.requests().size(), 1U);
}

TEST(Proxy, RequestsToManyHostsShareItsSixConnections) {
    FaultServer* reached = nullptr;
    FaultServer proxy([&reached](FaultConnection& connection) {
        while (connection.readRequest()) {
            if (!reached->hold()) return;
            connection.send(answer(200, "by proxy"));
        }
    });
    reached = &proxy;
    const auto session = makeSession({.url = proxy.url("")});
    std::vector<Loaded> loads;
    for (int i = 0; i < 20; ++i) {
        loads.push_back(startLoad(*session, requestOf("http://host" + std::to_string(i) + ".invalid/")));
    }
    ASSERT_TRUE(proxy.waitForRequests(6));
    proxy.releaseHeld();
    for (const Loaded& loaded : loads) EXPECT_EQ(loaded.body(), "by proxy") << loaded.story();
    EXPECT_EQ(proxy.connectionCount(), 6U);
}

TEST(Proxy, ARefusedTunnelFailsTheConnection) {
    FaultServer proxy(always(answer(407, "", "Proxy-Authenticate: Basic realm=\"p\"\r\n")));
    const Loaded loaded = load(*makeSession({.url = proxy.url("")}), "https://service.invalid/");
    EXPECT_EQ(loaded.code(), URLErrorCode::cannotConnectToHost) << loaded.story();
}

TEST(Proxy, AnAbsentProxyFailsTheConnection) {
    const std::string url = "http://127.0.0.1:" + std::to_string(unusedPort());
    EXPECT_EQ(load(*makeSession({.url = url}), "http://service.invalid/").code(),
              URLErrorCode::cannotConnectToHost);
}

TEST(Proxy, AURLThatIsNeitherHttpNorHttpsFailsEveryRequest) {
    FaultServer server(always(answer(200, "direct")));
    for (const char* url : {"", "127.0.0.1:80", "socks5://127.0.0.1:80", "http://"}) {
        const Loaded loaded = load(*makeSession({.url = url}), server.url());
        EXPECT_EQ(loaded.code(), URLErrorCode::badURL) << url;
        ASSERT_TRUE(loaded.error().has_value());
        EXPECT_EQ(loaded.error()->localizedDescription(),
                  "The address of the proxy is not one of http or https.");
    }
    EXPECT_TRUE(server.requests().empty());
}

#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <thread>
#include <vector>

using engine::HttpClient;
using engine::HttpRequestOptions;
using engine::HttpResult;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using Clock = std::chrono::steady_clock;

// A real HTTP server on a free loopback port, serving from its own thread.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, player", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        // Sent as is, with its length announced.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        // Text is sent compressed: a few dozen bytes on the wire, 5000 once decoded.
        server_.Get("/big-text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        // No length announced: only the running count of received bytes can stop it.
        server_.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                std::string chunk(1000, 'y');
                if (stopping_ || !sink.write(chunk.data(), chunk.size())) return false;
                if (++chunksSent_ == 1000) sink.done();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server_.Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content("item " + req.matches[1].str(), "text/plain");
        });
        // Redirects: to /hello on this server, off it over plain http, and round in a loop.
        server_.Get("/moved", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(url("/hello")); });
        server_.Get("/moved-away", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://203.0.113.7/Data/globals.json");
        });
        server_.Get(R"(/loop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(url("/loop/" + std::to_string(std::stoi(req.matches[1].str()) + 1)));
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int chunksSent() const { return chunksSent_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> chunksSent_{0};
};

// Frames until nothing is pending, as the game loop would run them.
int runFrames(HttpClient& client, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    int frames = 0;
    auto end = Clock::now() + limit;
    while (client.pendingCount() > 0 && Clock::now() < end) {
        client.update();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

HttpResult fetch(HttpClient& client, const std::string& url, HttpRequestOptions options = {}) {
    std::optional<HttpResult> result;
    client.get(url, [&](const HttpResult& r) { result = r; }, std::move(options));
    runFrames(client);
    EXPECT_TRUE(result.has_value()) << url;
    return result.value_or(HttpResult{});
}

// A loopback port with a bound socket that does not listen: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace

TEST(HttpClient, BodyOfASuccessfulRequest) {
    LocalServer server;
    HttpClient client;
    HttpResult r = fetch(client, server.url("/hello"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello, player");
    EXPECT_EQ(r.error, "");
}

TEST(HttpClient, ServerErrorStatusFails) {
    LocalServer server;
    HttpClient client;
    HttpResult r = fetch(client, server.url("/missing"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_NE(r.error.find("404"), std::string::npos) << r.error;
}

TEST(HttpClient, RefusedConnectionFailsOnALaterUpdate) {
    RefusingPort refusing;
    HttpClient client;
    std::optional<HttpResult> result;
    client.get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x", [&](const HttpResult& r) { result = r; });
    EXPECT_FALSE(result.has_value()) << "a callback must not run inside get()";
    EXPECT_EQ(client.pendingCount(), 1u);
    runFrames(client);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 0);
    EXPECT_FALSE(result->error.empty());
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(HttpClient, BodyOverTheCapFails) {
    LocalServer server;
    HttpClient client;
    HttpRequestOptions options;
    options.maxBodyBytes = 4096;
    for (const char* path : {"/big", "/big-text", "/stream"}) {
        SCOPED_TRACE(path);
        HttpResult r = fetch(client, server.url(path), options);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "body exceeds 4096 bytes");
        EXPECT_TRUE(r.body.empty());
    }
    // The stream was cut off near the cap rather than read to its end (1000 chunks).
    EXPECT_LT(server.chunksSent(), 100);

    options.maxBodyBytes = 5000;
    for (const char* path : {"/big", "/big-text"}) {
        HttpResult r = fetch(client, server.url(path), options);
        EXPECT_TRUE(r.ok) << path << ": a body of exactly the cap is accepted; " << r.error;
        EXPECT_EQ(r.body, std::string(5000, 'x'));
    }
}

TEST(HttpClient, TotalTimeOutEndsASlowRequest) {
    LocalServer server;
    HttpClient client;
    HttpRequestOptions options;
    options.totalTimeoutMs = 200;
    auto start = Clock::now();
    HttpResult r = fetch(client, server.url("/slow"), options);
    auto waited = Clock::now() - start;
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;
    EXPECT_LT(waited, std::chrono::milliseconds(2000));
}

TEST(HttpClient, ParallelRequestsCompleteThroughUpdates) {
    LocalServer server;
    HttpClient client;
    // The test server's listen backlog is 5; more connections at once would wait for a SYN retry.
    constexpr int COUNT = 5;
    std::map<int, std::string> bodies;
    for (int i = 0; i < COUNT; ++i)
        client.get(server.url("/echo/" + std::to_string(i)), [&bodies, i](const HttpResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            bodies[i] = r.body;
        });
    EXPECT_EQ(client.pendingCount(), static_cast<size_t>(COUNT));
    auto start = Clock::now();
    runFrames(client);
    auto took = Clock::now() - start;
    EXPECT_EQ(client.pendingCount(), 0u);
    ASSERT_EQ(bodies.size(), static_cast<size_t>(COUNT));
    for (int i = 0; i < COUNT; ++i) EXPECT_EQ(bodies[i], "item " + std::to_string(i));
    // Each answer takes 150 ms on the server; one after the other would take 750 ms or more.
    EXPECT_LT(took, std::chrono::milliseconds(500));
}

TEST(HttpClient, CallbackOfAGoneOwnerIsDropped) {
    LocalServer server;
    HttpClient client;
    auto owner = std::make_unique<engine::Lifetime>();
    engine::Lifetime survivor;
    bool goneCalled = false, survivorCalled = false, followUpCalled = false;

    HttpRequestOptions goneOptions;
    goneOptions.owner = owner->token();
    client.get(server.url("/echo/1"), [&](const HttpResult&) { goneCalled = true; }, goneOptions);
    HttpRequestOptions survivorOptions;
    survivorOptions.owner = survivor.token();
    client.get(server.url("/echo/2"), [&](const HttpResult&) {
        survivorCalled = true;
        // A callback may issue the next request.
        client.get(server.url("/hello"), [&](const HttpResult& next) { followUpCalled = next.ok; });
    }, survivorOptions);

    client.update();
    owner.reset();
    runFrames(client);
    EXPECT_FALSE(goneCalled);
    EXPECT_TRUE(survivorCalled);
    EXPECT_TRUE(followUpCalled);
}

// Every hop passes the request's address rule, not only the first: a loopback server must not be
// able to send the game on to a plain-http address elsewhere.
TEST(HttpClient, RedirectsPassTheAddressRuleAtEveryHop) {
    LocalServer server;
    HttpClient client;
    std::vector<std::string> asked;
    HttpRequestOptions options;
    options.allowRedirectTo = [&](std::string_view u) {
        asked.emplace_back(u);
        return u.rfind("http://127.0.0.1:", 0) == 0;
    };
    HttpResult followed = fetch(client, server.url("/moved"), options);
    EXPECT_TRUE(followed.ok);
    EXPECT_EQ(followed.body, "hello, player");
    EXPECT_EQ(asked, std::vector<std::string>{server.url("/hello")});

    LogCapture log;
    HttpResult refused = fetch(client, server.url("/moved-away"), options);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.body, "");
    EXPECT_EQ(refused.error, "refused the redirect from " + server.url("/moved-away") + " to http://203.0.113.7/Data/globals.json");
    EXPECT_TRUE(log.contains(LogLevel::Warning, refused.error));

    HttpResult loop = fetch(client, server.url("/loop/0"), options);
    EXPECT_FALSE(loop.ok);
    EXPECT_NE(loop.error.find("more than 5 redirects"), std::string::npos) << loop.error;
}

TEST(HttpClient, UrlEncodeKeepsOnlyUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"Level Complete", "Level%20Complete"},
        {"a&b=c?d/e+f#g%", "a%26b%3Dc%3Fd%2Fe%2Bf%23g%25"},
        {"zh_TW", "zh_TW"},
        {"é日", "%C3%A9%E6%97%A5"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const auto& [value, encoded] : cases) EXPECT_EQ(HttpClient::urlEncode(value), encoded) << value;
}

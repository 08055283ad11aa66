// HTTP GET requests that run in the background of the frame loop and complete on the main thread.
#pragma once

#include "engine/Lifetime.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpResult {
    /// True for a completed transfer with a status below 400.
    bool ok = false;
    /// The HTTP status, 0 when no answer came (refused, timed out, bad address).
    long status = 0;
    std::string body;
    /// Why the request failed, empty when ok.
    std::string error;
};

struct HttpRequestOptions {
    /// Longest wait for the connection (name lookup, TCP and TLS), in milliseconds.
    long connectTimeoutMs = 10'000;
    /// Longest time for the whole request, in milliseconds; 0 for no limit.
    long totalTimeoutMs = 30'000;
    /// Largest accepted body, in bytes (after decompression); a longer one fails the request.
    size_t maxBodyBytes = 8 * 1024 * 1024;
    /// The request's callback is dropped, and the transfer stopped, once this owner is gone.
    LifetimeToken owner;
    /// Asked before every redirect is followed, with the address it leads to; a refusal fails the
    /// request (and logs a warning naming both addresses). When empty, any http or https address
    /// is followed.
    std::function<bool(std::string_view url)> allowRedirectTo;
};

/// Runs GET requests on libcurl's multi interface without threads of its own: update(), once a
/// frame, moves every transfer on as far as it can go without waiting and then calls the callbacks
/// of the requests that finished, in the order they finished. A callback is never called from
/// get() itself, so the caller's state is always complete when it runs. TLS certificates and host
/// names are verified. Redirects are followed here, not inside libcurl, so that every hop passes
/// the request's address rule: only http and https, at most 5 hops.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void get(const std::string& url, Callback callback, HttpRequestOptions options = {});
    void update();
    /// Requests issued whose callbacks have not run (or been dropped) yet.
    size_t pendingCount() const;
    /// Stops every transfer; their callbacks are not called.
    void cancelAll();

    /// Percent-encodes a query value: everything but letters, digits and "-._~" becomes %XX
    /// (UTF-8 bytes, upper-case hex), so a blank is "%20".
    static std::string urlEncode(std::string_view value);
    /// True for an http:// or https:// address (the scheme in any case): the only ones fetched,
    /// and the only ones a redirect may lead to unless the request's options say otherwise.
    static bool isWebAddress(std::string_view url);

private:
    struct Impl;
    void start(std::unique_ptr<struct Transfer> t);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine

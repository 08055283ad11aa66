/*
 * Drives GET requests through one curl multi handle, each request held as a heap-allocated
 * Transfer. A request that starts goes into running, one that cannot goes into failedEarly, and
 * update() gathers the outcomes of both. Redirects become new transfers carrying the old callback
 * and options, so the caller hears only of the last hop. A transfer has to leave the multi handle
 * before it is destroyed, because its destructor frees the easy handle.
 */
#include "engine/HttpClient.h"

#include "engine/DeviceInfo.h"
#include "engine/Log.h"

#include <curl/curl.h>

#include <cctype>
#include <list>
#include <vector>

namespace engine {
namespace {

// The first transfer has hops 0 and the fifth redirect creates one with hops 5; a redirect
// answered to that one is refused.
constexpr long MAX_REDIRECTS = 5;

// The static local runs the set-up on the first call only, however many clients are built. A
// failure is logged once and not tried again.
void initialiseCurlOnce() {
    static const bool initialised = [] {
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) Log::error(std::string("HTTP client could not start: ") + curl_easy_strerror(rc));
        return rc == CURLE_OK;
    }();
    (void)initialised;
}

} // namespace

// Curl keeps raw pointers to this object and to errorText, so its address must not change while
// the easy handle lives. The lists therefore move the unique_ptr, never the Transfer itself.
struct Transfer {
    std::string url;
    /// Redirects followed to get here.
    int hops = 0;
    HttpClient::Callback callback;
    HttpRequestOptions options;
    CURL* easy = nullptr;
    std::string body;
    bool bodyTooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResult result; // filled when finished

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    std::string bodyLimitText() const { return "body exceeds " + std::to_string(options.maxBodyBytes) + " bytes"; }
};

namespace {

// Curl may deliver a body in many pieces, so the limit is tested against the sum. With a limit of
// 10 and 8 bytes stored, a piece of 2 is accepted and a piece of 3 stops the transfer.
size_t receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->options.maxBodyBytes) {
        transfer->bodyTooLong = true;
        return 0; // anything but `bytes` ends the transfer at once
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Turns curl's outcome into the HttpResult. A status of 400 or more is an error but still hands
// over the body, while a 3xx counts as ok here, which followRedirect relies on.
void finish(Transfer& t, CURLcode code) {
    HttpResult& r = t.result;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested before the general curl error, since stopping in receive makes curl report a write
    // error that would hide the real reason.
    if (t.bodyTooLong || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = t.bodyLimitText();
    } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
        if (t.errorText[0]) r.error += std::string(": ") + t.errorText;
    } else if (r.status >= 400) {
        r.error = "HTTP status " + std::to_string(r.status);
        r.body = std::move(t.body);
    } else {
        r.ok = true;
        r.body = std::move(t.body);
    }
}

/// A finished transfer that answered with a redirect: the transfer for the next hop, or none when
/// there is nothing to follow (then `t` carries the outcome, a refusal included).
std::unique_ptr<Transfer> followRedirect(Transfer& t) {
    HttpResult& r = t.result;
    if (!r.ok || r.status < 300 || r.status >= 400 || !t.easy) return nullptr;
    char* location = nullptr;
    // The address curl returns belongs to the easy handle, so it is copied into next before
    // anything can free that handle. A 3xx answer without a target, such as 304, stays the final
    // result.
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) return nullptr;
    std::string next = location;
    auto fail = [&](std::string why) {
        r.ok = false;
        r.body.clear();
        r.error = std::move(why);
        Log::warning("HTTP: " + r.error);
        return nullptr;
    };
    if (t.hops >= MAX_REDIRECTS)
        return fail("more than " + std::to_string(MAX_REDIRECTS) + " redirects from " + t.url + " (the last to " + next + ")");
    // The request's own rule replaces the default check rather than adding to it;
    // CURLOPT_PROTOCOLS_STR still holds the next hop to http and https.
    bool allowed = t.options.allowRedirectTo ? t.options.allowRedirectTo(next) : HttpClient::isWebAddress(next);
    if (!allowed) return fail("refused the redirect from " + t.url + " to " + next);
    auto hop = std::make_unique<Transfer>();
    hop->url = std::move(next);
    hop->hops = t.hops + 1;
    // Moving the callback leaves the old transfer unable to report, so this must come after every
    // check that can still fail the request.
    hop->callback = std::move(t.callback);
    hop->options = std::move(t.options);
    return hop;
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::list<std::unique_ptr<Transfer>> running;
    // Requests that failed before they could start; reported by the next update like the others.
    std::vector<std::unique_ptr<Transfer>> failedEarly;
    bool updating = false;
    // Raised by cancelAll so that update() can tell, in the middle of delivering, that a callback
    // cancelled everything.
    unsigned cancelGeneration = 0;

    void detach(Transfer& t) {
        if (t.easy && multi) curl_multi_remove_handle(multi, t.easy);
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    initialiseCurlOnce();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) Log::error("HTTP client could not start: no transfer handle");
}

HttpClient::~HttpClient() {
    // Removes every easy handle from the multi handle before the multi handle itself is freed.
    cancelAll();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void HttpClient::get(const std::string& url, Callback callback, HttpRequestOptions options) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->callback = std::move(callback);
    t->options = std::move(options);
    start(std::move(t));
}

// Takes ownership and files the transfer in exactly one list. Failures are stored instead of
// reported, so no callback runs from inside get().
void HttpClient::start(std::unique_ptr<Transfer> t) {
    t->easy = impl_->multi ? curl_easy_init() : nullptr;
    if (!t->easy) {
        t->result.error = "no transfer handle";
        impl_->failedEarly.push_back(std::move(t));
        return;
    }
    static const std::string userAgent = std::string("Plonkwise/") + APP_VERSION;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Lets update() find the Transfer again from the easy handle in curl's message.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Signals for name-lookup time-outs are not safe in a program with other threads (audio).
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->options.totalTimeoutMs);
    // Refuses early when the announced length is already too long; the write callback covers
    // bodies without a length and compressed ones.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->options.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Curl hands back the 3xx answer as a finished transfer, which gives followRedirect the chance
    // to apply the address rule.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A name look-up still running when the game quits is abandoned, not waited for.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    // The game's own loopback services (and tests) must not go through a configured proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());

    CURLMcode rc = curl_multi_add_handle(impl_->multi, e);
    if (rc != CURLM_OK) {
        t->result.error = curl_multi_strerror(rc);
        impl_->failedEarly.push_back(std::move(t));
        return;
    }
    impl_->running.push_back(std::move(t));
}

void HttpClient::update() {
    Impl& s = *impl_;
    // A callback that waits on a nested update would deliver out of order; it only gets the
    // results of the next frame.
    if (s.updating) return;
    s.updating = true;

    // Transfers whose owner is gone are dropped before any network work, so no more data is
    // received for them.
    for (auto it = s.running.begin(); it != s.running.end();) {
        if ((*it)->options.owner.alive()) {
            ++it;
            continue;
        }
        s.detach(**it);
        it = s.running.erase(it);
    }

    // Taken out first, so a request that fails to start during this update waits in the emptied
    // list for the next one.
    std::vector<std::unique_ptr<Transfer>> done = std::move(s.failedEarly);
    s.failedEarly.clear();
    std::vector<std::unique_ptr<Transfer>> redirected;
    if (!s.running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(s.multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* finished = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &finished);
            // Copied now because the message is no longer valid once detach removes the handle.
            CURLcode code = msg->data.result;
            for (auto it = s.running.begin(); it != s.running.end(); ++it) {
                if (it->get() != finished) continue;
                finish(*finished, code);
                // Detached but not yet destroyed: followRedirect still reads the redirect address
                // from the easy handle.
                s.detach(*finished);
                if (auto next = followRedirect(*finished)) redirected.push_back(std::move(next));
                else done.push_back(std::move(*it));
                s.running.erase(it);
                break;
            }
        }
    }

    // Started only after the message loop, so running is not extended while it is being searched.
    for (auto& t : redirected) start(std::move(t));

    unsigned generation = s.cancelGeneration;
    for (auto& t : done) {
        // The entries of done are no longer in running, so cancelAll cannot clear them; the
        // changed generation is what stops their callbacks.
        if (s.cancelGeneration != generation) break;
        // The owner is asked again because an earlier callback in this loop may have ended it.
        if (t->callback && t->options.owner.alive()) t->callback(t->result);
    }
    s.updating = false;
}

size_t HttpClient::pendingCount() const { return impl_->running.size() + impl_->failedEarly.size(); }

void HttpClient::cancelAll() {
    for (auto& t : impl_->running) impl_->detach(*t);
    impl_->running.clear();
    impl_->failedEarly.clear();
    ++impl_->cancelGeneration;
}

} // namespace engine

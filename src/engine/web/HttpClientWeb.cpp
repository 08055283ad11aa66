// HttpClient in the browser: the requests go through the page's fetch() (web/library_plonk.js)
// instead of libcurl, behind the same interface and rules. The browser answers between frames; the
// answers wait here until update() hands them to their callbacks, in the order they finished.
//
// What the browser decides by itself: redirects are followed inside fetch(), so only the address
// the request ended at passes `allowRedirectTo` (a refusal fails the request as on the desktop),
// and the browser's own limit on hops applies; certificates are checked by the browser; the
// user agent is the browser's.
#include "engine/HttpClient.h"

#include "engine/Log.h"

#include <emscripten/emscripten.h>

#include <cctype>
#include <list>
#include <unordered_map>
#include <vector>

extern "C" void plonk_http_start(int id, const char* url, int connectMs, int totalMs, int maxBytes);
extern "C" void plonk_http_abort(int id);

namespace engine {

struct Transfer {
    int id = 0;
    std::string url;
    HttpClient::Callback callback;
    HttpRequestOptions options;
    HttpResult result; // filled when finished
    bool finished = false;
    /// The client's list of answered transfers, which this one joins when its answer comes.
    std::vector<Transfer*>* answeredQueue = nullptr;
};

namespace {

// Transfers under way in the browser by id, so that an answer finds its request.
std::unordered_map<int, Transfer*>& inFlight() {
    static std::unordered_map<int, Transfer*> map;
    return map;
}

int nextId = 1;

int clampToInt(long long v) { return v > 0x7fffffff ? 0x7fffffff : static_cast<int>(v < 0 ? 0 : v); }

} // namespace

struct HttpClient::Impl {
    std::list<std::unique_ptr<Transfer>> running;
    // Transfers in the order their answers came; they stay in `running` until delivered.
    std::vector<Transfer*> answered;
    // Requests that failed before they could start; reported by the next update like the others.
    std::vector<std::unique_ptr<Transfer>> failedEarly;
    bool updating = false;
    unsigned cancelGeneration = 0;

    void abort(Transfer& t) {
        if (!t.finished) plonk_http_abort(t.id);
        inFlight().erase(t.id);
    }
};

} // namespace engine

// Called by the page when an answer (or a failure) is complete; the buffers are the page's. A
// transfer that was cancelled or dropped is no longer in flight, and its answer is ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void plonk_http_finished(int id, int status, const char* body, int length, const char* error,
                                                         const char* finalUrl) {
    using namespace engine;
    auto it = inFlight().find(id);
    if (it == inFlight().end()) return;
    Transfer& t = *it->second;
    inFlight().erase(it);
    t.finished = true;
    HttpResult& r = t.result;
    r.status = status;
    std::string endedAt = finalUrl ? finalUrl : "";
    if (error && *error) {
        r.error = error;
    } else if (!endedAt.empty() && endedAt != t.url &&
               !(t.options.allowRedirectTo ? t.options.allowRedirectTo(endedAt) : HttpClient::isWebAddress(endedAt))) {
        r.error = "refused the redirect from " + t.url + " to " + endedAt;
        Log::warning("HTTP: " + r.error);
    } else if (status >= 400) {
        r.error = "HTTP status " + std::to_string(status);
        if (body) r.body.assign(body, static_cast<size_t>(length));
    } else {
        r.ok = true;
        if (body) r.body.assign(body, static_cast<size_t>(length));
    }
    t.answeredQueue->push_back(&t);
}

namespace engine {

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() { cancelAll(); }

void HttpClient::get(const std::string& url, Callback callback, HttpRequestOptions options) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->callback = std::move(callback);
    t->options = std::move(options);
    start(std::move(t));
}

void HttpClient::start(std::unique_ptr<Transfer> t) {
    if (!HttpClient::isWebAddress(t->url)) {
        t->result.error = "only http and https addresses can be fetched: " + t->url;
        impl_->failedEarly.push_back(std::move(t));
        return;
    }
    t->id = nextId++;
    t->answeredQueue = &impl_->answered;
    inFlight()[t->id] = t.get();
    Transfer& started = *t;
    impl_->running.push_back(std::move(t));
    plonk_http_start(started.id, started.url.c_str(), clampToInt(started.options.connectTimeoutMs),
                     clampToInt(started.options.totalTimeoutMs), clampToInt(static_cast<long long>(started.options.maxBodyBytes)));
}

void HttpClient::update() {
    Impl& s = *impl_;
    // A callback that waits on a nested update would deliver out of order; it only gets the
    // results of the next frame.
    if (s.updating) return;
    s.updating = true;

    for (auto it = s.running.begin(); it != s.running.end();) {
        if ((*it)->options.owner.alive()) {
            ++it;
            continue;
        }
        std::erase(s.answered, it->get());
        s.abort(**it);
        it = s.running.erase(it);
    }

    std::vector<std::unique_ptr<Transfer>> done = std::move(s.failedEarly);
    s.failedEarly.clear();
    for (Transfer* t : s.answered) {
        for (auto it = s.running.begin(); it != s.running.end(); ++it) {
            if (it->get() != t) continue;
            done.push_back(std::move(*it));
            s.running.erase(it);
            break;
        }
    }
    s.answered.clear();

    unsigned generation = s.cancelGeneration;
    for (auto& t : done) {
        if (s.cancelGeneration != generation) break;
        if (t->callback && t->options.owner.alive()) t->callback(t->result);
    }
    s.updating = false;
}

size_t HttpClient::pendingCount() const { return impl_->running.size() + impl_->failedEarly.size(); }

void HttpClient::cancelAll() {
    for (auto& t : impl_->running) impl_->abort(*t);
    impl_->running.clear();
    impl_->answered.clear();
    impl_->failedEarly.clear();
    ++impl_->cancelGeneration;
}

} // namespace engine

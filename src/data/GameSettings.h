// Build settings: the addresses the game talks to or shows (content server, statistics server,
// translation table, support mail, social pages, store page) and the download limits. They come
// from the content file "settings" (content/settings.json) and may be overridden from the command
// line with --set KEY=VALUE; the keys are listed in content/README.md.
#pragma once

#include "engine/HttpClient.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plonk {

/// Every address the game fetches from must be https://; plain http:// is accepted only for
/// loopback hosts (127.0.0.0/8, localhost, [::1]) so that development and tests can run a local
/// server. A refused value is reported with a warning and the setting keeps its previous value.
class GameSettings {
public:
    /// Base address of the content server, ending in "/"; empty: no content server, no downloads.
    std::string contentServerUrl;
    /// Scheme and host of the statistics server, without a trailing "/"; empty: no statistics sent.
    std::string statisticsServerUrl;
    /// Address of the downloadable translation table; empty: the packaged table only.
    std::string translationTableUrl;
    /// Address bug reports are mailed to.
    std::string supportMail;
    /// The maker's pages on the two social networks of the options screen.
    std::string twitterPageUrl;
    std::string facebookPageUrl;
    /// The game's page in the platform's store (https:// or market://).
    std::string storePageUrl;
    /// Longest time one download may take, in milliseconds.
    long downloadTimeoutMs = 15'000;
    /// Largest accepted body of one download, in bytes.
    size_t maxDownloadBytes = 1024 * 1024;

    /// The settings of this run (defaults until loadForRun or set change them).
    static GameSettings& shared();

    /// Sets one key from text, validating it; false (with a warning naming `origin`) for an unknown
    /// key or a refused value.
    bool set(std::string_view key, std::string_view value, std::string_view origin);
    /// Reads a settings document. Unknown keys and values of the wrong type are errors naming
    /// `origin`; the other keys still apply. False when anything was wrong.
    bool loadText(std::string_view text, std::string_view origin);
    /// Starts from the defaults, reads the content file "settings", then applies the overrides in
    /// order; logs once when no content server, and once when no translation table, is configured.
    void loadForRun(const std::vector<std::pair<std::string, std::string>>& overrides);

    /// True for an address the game may fetch from (see the class comment).
    static bool isAllowedFetchAddress(std::string_view url);
    /// What every download of content asks of the HTTP client: this run's time-out and size cap,
    /// and the fetch-address rule on every redirect. The request is dropped with `owner`.
    engine::HttpRequestOptions downloadOptions(engine::LifetimeToken owner) const;
    static bool isLoopbackHost(std::string_view host);
};

} // namespace plonk

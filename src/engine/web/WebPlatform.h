// The browser platform's services that the rest of the engine calls (web build only).
#pragma once

#include <functional>
#include <string>

namespace engine::web {

/// Hands the frame loop to the browser: `frame` runs once per animation frame until it returns
/// false. Does not return to the caller (what the caller's stack holds stays alive).
[[noreturn]] void runFrames(std::function<bool()> frame);

/// Starts writing the folders kept in the browser's storage (IndexedDB: the preferences folder)
/// out, in the background. Calls made while a write runs are folded into one more write.
void persistStorage();

/// True when `path` can be opened now. Files of the page's fetched folder (/fonts/) are not in the
/// preloaded data: the first ask starts fetching the file beside the page, and until it has
/// arrived this is false. Once it has arrived, or could not be fetched (then opening it fails and
/// the caller says so), this is true. Any other path is ready at once.
bool fileReady(const std::string& path);

} // namespace engine::web

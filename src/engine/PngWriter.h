// PNG files of RGBA pixels, written quickly: every row filtered by its left neighbour and
// deflated at zlib's fastest level. A screenshot of the 1080 x 1920 canvas is saved in less than
// half the time the image library's writer takes (it tries every filter on every row and deflates
// at the default level), as a file about 40 % larger. The end-to-end tests save over a hundred.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Writes `height` rows of `width` RGBA pixels (4 bytes each, `pitch` bytes from one row's start
/// to the next) to `path` as an 8-bit RGBA PNG. On failure returns false and says why in `error`;
/// a file left half-written is removed.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch, std::string& error);

} // namespace engine

// Reads an image file from content into CPU texels (row 0 at the bottom), for pictures that the
// game samples or composites itself, such as the episode picture behind the capture animation.
#pragma once

#include <optional>
#include <string>

#include "engine/PixelBuffer.h"

namespace engine {

/// An SVG is rasterised at width x height; other formats are scaled to it. None when the file is
/// missing or unreadable (an error is logged).
std::optional<PixelBuffer> loadImagePixels(const std::string& contentPath, int width, int height);

/// The same without logging, for worker threads: the reason for a failure goes to `error`.
std::optional<PixelBuffer> readImagePixels(const std::string& contentPath, int width, int height, std::string& error);

} // namespace engine

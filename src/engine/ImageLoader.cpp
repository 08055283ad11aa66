/*
 * Decodes a content image with SDL_image, brings it to RGBA bytes at the requested size and copies
 * it bottom row first into a PixelBuffer. The logging variant wraps the silent one, which reports
 * through a string so that the caller decides where the message goes.
 */
#include "engine/ImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

std::optional<PixelBuffer> loadImagePixels(const std::string& contentPath, int width, int height) {
    std::string error;
    std::optional<PixelBuffer> pixels = readImagePixels(contentPath, width, height, error);
    if (!error.empty()) Log::error(error);
    return pixels;
}

std::optional<PixelBuffer> readImagePixels(const std::string& contentPath, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) return std::nullopt;
    std::string full = Resources::contentDirectory() + "/" + contentPath;
    SDL_Surface* loaded = nullptr;
    // The suffix match is case-sensitive, so "a.SVG" takes the general path below.
    if (contentPath.size() > 4 && contentPath.compare(contentPath.size() - 4, 4, ".svg") == 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb")) {
            loaded = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
    } else {
        loaded = IMG_Load(full.c_str());
    }
    if (!loaded) {
        error = "Image not found or unreadable: " + contentPath;
        return std::nullopt;
    }
    // RGBA32 means bytes in the order r, g, b, a on any endianness, the layout of Color32, which
    // the memcpy below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    SDL_Surface* sized = rgba;
    if (rgba->w != width || rgba->h != height) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (sized) {
            // Copies alpha as it is; blending onto the empty target would darken translucent
            // texels.
            SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(rgba, nullptr, sized, nullptr);
        }
        SDL_FreeSurface(rgba);
        if (!sized) return std::nullopt;
    }
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y) {
        // SDL's first row is the top one: with height 4, y = 0 reads row 3. Stepping by pitch
        // skips any padding at row ends.
        const auto* src = static_cast<const uint8_t*>(sized->pixels) + static_cast<size_t>(height - 1 - y) * sized->pitch;
        std::memcpy(out.row(y), src, sizeof(Color32) * static_cast<size_t>(width));
    }
    SDL_FreeSurface(sized);
    out.markDirty({0, 0, width, height});
    return out;
}

} // namespace engine

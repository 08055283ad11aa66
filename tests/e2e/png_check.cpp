// Checks a screenshot: prints its size and how varied it is, and fails when it is blank.
// Usage: png_check FILE [--min-colours N] [--pixel X Y] (X, Y in image pixels, top-left origin)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_check FILE [--min-colours N] [--pixel X Y]\n");
        return 2;
    }
    int minColours = 16;
    int px = -1, py = -1;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--min-colours") && i + 1 < argc) minColours = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--pixel") && i + 2 < argc) { px = std::atoi(argv[++i]); py = std::atoi(argv[++i]); }
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_check: cannot load %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; y += 2) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 2) colours.insert(row[x] & 0x00F0F0F0u);
    }
    std::printf("size %dx%d colours %zu\n", s->w, s->h, colours.size());
    if (px >= 0 && px < s->w && py >= 0 && py < s->h) {
        auto* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
        std::printf("pixel %d %d = %d %d %d %d\n", px, py, p[0], p[1], p[2], p[3]);
    }
    SDL_FreeSurface(s);
    return static_cast<int>(colours.size()) >= minColours ? 0 : 1;
}

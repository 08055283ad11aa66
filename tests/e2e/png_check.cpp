// Checks a screenshot: prints its size and how varied it is, and fails when it is blank.
// Usage: png_check FILE [--min-colours N] [--pixel X Y] [--text X Y W H]...
// (X, Y, W, H in image pixels, top-left origin). Each --text rectangle must hold something drawn
// over its background, as a line of text does: at least 1 % of its pixels (and 30 at least) stand
// out from the rectangle's commonest colour.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

struct Rect {
    int x, y, w, h;
};

const uint8_t* pixelAt(const SDL_Surface* s, int x, int y) { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4; }

// Pixels of the rectangle that differ from its commonest colour by more than a faint shade.
int inkIn(const SDL_Surface* s, Rect r) {
    std::map<uint32_t, int> counts;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* p = pixelAt(s, x, y);
            ++counts[(uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]];
        }
    if (counts.empty()) return 0;
    uint32_t back = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const int br = back >> 16, bg = (back >> 8) & 0xFF, bb = back & 0xFF;
    constexpr int FAINT = 40; // of 255 in the most different channel
    int ink = 0;
    for (auto& [c, n] : counts) {
        int d = std::max({std::abs(int(c >> 16) - br), std::abs(int((c >> 8) & 0xFF) - bg), std::abs(int(c & 0xFF) - bb)});
        if (d > FAINT) ink += n;
    }
    return ink;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_check FILE [--min-colours N] [--pixel X Y] [--text X Y W H]...\n");
        return 2;
    }
    int minColours = 16;
    int px = -1, py = -1;
    std::vector<Rect> texts;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--min-colours") && i + 1 < argc) minColours = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--pixel") && i + 2 < argc) { px = std::atoi(argv[++i]); py = std::atoi(argv[++i]); }
        else if (!std::strcmp(argv[i], "--text") && i + 4 < argc) {
            Rect r{std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), std::atoi(argv[i + 4])};
            texts.push_back(r);
            i += 4;
        } else {
            std::fprintf(stderr, "png_check: unknown or incomplete option %s\n", argv[i]);
            return 2;
        }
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
    bool ok = static_cast<int>(colours.size()) >= minColours;
    if (px >= 0 && px < s->w && py >= 0 && py < s->h) {
        const uint8_t* p = pixelAt(s, px, py);
        std::printf("pixel %d %d = %d %d %d %d\n", px, py, p[0], p[1], p[2], p[3]);
    }
    for (const Rect& r : texts) {
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > s->w || r.y + r.h > s->h) {
            std::printf("text %d %d %d %d: outside the image\n", r.x, r.y, r.w, r.h);
            ok = false;
            continue;
        }
        int ink = inkIn(s, r);
        bool drawn = ink >= std::max(30, r.w * r.h / 100);
        std::printf("text %d %d %d %d: ink %d%s\n", r.x, r.y, r.w, r.h, ink, drawn ? "" : " (blank)");
        ok = ok && drawn;
    }
    SDL_FreeSurface(s);
    return ok ? 0 : 1;
}

/*
 * Builds the whole PNG in memory, then writes it to disk in one call. writePng checks its
 * arguments, feeds the filtered rows through a single zlib stream and wraps the result in chunks
 * with putChunk, which relies on putBigEndian for its numbers. The file is opened only after
 * compression has succeeded, so a compressor failure leaves an existing file at that path
 * untouched.
 */
#include "engine/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t FILTER_SUB = 1;

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    // Highest byte first: 1080 (0x438) becomes 00 00 04 38.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

/// One chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putBigEndian(out, static_cast<uint32_t>(size));
    // An offset, not a pointer, because the inserts may reallocate the vector; the CRC starts here
    // and so leaves out the length.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

} // namespace

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba || pitch < width * 4) {
        error = "no pixels to write";
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;

    // The image data: each row is its filter byte, then each byte minus the byte four to its left.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
        error = "cannot start the compressor";
        return false;
    }
    // Room for the worst case, so the loop never has to drain output: 1080 x 1920 gives 4321 *
    // 1920 = 8,296,320 bytes before compression.
    std::vector<uint8_t> deflated(deflateBound(&z, static_cast<uLong>((rowBytes + 1) * height)));
    z.next_out = deflated.data();
    z.avail_out = static_cast<uInt>(deflated.size());
    std::vector<uint8_t> row(rowBytes + 1);
    row[0] = FILTER_SUB;
    int status = Z_OK;
    for (int y = 0; y < height && status == Z_OK; ++y) {
        const uint8_t* src = rgba + static_cast<size_t>(y) * pitch;
        // The first pixel has no left neighbour, which counts as zero, so its bytes stay
        // unchanged.
        std::memcpy(row.data() + 1, src, 4);
        // Differences wrap modulo 256: 10 after 250 is stored as 16, and a reader gets 250 + 16 =
        // 266, again 10.
        for (size_t i = 4; i < rowBytes; ++i) row[1 + i] = static_cast<uint8_t>(src[i] - src[i - 4]);
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        status = deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    }
    const size_t deflatedSize = deflated.size() - z.avail_out;
    deflateEnd(&z);
    if (status != Z_STREAM_END) {
        error = "the compressor failed";
        return false;
    }

    std::vector<uint8_t> file(SIGNATURE.begin(), SIGNATURE.end());
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", deflated.data(), deflatedSize);
    putChunk(file, "IEND", nullptr, 0);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Closing comes first in the expression so that it also happens after a short write; buffered
    // bytes may fail only here.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        error = std::string("cannot write the file: ") + std::strerror(errno);
        std::remove(path.c_str());
    }
    return ok;
}

} // namespace engine

/*
 * Reads just enough of a picture's start to learn its size, without decoding it. pngSize() fetches
 * the fixed-length head, checks the signature and the first chunk's type, then lets bigEndian()
 * turn the two size fields into ints, where 0 marks a side that is refused.
 */
#include "menus/PngSize.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace menus {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 24;  ///< signature, IHDR length and type, width, height
constexpr int kLargestSide = 16384;

int bigEndian(const unsigned char* p) {
    const std::uint32_t v = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
                            std::uint32_t{p[3]};
    // Compared while still unsigned, so a value such as 0xFFFFFFFF cannot turn negative in the
    // cast; 16384 passes and 16385 gives 0.
    return v > static_cast<std::uint32_t>(kLargestSide) ? 0 : static_cast<int>(v);
}

}  // namespace

std::optional<PixelSize> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return std::nullopt;
    }
    if (std::memcmp(head.data(), kSignature.data(), kSignature.size()) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const PixelSize size{bigEndian(head.data() + 16), bigEndian(head.data() + 20)};
    if (size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    return size;
}

}  // namespace menus

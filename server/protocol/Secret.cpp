/*
 * Makes random player secrets, turns a secret into its digest and compares digests. Secrets and
 * digests both leave through the same hex step as lowercase text, so a digest is 64 characters.
 */
#include "server/protocol/Secret.h"

#include <nettle/sha2.h>
#include <sys/random.h>

#include <array>

namespace server {
namespace {

std::string hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::optional<std::string> newPlayerKey() {
    std::array<unsigned char, 16> bytes{};
    std::size_t filled = 0;
    // getrandom may hand back fewer bytes than asked, so the loop asks again for the rest; a
    // failure gives no key rather than one with its tail still zero.
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got <= 0) {
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    return hex(bytes.data(), bytes.size());
}

std::string hashKey(std::string_view key) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
    std::array<unsigned char, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&context, digest.size(), digest.data());
    return hex(digest.data(), digest.size());
}

bool sameHash(std::string_view a, std::string_view b) {
    // Two empty hashes count as different, so an absent hash matches nothing.
    if (a.size() != b.size() || a.empty()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace server

/*
 * Checks eng::base64Encode and eng::base64Decode against known pairs, over all byte values, and on
 * malformed text, for which decoding gives no value instead of a partial result.
 */
#include "engine/net/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base64, EncodesTheStandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(eng::base64Encode(plain), encoded) << plain;
        EXPECT_EQ(eng::base64Decode(encoded), plain) << encoded;
    }
}

TEST(Base64, EveryByteRoundTripsOnOneLineWithTheStandardAlphabet) {
    std::string bytes;
    // 256 leaves 1 when divided by 3, so three rounds put each byte value in each place of a
    // 3-byte group. The 768 bytes make 256 full groups, hence 1024 characters and no padding.
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (int b = 0; b < 256; ++b) {
            bytes += static_cast<char>(b);
        }
    }
    const std::string encoded = eng::base64Encode(bytes);
    EXPECT_EQ(encoded.size(), 1024U);
    EXPECT_EQ(encoded.find_first_of("\r\n-_"), std::string::npos);
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);
    EXPECT_EQ(eng::base64Decode(encoded), bytes);
    // A run of the game's shape: digits, commas and the letter x.
    EXPECT_EQ(eng::base64Encode("12,-3,x"), "MTIsLTMseA==");
}

TEST(Base64, DecodeRefusesWhatIsNotBase64) {
    // Covers missing, misplaced and surplus padding, text after padding, whitespace, and the
    // URL-safe characters - and _.
    for (const char* bad : {"Zg=", "Zg", "Z===", "=Zg=", "Zg=a", "Zm9v\n", "Zm-v", "Zm_v", "Zg==Zg==", "Zm9 "}) {
        EXPECT_EQ(eng::base64Decode(bad), std::nullopt) << bad;
    }
}

}  // namespace

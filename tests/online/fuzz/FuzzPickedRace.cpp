// Fuzz target: the game's parsePickedRace never crashes and what it accepts is whole.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/Answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = online::parsePickedRace(text);
    if (parsed && text.empty()) {
        std::abort();  // an empty answer is never data
    }
    return 0;
}

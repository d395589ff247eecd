// Fuzz target: the run text parser never crashes, and what it accepts is a
// whole run that writes back to a text it reads the same.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "race/RecordedRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto run = race::parseRunText(text);
    if (!run) {
        return 0;
    }
    if (run->xs.empty() || run->xs.size() != run->ys.size()) {
        std::abort();  // the ghost relies on a sample for every x and y
    }
    if (race::parseRunText(race::writeRunText(*run)) != run) {
        std::abort();
    }
    return 0;
}

// Replay and random-input driver for the parser fuzz targets when they are
// built without libFuzzer (the default g++ build): runs every file named on
// the command line, then a bounded number of inputs made by mutating seeds
// built from the answer formats.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

const char* const kPieces[] = {"<splitter>", "<splatter>", "<splotter>", ",", "x", "0", "1", "45", "102",
                               "103", "12.50", "60.00", "99.99", "-", ".", "", "9999999999999999999999",
                               "\xff", " ", "Ann"};

std::string randomInput(std::mt19937& random) {
    std::string text;
    const int parts = static_cast<int>(random() % 120);
    for (int i = 0; i < parts; ++i) {
        if (random() % 8 == 0) {
            text += static_cast<char>(random() % 256);
        } else {
            text += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
        }
    }
    return text;
}

void run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 20000;
    if (const char* env = std::getenv("SKIDLARK_FUZZ_RUNS")) {
        runs = std::strtol(env, nullptr, 10);
    }
    long count = 0;
    for (int i = 1; i < argc; ++i) {
        std::string input;
        if (std::FILE* file = std::fopen(argv[i], "rb")) {
            char chunk[4096];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
                input.append(chunk, n);
            }
            std::fclose(file);
        }
        run(input);
        ++count;
    }
    std::mt19937 random(20260101);
    for (long i = 0; i < runs; ++i, ++count) {
        run(randomInput(random));
    }
    std::printf("%ld inputs, no crash\n", count);
    return 0;
}

// server_form_cost: the CPU one request body costs the form reader, for the
// game's own upload form and for a hostile body of many distinct empty
// fields (the largest the default body limit lets through). Both should
// cost time in proportion to their length.

#include <chrono>
#include <cstdio>
#include <string>

#include "server/protocol/Form.h"

namespace {

void measure(const char* label, const std::string& body, int repeats) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t fields = 0;
    for (int r = 0; r < repeats; ++r) {
        fields += server::Form::parse(body).has_value() ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-28s %7zu bytes  %10.1f us per body  (%zu of %d parsed)\n", label, body.size(),
                seconds * 1e6 / repeats, fields, repeats);
}

}  // namespace

int main() {
    const std::string upload = "image_file=" + std::string(9000, 'A') +
                               "&image_filename=data.txt&timer=41.20&world=1&level=1&userid=57&wins=3"
                               "&key=0123456789abcdef0123456789abcdef";
    measure("upload form", upload, 20000);
    std::string many;
    for (int i = 0; many.size() < 120 * 1024; ++i) {
        many += (i == 0 ? "f" : "&f") + std::to_string(i) + "=";
    }
    measure("distinct empty fields", many, 20);
    return 0;
}

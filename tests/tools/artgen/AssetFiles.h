#pragma once

// Small helpers of the artgen tests: reading files and decoding PNGs.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace artgen::test {

inline std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Png = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

/// The decoded picture, or null when the file is missing or not a PNG.
inline Png loadPng(const std::filesystem::path& p)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) {
        return nullptr;
    }
    Png s(cairo_image_surface_create_from_png(p.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return s;
}

/// Number of pixels with alpha above `minAlpha` in the rectangle.
inline long visiblePixels(cairo_surface_t* s, int x0, int y0, int w, int h, int minAlpha = 8)
{
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    long n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<long>(y) * stride);
        for (int x = x0; x < x0 + w; ++x) {
            const int a = hasAlpha ? static_cast<int>(row[x] >> 24) : 255;
            n += a > minAlpha;
        }
    }
    return n;
}

} // namespace artgen::test

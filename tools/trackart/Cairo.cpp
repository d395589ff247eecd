/*
 * Wraps the Cairo calls for making images, adding shapes to a path and saving the result as PNG.
 * writePng() prepares the row buffer and the temporary file, encodePng() drives libpng, and
 * straightRow() converts the pixels of one row on the way. Failures are reported on stderr and
 * returned as null or false.
 */
#include "tools/trackart/Cairo.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace trackart {

Surface makeImage(int width, int height)
{
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo signals failure through an error surface, not a null pointer, so the status has to be
    // asked for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "trackart: cannot make a %dx%d image\n", width, height);
        return nullptr;
    }
    return surface;
}

// cairo_create() takes its own reference to the surface, so the context may outlive the caller's
// handle.
Context makeContext(const Surface& surface) { return Context(cairo_create(surface.get())); }

namespace {

/// Turns one row of Cairo's premultiplied native-endian ARGB into the
/// straight RGBA that PNG stores.
void straightRow(const std::uint32_t* row, int width, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x) {
        // Reading the pixel as one 32-bit value keeps the shifts right on either byte order.
        const std::uint32_t p = row[x];
        const std::uint32_t a = p >> 24;
        std::uint32_t r = (p >> 16) & 0xFF;
        std::uint32_t g = (p >> 8) & 0xFF;
        std::uint32_t b = p & 0xFF;
        // Zero alpha would divide by zero, and full alpha needs no change. Otherwise a / 2 rounds
        // to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 = 128. A premultiplied channel
        // never exceeds its alpha, so the result stays within 255.
        if (a != 0 && a != 255) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        out[4 * x] = static_cast<std::uint8_t>(r);
        out[4 * x + 1] = static_cast<std::uint8_t>(g);
        out[4 * x + 2] = static_cast<std::uint8_t>(b);
        out[4 * x + 3] = static_cast<std::uint8_t>(a);
    }
}

/// Encodes a Cairo image with libpng, converting a row at a time into
/// rowBuffer (4 bytes a pixel). Kept free of C++ objects because libpng
/// reports errors by longjmp.
bool encodePng(std::FILE* file, cairo_surface_t* surface, std::uint8_t* rowBuffer)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // A libpng error in any call below jumps back here with a non-zero value, so this branch is
    // the cleanup for all of them.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Flat colours: run-length deflate on the "up" filter is several times
    // faster than libpng's defaults and the files come out about as small.
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4. The offset is widened
        // first because a 30000-pixel square image takes 3.6 thousand million bytes, beyond a
        // 32-bit int.
        straightRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), width,
                    rowBuffer);
        png_write_row(png, rowBuffer);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const Surface& surface, const std::filesystem::path& path)
{
    // Cairo requires a flush before its pixels are read directly, so that pending drawing reaches
    // memory.
    cairo_surface_flush(surface.get());
    // Allocated here and not in encodePng(), so a longjmp never skips the vector's destructor.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(cairo_image_surface_get_width(surface.get())) * 4);
    std::error_code error;
    // A failure here is not tested; a missing directory shows up when fopen() fails.
    std::filesystem::create_directories(path.parent_path(), error);
    const std::filesystem::path temp = path.string() + ".part";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "trackart: cannot write %s\n", temp.c_str());
        return false;
    }
    const bool encoded = encodePng(file, surface.get(), row.data());
    // Closing writes out buffered data, so a full disk may show only now. The file is closed even
    // when encoding failed.
    const bool closed = std::fclose(file) == 0;
    // Written beside, then renamed: an interrupted build never leaves half a picture.
    if (encoded && closed) {
        // This overwrites error, so the test below sees the result of the rename and not that of
        // create_directories().
        std::filesystem::rename(temp, path, error);
    }
    if (!encoded || !closed || error) {
        std::fprintf(stderr, "trackart: cannot write %s\n", path.c_str());
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

void setColour(cairo_t* cr, levels::Rgb c, double alpha)
{
    // Channels go from 0..255 to Cairo's 0..1, so 51 becomes 0.2; alpha is already on that scale
    // and is not premultiplied here.
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void addPolygon(cairo_t* cr, std::span<const levels::Vec2> points) { addPolyline(cr, points, true); }

void addPolyline(cairo_t* cr, std::span<const levels::Vec2> points, bool closed)
{
    if (points.empty()) {
        return;
    }
    // Starting a new sub-path lets several shapes gather in one path; nothing is drawn until the
    // caller strokes or fills.
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
    if (closed) {
        // Closing gives the first corner a proper line join, where returning to the first point
        // would leave two end caps.
        cairo_close_path(cr);
    }
}

}  // namespace trackart

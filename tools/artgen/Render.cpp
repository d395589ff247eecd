/*
 * Turns an Asset into pixels and pixels into a PNG on disk. render() creates an image surface,
 * draws into it through a context from makeContext() and gives the surface to its caller.
 * writePng() saves such a surface and reports failures as text.
 */
#include "tools/artgen/Render.h"

#include <system_error>

namespace artgen {

cairo_t* makeContext(cairo_surface_t* surface)
{
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    return cr;
}

SurfacePtr render(const Asset& asset)
{
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, asset.pxW, asset.pxH));
    cairo_t* cr = makeContext(surface.get());
    if (!asset.isSheet()) {
        cairo_scale(cr, asset.pxW / asset.drawnW, asset.pxH / asset.drawnH);
        asset.draw(cr, 0);
    } else {
        const int cols = asset.pxW / asset.frameW;
        for (int f = 0; f < asset.frames; ++f) {
            cairo_save(cr);
            // Frames run left to right, then down: with 4 columns, frame 6 goes to column 2 of row
            // 1. The move and the clip are in pixels, so they come before the scale; the clip
            // keeps a frame out of its neighbours' cells.
            cairo_translate(cr, (f % cols) * asset.frameW, (f / cols) * asset.frameH);
            cairo_rectangle(cr, 0, 0, asset.frameW, asset.frameH);
            cairo_clip(cr);
            cairo_scale(cr, asset.frameW / asset.drawnW, asset.frameH / asset.drawnH);
            asset.draw(cr, f);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

bool writePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& why)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        why = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The temporary file sits beside the target, so the rename stays within one directory.
    std::filesystem::path tmp = file;
    tmp += ".part";
    const cairo_status_t st = cairo_surface_write_to_png(surface, tmp.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        why = "cannot write " + tmp.string() + ": " + cairo_status_to_string(st);
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // Build the message first: the remove below overwrites ec.
        why = "cannot rename " + tmp.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace artgen

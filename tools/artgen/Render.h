#pragma once

#include "tools/artgen/Asset.h"

#include <cairo.h>

#include <filesystem>
#include <string>

namespace artgen {

/// Owns a cairo image surface.
struct SurfacePtr {
    cairo_surface_t* s = nullptr;
    SurfacePtr() = default;
    explicit SurfacePtr(cairo_surface_t* surface) : s(surface) {}
    SurfacePtr(SurfacePtr&& o) noexcept : s(o.s) { o.s = nullptr; }
    SurfacePtr& operator=(SurfacePtr&& o) noexcept
    {
        std::swap(s, o.s);
        return *this;
    }
    SurfacePtr(const SurfacePtr&) = delete;
    SurfacePtr& operator=(const SurfacePtr&) = delete;
    ~SurfacePtr()
    {
        if (s) {
            cairo_surface_destroy(s);
        }
    }
    [[nodiscard]] cairo_surface_t* get() const { return s; }
};

/// A context on `surface` with the settings every picture is drawn with
/// (unhinted text, so fitted labels come out the same at every size).
[[nodiscard]] cairo_t* makeContext(cairo_surface_t* surface);

/// Draws the asset (every frame of a sheet) into a new transparent surface.
[[nodiscard]] SurfacePtr render(const Asset& asset);

/// Writes a PNG through a temporary file and a rename, so a reader never sees
/// half a file. False with the reason in `why` on failure.
[[nodiscard]] bool writePng(cairo_surface_t* surface, const std::filesystem::path& file,
                            std::string& why);

} // namespace artgen

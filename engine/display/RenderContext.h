#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Transform.h"

namespace eng {

struct TextStyle;

/// Of a large picture, which square tiles show anything: a track's road on a
/// transparent ground leaves most of them empty, and those need no drawing.
struct TileCover {
    int tileSize = 0;  ///< pixels
    int columns = 0;
    int rows = 0;
    /// Row by row: 1 where the tile, or a pixel bordering it, is not fully
    /// transparent (filtering reads one pixel beyond the tile).
    std::vector<std::uint8_t> drawn;
};

/// A texture the renderer holds; size in pixels.
struct TextureRef {
    int width = 0;
    int height = 0;
    void* native = nullptr;           ///< owned by the renderer
    const TileCover* cover = nullptr;  ///< owned by the renderer; null: draw it whole
};

/// One glyph of a font, rendered once and kept; pixels of the rasterised font.
struct GlyphRef {
    TextureRef texture;
    int left = 0;     ///< from the pen to the picture's left edge
    int advance = 0;  ///< from this glyph's pen to the next one's
};

/// A vertex in content coordinates with colour and texture coordinates (0..1).
struct Vertex {
    Vec2 pos;
    Color color;
    float u = 0, v = 0;
};

enum class BlendMode { Normal, Add };

/// What display objects draw through. The renderer implements it; display
/// objects only emit triangles.
class RenderContext {
public:
    virtual ~RenderContext() = default;
    /// Draws count/3 triangles, textured when texture is not null.
    virtual void triangles(const Vertex* vertices, int count, const TextureRef* texture,
                           BlendMode blend = BlendMode::Normal) = 0;
    /// The picture at path, or null when it cannot be loaded (logged once).
    virtual const TextureRef* texture(const std::string& path, BaseDir base) = 0;
    /// A rendered text (white glyphs, tinted by vertex colour), or null.
    virtual const TextureRef* text(const std::string& text, const TextStyle& style) = 0;
    /// A single glyph of the text style's font, or null. `previous` (0 for the
    /// first glyph) sets `kerning`, the pen shift between the two.
    virtual const GlyphRef* glyph(char32_t code, char32_t previous, const TextStyle& style, int& kerning) = 0;
    /// Frame clock, for animations.
    [[nodiscard]] virtual double nowMs() const = 0;
    /// Content units to pixels, so vector shapes can choose how finely to tessellate.
    [[nodiscard]] virtual float pixelsPerUnit() const = 0;
    /// Limits drawing to an axis-aligned rectangle of the content frame until
    /// the matching popClip. A clip inside another draws only where both overlap.
    virtual void pushClip(float x, float y, float w, float h) = 0;
    virtual void popClip() = 0;
};

}  // namespace eng

#pragma once

#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Transform.h"

namespace eng {

struct TextStyle;

struct PictureTile;

/// A texture the renderer holds; size in pixels (of the whole picture, for
/// one held in tiles).
struct TextureRef {
    int width = 0;
    int height = 0;
    void* native = nullptr;  ///< owned by the renderer; for a picture in tiles, the texture they lie in
    /// A large picture drawn whole may be held as the tiles of it that show
    /// anything (a track's road on a transparent ground leaves most of it
    /// empty); owned by the renderer.
    const std::vector<PictureTile>* tiles = nullptr;
};

/// A square of a large picture, in its picture's tile texture.
struct PictureTile {
    /// Its place in the whole picture, 0..1.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    /// Its place in the tile texture, where a pixel of each neighbour lies
    /// around it, so filtering across the edge reads what the whole picture
    /// would.
    float tu0 = 0, tv0 = 0, tu1 = 0, tv1 = 0;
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
    /// The same for a picture that is only ever drawn whole: a large one may
    /// come in tiles (see TextureRef::tiles).
    virtual const TextureRef* picture(const std::string& path, BaseDir base) = 0;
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

/*
 * Keeps a text's box in step with its content and draws it in one of two ways. Most texts are
 * drawn as one quad from a texture of the whole text, while a one-line text that changes often is
 * set glyph by glyph along a pen.
 */
#include "engine/display/Text.h"

#include "engine/core/Utf8.h"
#include "engine/display/Fonts.h"
#include "engine/display/RenderContext.h"
#include "engine/display/detail/FontCache.h"
#include "engine/display/detail/Tessellate.h"

namespace eng {

Text::Text(std::string text, TextStyle style) : m_text(std::move(text)), m_style(style) { measure(); }

void Text::setText(std::string text) {
    m_text = std::move(text);
    measure();
}

void Text::measure() {
    const Vec2 size = measureText(m_text, m_style);
    setSize(size.x, size.y);
}

void Text::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    const float a = parentAlpha * alpha;
    if (!isVisible || a <= 0.0f || m_text.empty()) {
        return;
    }
    Color c = m_style.color;
    c.a *= a;
    const Affine toContent = parentToContent * localTransform();
    // drawGlyphs() has a single pen and no rows, so a text that wraps or holds line breaks takes
    // the whole-text path.
    if (m_style.changesOften && m_style.wrapWidth <= 0 && m_text.find('\n') == std::string::npos) {
        drawGlyphs(ctx, toContent, c);
        return;
    }
    const TextureRef* tex = ctx.text(m_text, m_style);
    if (tex == nullptr) {
        return;
    }
    detail::texturedQuad(ctx, toContent, 0, 0, width(), height(), 0, 0, 1, 1, c, *tex);
}

void Text::drawGlyphs(RenderContext& ctx, const Affine& toContent, Color c) const {
    constexpr float kUnits = 1.0f / detail::kTextOversample;
    // The pen counts whole font pixels and is converted only when a quad is placed, so rounding
    // does not build up along the line.
    int pen = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < m_text.size();) {
        const char32_t code = nextChar(m_text, at);
        int kerning = 0;
        const GlyphRef* g = ctx.glyph(code, previous, m_style, kerning);
        if (g == nullptr) {
            return;
        }
        pen += kerning;
        // A glyph without a texture draws nothing but still moves the pen.
        if (g->texture.native != nullptr) {
            const auto x0 = static_cast<float>(pen + g->left) * kUnits;
            detail::texturedQuad(ctx, toContent, x0, 0, x0 + static_cast<float>(g->texture.width) * kUnits,
                                 static_cast<float>(g->texture.height) * kUnits, 0, 0, 1, 1, c, g->texture);
        }
        pen += g->advance;
        previous = code;
    }
}

}  // namespace eng

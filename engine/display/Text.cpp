#include "engine/display/Text.h"

#include "engine/display/Fonts.h"
#include "engine/display/RenderContext.h"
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
    const TextureRef* tex = ctx.text(m_text, m_style);
    if (tex == nullptr) {
        return;
    }
    Color c = m_style.color;
    c.a *= a;
    detail::texturedQuad(ctx, parentToContent * localTransform(), 0, 0, width(), height(), 0, 0, 1, 1, c, *tex);
}

}  // namespace eng

#pragma once

#include <string>

#include "engine/display/DisplayObject.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

/// How a text is set.
struct TextStyle {
    float fontSize = 16;
    bool bold = false;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    /// 0: lines break only at line breaks ("\n"); otherwise also at this width.
    float wrapWidth = 0;
    /// A one-line text that changes every frame or so (a timer): drawn glyph by
    /// glyph from glyphs rendered once, so a new value costs no new texture.
    bool changesOften = false;
};

/// A line (or wrapped block) of text. Its size follows the text.
class Text : public DisplayObject {
public:
    Text(std::string text, TextStyle style);

    void setText(std::string text);
    [[nodiscard]] const std::string& text() const { return m_text; }
    void setColor(Color c) { m_style.color = c; }
    [[nodiscard]] const TextStyle& style() const { return m_style; }

    [[nodiscard]] std::string textContent() const override { return m_text; }
    void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const override;

private:
    void measure();
    void drawGlyphs(RenderContext& ctx, const Affine& toContent, Color c) const;
    std::string m_text;
    TextStyle m_style;
};

}  // namespace eng

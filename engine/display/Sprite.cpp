/*
 * Works out which sheet frame to show from the frame clock and draws it about the sprite's anchor.
 * No counter advances during play: the frame follows from the time since m_playStartMs, while a
 * paused sprite shows m_pausedFrame, and play() and pause() convert between the two. sheetFrame()
 * then maps the position in the sequence to a sheet number, which gives the box size and the
 * texture rectangle.
 */
#include "engine/display/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/display/RenderContext.h"
#include "engine/display/detail/Tessellate.h"

namespace eng {

Sprite::Sprite(ImageSheet sheet, std::vector<SpriteSequence> sequences)
    : m_sheet(std::move(sheet)), m_sequences(std::move(sequences)) {
    // current() indexes the list without a check, so there must be at least one sequence.
    if (m_sequences.empty()) {
        SpriteSequence all;
        all.name = "default";
        all.start = 1;
        all.count = std::max(1, m_sheet.frameCount());
        m_sequences.push_back(all);
    }
    resize();
}

const SpriteSequence& Sprite::current() const { return m_sequences[m_current]; }

int Sprite::numFrames() const {
    const auto& s = current();
    return s.frames.empty() ? std::max(1, s.count) : static_cast<int>(s.frames.size());
}

void Sprite::setSequence(const std::string& seqName) {
    for (std::size_t i = 0; i < m_sequences.size(); ++i) {
        if (m_sequences[i].name == seqName) {
            m_current = i;
            break;
        }
    }
    // An unknown name keeps the current sequence but still rewinds and pauses it.
    m_playing = false;
    m_pausedFrame = 1;
    resize();
}

void Sprite::play() {
    if (m_playing) {
        return;
    }
    m_playing = true;
    // Resume from the frame shown: shift the start back by the frames already played.
    const double perFrame = current().timeMs / numFrames();
    // With 4 frames in 1000 ms and frame 3 showing, the start moves back 250 * 2 = 500 ms, so
    // frameAt() finds step 2 and again returns 3.
    m_playStartMs = frameClockMs() - perFrame * (m_pausedFrame - 1);
}

void Sprite::pause() {
    m_pausedFrame = frame();
    m_playing = false;
}

void Sprite::setFrame(int n) {
    m_pausedFrame = std::clamp(n, 1, numFrames());
    m_playing = false;
    resize();
}

int Sprite::frameAt(double nowMs) const {
    if (!m_playing) {
        return m_pausedFrame;
    }
    const int n = numFrames();
    const double perFrame = current().timeMs > 0 ? current().timeMs / n : 1.0;
    // The small term guards against rounding: a quotient that lands just under 3 would otherwise
    // floor to 2 and show the previous frame again.
    const auto step = static_cast<long long>(std::floor((nowMs - m_playStartMs) / perFrame + 1e-9));
    const int loops = current().loopCount;
    if (loops > 0 && step >= static_cast<long long>(n) * loops) {
        return n;
    }
    // Adding n keeps the result in range when the clock is before the start: step -1 of 4 frames
    // gives (-1 + 4) % 4 + 1 = 4.
    return static_cast<int>(((step % n) + n) % n) + 1;
}

int Sprite::frame() const { return frameAt(frameClockMs()); }

bool Sprite::isPlaying() const {
    if (!m_playing) {
        return false;
    }
    const int loops = current().loopCount;
    if (loops <= 0) {
        return true;
    }
    const double perFrame = current().timeMs / numFrames();
    return frameClockMs() - m_playStartMs < perFrame * numFrames() * loops;
}

int Sprite::sheetFrame() const {
    const auto& s = current();
    const int f = frame();
    if (!s.frames.empty()) {
        return s.frames[static_cast<std::size_t>(f - 1)];
    }
    return s.start + f - 1;
}

void Sprite::resize() {
    const SheetFrame& f = m_sheet.frame(sheetFrame());
    setSize(static_cast<float>(f.drawnWidth()), static_cast<float>(f.drawnHeight()));
}

void Sprite::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    const float a = parentAlpha * alpha;
    if (!isVisible || a <= 0.0f || !m_sheet.valid()) {
        return;
    }
    const TextureRef* tex = ctx.texture(m_sheet.path(), BaseDir::Resource);
    if (tex == nullptr) {
        return;
    }
    const SheetFrame& f = m_sheet.frame(sheetFrame());
    const auto& opt = m_sheet.options();
    // Frame rectangles are in the sheet's content size, which may differ from the texture's.
    // Dividing by it gives the right share: x = 128 of 512 is 0.25, even in a texture 1024 wide.
    const float sheetW = static_cast<float>(opt.sheetContentWidth > 0 ? opt.sheetContentWidth : tex->width);
    const float sheetH = static_cast<float>(opt.sheetContentHeight > 0 ? opt.sheetContentHeight : tex->height);
    // Frames of one sequence may differ in size; draw each at its own size
    // about the anchor, as the sprite's box follows the frame.
    const float w = static_cast<float>(f.drawnWidth());
    const float h = static_cast<float>(f.drawnHeight());
    Affine t = Affine::trs(x, y, rotation, xScale, yScale);
    // Passes the anchor offset through rotation and scale, so the sprite turns about its anchor:
    // at anchor 0.5 a 40 wide frame moves 20 back along its own x axis.
    t.tx += t.a * (-anchorX * w) + t.c * (-anchorY * h);
    t.ty += t.b * (-anchorX * w) + t.d * (-anchorY * h);
    t = parentToContent * t;
    // A trimmed frame is drawn at its place inside the untrimmed box, which keeps the picture from
    // jumping between frames trimmed differently.
    const float ox = f.trimmed ? static_cast<float>(f.sourceX) : 0.0f;
    const float oy = f.trimmed ? static_cast<float>(f.sourceY) : 0.0f;
    const float u0 = static_cast<float>(f.x) / sheetW;
    const float v0 = static_cast<float>(f.y) / sheetH;
    const float u1 = static_cast<float>(f.x + f.width) / sheetW;
    const float v1 = static_cast<float>(f.y + f.height) / sheetH;
    Color c = tint;
    c.a *= a;
    detail::texturedQuad(ctx, t, ox, oy, ox + static_cast<float>(f.width), oy + static_cast<float>(f.height), u0, v0,
                         u1, v1, c, *tex);
    if (brightness > 0.0f) {
        detail::texturedQuad(ctx, t, ox, oy, ox + static_cast<float>(f.width), oy + static_cast<float>(f.height), u0,
                             v0, u1, v1, Color{brightness, brightness, brightness, a}, *tex, BlendMode::Add);
    }
}

}  // namespace eng

/*
 * Draws a picture file as a single quad at the object's size, faded by the combined alpha, with an
 * optional second pass that lightens it.
 */
#include "engine/display/Image.h"

#include "engine/display/RenderContext.h"
#include "engine/display/detail/Tessellate.h"

namespace eng {

void Image::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    const float a = parentAlpha * alpha;
    if (!isVisible || a <= 0.0f) {
        return;
    }
    const TextureRef* tex = ctx.picture(m_path, m_base);
    if (tex == nullptr) {
        return;
    }
    const Affine t = parentToContent * localTransform();
    Color c = tint;
    c.a *= a;
    detail::pictureQuad(ctx, t, width(), height(), c, *tex);
    // The added pass leaves tint out, so brightness has the same effect on a darkly tinted
    // picture.
    if (brightness > 0.0f) {
        const Color add{brightness, brightness, brightness, a};
        detail::pictureQuad(ctx, t, width(), height(), add, *tex, BlendMode::Add);
    }
}

}  // namespace eng

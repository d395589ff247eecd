#pragma once

#include "engine/display/Group.h"

namespace eng::detail {

/// A group drawn only inside its box (0, 0)-(w, h), made by the controls that
/// clip. Its alpha stays 0 so the runtime's touch routing passes over its
/// children: the owning control hands them touches itself, and only where the
/// box is. It draws its children at the opacity of its parent, skipping those
/// wholly outside the box.
class ClipGroup final : public Group {
public:
    ClipGroup(float w, float h);

    void setClipSize(float w, float h);
    [[nodiscard]] float width() const override { return m_clipW; }
    [[nodiscard]] float height() const override { return m_clipH; }
    [[nodiscard]] bool hitTest(float cx, float cy) const override;
    void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const override;

private:
    float m_clipW;
    float m_clipH;
};

}  // namespace eng::detail

#pragma once

#include <string>

#include "engine/display/DisplayObject.h"

namespace eng {

/// Where an image or file path is looked up.
enum class BaseDir {
    Resource,   ///< the game's assets
    Documents,  ///< the player's documents directory
    Temporary,  ///< the temporary directory
};

/// A picture file drawn at a given size.
class Image : public DisplayObject {
public:
    Image(std::string path, float w, float h, BaseDir base = BaseDir::Resource)
        : m_path(std::move(path)), m_base(base) { setSize(w, h); }

    /// Multiplies the picture's colours (white leaves it as it is; black gives a silhouette).
    Color tint{1, 1, 1, 1};
    /// Brightness filter: 0 leaves the picture, positive values lighten it.
    float brightness = 0;

    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] BaseDir baseDir() const { return m_base; }
    [[nodiscard]] std::string imagePath() const override { return m_path; }
    void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const override;

private:
    std::string m_path;
    BaseDir m_base;
};

}  // namespace eng

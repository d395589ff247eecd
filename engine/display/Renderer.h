#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/display/Image.h"

namespace eng {

class Group;

/// How the renderer is made.
struct RendererConfig {
    bool window = false;        ///< a real window; otherwise an offscreen target only
    int renderScale = 2;        ///< pixels per content unit of the headless 320 × 480 target
    int windowWidth = 640;      ///< initial window size, made smaller to fit the screen
                                ///< (letterboxed, resizable; the target follows it)
    int windowHeight = 960;
    std::string title = "Skidlark";
    /// Picture memory kept loaded (RuntimeConfig::keptPictureBytes).
    std::size_t keptPictureBytes = std::numeric_limits<std::size_t>::max();
    /// Images this large are held in tiles (RuntimeConfig::tiledPictureMinPixels).
    std::size_t tiledPictureMinPixels = std::numeric_limits<std::size_t>::max();
    /// Turns an image path and its base directory into a file path.
    std::function<std::string(const std::string& path, BaseDir base)> resolvePath;
};

/// Draws the stage into the content target and, in a window, letterboxes it.
/// Made with Renderer::create; only the runtime uses it.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Null when no video device or renderer could be opened (logged).
    [[nodiscard]] static std::unique_ptr<Renderer> create(const RendererConfig& config);

    /// Draws the stage; a frame exactly like the last one is not drawn again.
    virtual void render(const Group& stage, double nowMs) = 0;
    /// The window's picture was lost (exposed, resized): draw the next frame in full.
    virtual void invalidate() = 0;
    /// Saves the last rendered content target as PNG.
    [[nodiscard]] virtual bool saveScreenshot(const std::string& file) = 0;
    /// Loads a picture now as an image draws it, so drawing it later costs no
    /// load (absent ones are logged once).
    virtual void preload(const std::string& path, BaseDir base) = 0;
    /// Starts decoding a picture file on a worker thread, for a scene about
    /// to come; the first draw or preload then only uploads it.
    virtual void prefetch(const std::string& path, BaseDir base) = 0;
    /// A new scene is about to be built: drops the pictures of the documents
    /// and temporary directories (they may change on disk), and frees other
    /// pictures out of view while more than keptPictureBytes are loaded.
    virtual void beginScene() = 0;
    /// Window pixel to content coordinates (letterbox aware); false outside the content.
    virtual bool windowToContent(int wx, int wy, float& cx, float& cy) const = 0;
};

}  // namespace eng

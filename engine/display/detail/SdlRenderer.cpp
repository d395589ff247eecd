#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <compare>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/RenderContext.h"
#include "engine/display/Renderer.h"
#include "engine/display/Text.h"
#include "engine/display/detail/FontCache.h"

namespace eng {
namespace {

constexpr int kContentWidth = 320;
constexpr int kContentHeight = 480;

/// The hidden window and renderer of headless runs, made once and kept for
/// the process: closing them unloads the GL driver, whose own allocations
/// would then show up as leaks, and reopening costs time in every test.
struct OffscreenDevice {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
OffscreenDevice& offscreenDevice() {
    static OffscreenDevice device;
    return device;
}

Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

class SdlRenderer final : public Renderer, public RenderContext {
public:
    explicit SdlRenderer(RendererConfig config) : m_config(std::move(config)) {
        // Room for a busy race frame, so recording never grows while driving.
        for (Frame* f : {&m_frame, &m_lastFrame}) {
            f->vertices.reserve(16384);
            f->commands.reserve(1024);
        }
    }

    ~SdlRenderer() override {
        for (Decoding& d : m_decoding) {
            SDL_FreeSurface(d.pixels.get().surface);
        }
        for (std::future<Decoded>& pixels : m_abandoned) {
            SDL_FreeSurface(pixels.get().surface);
        }
        for (auto& map : m_pictures) {
            destroyAll(map);
        }
        for (auto& [key, map] : m_texts) {
            destroyAll(map);
        }
        for (auto& [key, g] : m_glyphs) {
            destroy(g.texture);
        }
        if (m_target != nullptr) {
            SDL_DestroyTexture(m_target);
        }
        if (!m_config.window) {
            return;  // the offscreen device stays for the next runtime
        }
        if (m_renderer != nullptr) {
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open() {
#if defined(__GLIBC__)
        // Pixels of pictures come and go with the scenes: from the system
        // and back to it, not left as holes in the heap that pictures of
        // other sizes fill only in part.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
        // The PNG decoder is set up here, on this thread, before any worker decodes.
        IMG_Init(IMG_INIT_PNG);
        OffscreenDevice& shared = offscreenDevice();
        if (!m_config.window && shared.renderer != nullptr) {
            m_window = shared.window;
            m_renderer = shared.renderer;
            return makeTarget();
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            eng::log(std::string("Video unavailable: ") + SDL_GetError());
            return false;
        }
        const Uint32 flags = m_config.window ? (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI) : SDL_WINDOW_HIDDEN;
        int width = m_config.windowWidth;
        int height = m_config.windowHeight;
        if (m_config.window) {
            fitToDisplay(width, height);
        }
        m_window = SDL_CreateWindow(m_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
        if (m_window == nullptr) {
            eng::log(std::string("Window not created: ") + SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (m_renderer == nullptr) {
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (m_renderer == nullptr) {
            eng::log(std::string("Renderer not created: ") + SDL_GetError());
            return false;
        }
        if (!m_config.window) {
            shared = OffscreenDevice{m_window, m_renderer};
        }
        return makeTarget();
    }

    /// A window no bigger than the screen it opens on, in the content's shape.
    static void fitToDisplay(int& width, int& height) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
            return;
        }
        const float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(width),
                                    0.92f * static_cast<float>(usable.h) / static_cast<float>(height)});
        width = std::max(kContentWidth / 2, static_cast<int>(static_cast<float>(width) * fit));
        height = std::max(kContentHeight / 2, static_cast<int>(static_cast<float>(height) * fit));
    }

    bool makeTarget() {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name != nullptr &&
            std::string_view(info.name).rfind("opengl", 0) == 0) {
            m_glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
        const int scale = std::max(1, m_config.renderScale);
        return resizeTarget(kContentWidth * scale, kContentHeight * scale);
    }

    /// The content target at this many pixels. A window's follows its
    /// letterbox, so the picture is drawn at the size it is shown: sharp in a
    /// big window, and no pixels drawn only to be thrown away in a small one.
    bool resizeTarget(int width, int height) {
        if (m_target != nullptr && width == m_targetWidth && height == m_targetHeight) {
            return true;
        }
        SDL_Texture* target =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (target == nullptr) {
            eng::log(std::string("Render target not created: ") + SDL_GetError());
            return m_target != nullptr;  // keep drawing into the old one
        }
        if (m_target != nullptr) {
            SDL_DestroyTexture(m_target);
        }
        ++m_generation;
        m_target = target;
        m_targetWidth = width;
        m_targetHeight = height;
        m_scaleX = static_cast<float>(width) / kContentWidth;
        m_scaleY = static_cast<float>(height) / kContentHeight;
        return true;
    }

    // Renderer -----------------------------------------------------------

    void render(const Group& stage, double nowMs) override {
        m_nowMs = nowMs;
        const SDL_Rect box = m_config.window ? letterbox() : SDL_Rect{};
        if (m_config.window && box.w > 0 && box.h > 0) {
            (void)resizeTarget(box.w, box.h);
        }
        // The frame is recorded first and sent to the driver only when it
        // differs from the last one: a still screen costs no drawing at all.
        std::swap(m_frame, m_lastFrame);
        m_frame.clear();
        // A timer or score text changes often: do not keep every value. Freed
        // between frames only, as a frame holds the textures it drew.
        if (m_textCount > kKeptTexts) {
            for (auto& [k, map] : m_texts) {
                destroyAll(map);
            }
            m_texts.clear();
            m_textCount = 0;
        }
        m_toPixels = Affine{m_scaleX, 0, 0, m_scaleY, 0, 0};
        m_clips.clear();
        stage.draw(*this, Affine{}, 1.0f);
        m_clips.clear();
        if (m_frame == m_lastFrame && m_drawnGeneration == m_generation && !m_invalid) {
            return;
        }
        m_drawnGeneration = m_generation;
        m_invalid = false;
        replay(m_frame);
        if (m_config.window) {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
            SDL_RenderCopy(m_renderer, m_target, nullptr, &box);
            SDL_RenderPresent(m_renderer);
        } else {
            // Nothing is presented offscreen, so nothing makes the GL driver
            // carry out a frame: without this, frames queue up unexecuted and
            // memory grows with every one.
            SDL_RenderFlush(m_renderer);
            if (m_glFinish != nullptr) {
                m_glFinish();
            }
        }
    }

    void invalidate() override { m_invalid = true; }

    void preload(const std::string& path, BaseDir base) override { (void)picture(path, base); }

    void prefetch(const std::string& path, BaseDir base) override {
        // Only the game's own pictures: the others may change on disk before they are shown.
        if (base != BaseDir::Resource || m_pictures[index(base)].contains(path) ||
            m_missing[index(base)].contains(path)) {
            return;
        }
        for (const Decoding& d : m_decoding) {
            if (d.path == path && d.base == base) {
                return;
            }
        }
        // Few at a time: each holds a whole picture's pixels until it is drawn.
        // One given up may still be decoding: it is freed once done, without waiting here.
        reapAbandoned();
        if (m_decoding.size() >= kMaxDecoding) {
            m_abandoned.push_back(std::move(m_decoding.front().pixels));
            m_decoding.erase(m_decoding.begin());
        }
        const std::string file = m_config.resolvePath ? m_config.resolvePath(path, base) : path;
        m_decoding.push_back(Decoding{path, base, std::async(std::launch::async,
                                                                 [file, tiled = m_config.tiledPictureMinPixels] {
                                          Decoded pixels = decode(file, tiled);
                                          SDL_TLSCleanup();  // SDL keeps its error text per thread
                                          return pixels;
                                      })});
    }

    bool saveScreenshot(const std::string& file) override {
        const int w = m_targetWidth;
        const int h = m_targetHeight;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            return false;
        }
        SDL_SetRenderTarget(m_renderer, m_target);
        const int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                            surface->pitch);
        SDL_SetRenderTarget(m_renderer, nullptr);
        const bool ok = rc == 0 && IMG_SavePNG(surface, file.c_str()) == 0;
        if (!ok) {
            eng::log("Screenshot not saved: " + file + ": " + SDL_GetError());
        }
        SDL_FreeSurface(surface);
        return ok;
    }

    void beginScene() override {
        for (BaseDir base : {BaseDir::Documents, BaseDir::Temporary}) {
            destroyAll(m_pictures[index(base)]);
            m_missing[index(base)].clear();
        }
        ++m_scene;
        trimPictures();
        reapAbandoned();
    }

    bool windowToContent(int wx, int wy, float& cx, float& cy) const override {
        const SDL_Rect box = letterbox();
        int windowW = 0;
        int windowH = 0;
        SDL_GetWindowSize(m_window, &windowW, &windowH);
        int outputW = 0;
        int outputH = 0;
        SDL_GetRendererOutputSize(m_renderer, &outputW, &outputH);
        if (box.w <= 0 || box.h <= 0 || windowW <= 0 || windowH <= 0) {
            return false;
        }
        // Events come in window points; on a high-density screen output pixels are finer.
        const float px = static_cast<float>(wx) * static_cast<float>(outputW) / static_cast<float>(windowW);
        const float py = static_cast<float>(wy) * static_cast<float>(outputH) / static_cast<float>(windowH);
        cx = (px - static_cast<float>(box.x)) * kContentWidth / static_cast<float>(box.w);
        cy = (py - static_cast<float>(box.y)) * kContentHeight / static_cast<float>(box.h);
        return cx >= 0 && cy >= 0 && cx <= kContentWidth && cy <= kContentHeight;
    }

    // RenderContext ------------------------------------------------------

    void triangles(const Vertex* vertices, int count, const TextureRef* texture, BlendMode blend) override {
        if (count <= 0 || (!m_clips.empty() && m_clips.back().w <= 0)) {
            return;
        }
        const std::size_t first = m_frame.vertices.size();
        m_frame.vertices.resize(first + static_cast<std::size_t>(count));
        float xMin = std::numeric_limits<float>::max();
        float yMin = xMin;
        float xMax = std::numeric_limits<float>::lowest();
        float yMax = xMax;
        bool opaque = true;
        for (int i = 0; i < count; ++i) {
            const Vertex& v = vertices[i];
            const Vec2 p = m_toPixels.apply(v.pos);
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
            m_frame.vertices[first + static_cast<std::size_t>(i)] = SDL_Vertex{
                SDL_FPoint{p.x, p.y},
                SDL_Color{toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)},
                SDL_FPoint{v.u, v.v}};
            opaque = opaque && v.color.a >= 1.0f;
        }
        // Most of a race's world lies off screen at any moment: a draw that
        // touches no pixel of the target is not sent to the driver at all.
        const auto targetW = static_cast<float>(m_targetWidth);
        const auto targetH = static_cast<float>(m_targetHeight);
        if (xMax < 0 || yMax < 0 || xMin > targetW || yMin > targetH) {
            m_frame.vertices.resize(first);
            return;
        }
        DrawCommand command;
        command.texture = texture != nullptr ? static_cast<SDL_Texture*>(texture->native) : nullptr;
        // An opaque fill replaces what lies below: without blending the driver need not read it.
        command.blend = blend == BlendMode::Add                ? SDL_BLENDMODE_ADD
                        : command.texture == nullptr && opaque ? SDL_BLENDMODE_NONE
                                                               : SDL_BLENDMODE_BLEND;
        command.first = static_cast<int>(first);
        command.count = count;
        // Draws in a row from one texture, blended alike, go to the driver as one.
        if (!m_frame.commands.empty()) {
            DrawCommand& last = m_frame.commands.back();
            if (last.count > 0 && last.texture == command.texture && last.blend == command.blend &&
                last.first + last.count == command.first) {
                last.count += count;
                return;
            }
        }
        m_frame.commands.push_back(command);
    }

    const TextureRef* texture(const std::string& path, BaseDir base) override {
        // Looked up every draw: find without building a key, so drawing allocates nothing.
        PictureMap& pictures = m_pictures[index(base)];
        if (auto it = pictures.find(path); it != pictures.end()) {
            if (it->second.ref.tiles == nullptr) {
                it->second.lastScene = m_scene;
                return &it->second.ref;
            }
            // Held in tiles for an image, now wanted whole (a sheet, a fill): load it again whole.
            forget(pictures, it);
        }
        return load(path, base, false);
    }

    const TextureRef* picture(const std::string& path, BaseDir base) override {
        PictureMap& pictures = m_pictures[index(base)];
        if (auto it = pictures.find(path); it != pictures.end()) {
            it->second.lastScene = m_scene;
            return &it->second.ref;
        }
        return load(path, base, true);
    }

    const TextureRef* text(const std::string& text, const TextStyle& style) override {
        const int px = std::max(1, static_cast<int>(style.fontSize * detail::kTextOversample + 0.5f));
        const TextKey key{px, style.bold, static_cast<int>(style.wrapWidth), static_cast<int>(style.align)};
        if (auto set = m_texts.find(key); set != m_texts.end()) {
            if (auto it = set->second.find(text); it != set->second.end()) {
                return &it->second;
            }
        }
        TTF_Font* font = detail::fontForText(px, style.bold, text);
        if (font == nullptr) {
            return nullptr;
        }
        const SDL_Color white{255, 255, 255, 255};
        const bool block = detail::breaksLines(text, style);
        if (block) {
            // Lines of a wrapped block line up as the text asks.
            TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                          : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_LEFT);
        }
        SDL_Surface* surface =
            block ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, detail::wrapPixels(style))
                  : TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (surface == nullptr) {
            return nullptr;
        }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, surface);
        TextureRef ref{surface->w, surface->h, tex};
        SDL_FreeSurface(surface);
        if (tex == nullptr) {
            return nullptr;
        }
        ++m_textCount;
        return &m_texts[key].emplace(text, ref).first->second;
    }

    const GlyphRef* glyph(char32_t code, char32_t previous, const TextStyle& style, int& kerning) override {
        const int px = std::max(1, static_cast<int>(style.fontSize * detail::kTextOversample + 0.5f));
        TTF_Font* font = detail::fontForChar(px, style.bold, code);
        kerning = 0;
        if (font == nullptr) {
            return nullptr;
        }
        if (previous != 0) {
            kerning = std::max(-px, TTF_GetFontKerningSizeGlyphs32(font, previous, code));
        }
        const GlyphKey key{px, style.bold, code};
        if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
            return &it->second;
        }
        GlyphRef ref;
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        if (TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &ref.advance) == 0) {
            // A glyph alone is set with its pen where a string's first glyph would be.
            ref.left = std::min(0, minX);
            if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255})) {
                if (SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, surface)) {
                    ref.texture = TextureRef{surface->w, surface->h, tex};
                }
                SDL_FreeSurface(surface);
            }
        }
        return &m_glyphs.emplace(key, ref).first->second;
    }

    [[nodiscard]] double nowMs() const override { return m_nowMs; }
    [[nodiscard]] float pixelsPerUnit() const override { return m_scaleY; }

    void pushClip(float x, float y, float w, float h) override {
        const Vec2 p0 = m_toPixels.apply({x, y});
        const Vec2 p1 = m_toPixels.apply({x + w, y + h});
        int x0 = static_cast<int>(std::floor(std::min(p0.x, p1.x)));
        int y0 = static_cast<int>(std::floor(std::min(p0.y, p1.y)));
        int x1 = static_cast<int>(std::ceil(std::max(p0.x, p1.x)));
        int y1 = static_cast<int>(std::ceil(std::max(p0.y, p1.y)));
        const SDL_Rect outer = m_clips.empty() ? SDL_Rect{0, 0, m_targetWidth, m_targetHeight}
                                               : m_clips.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
        // SDL treats an empty clip as no clip at all; keep it empty and draw nothing instead.
        const SDL_Rect r = (x1 > x0 && y1 > y0) ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
        m_clips.push_back(r);
        if (r.w > 0) {
            recordClip(&r);
        }
    }

    void popClip() override {
        if (m_clips.empty()) {
            return;
        }
        m_clips.pop_back();
        if (m_clips.empty()) {
            recordClip(nullptr);
        } else if (m_clips.back().w > 0) {
            recordClip(&m_clips.back());
        }
    }

private:
    /// One draw call, or (no vertices) a change of the clip rectangle.
    struct DrawCommand {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int first = 0;
        int count = 0;  ///< 0: a clip change
        bool clipped = false;
        SDL_Rect clip{};

        bool operator==(const DrawCommand& o) const {
            return texture == o.texture && blend == o.blend && first == o.first && count == o.count &&
                   clipped == o.clipped && clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
                   clip.h == o.clip.h;
        }
    };

    /// Everything one frame sends to the driver, in order.
    struct Frame {
        std::vector<SDL_Vertex> vertices;
        std::vector<DrawCommand> commands;

        void clear() {
            vertices.clear();  // capacity kept: recording allocates nothing in steady state
            commands.clear();
        }
        bool operator==(const Frame& o) const {
            return commands == o.commands && vertices.size() == o.vertices.size() &&
                   std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0;
        }
    };

    void recordClip(const SDL_Rect* r) {
        DrawCommand command;
        command.clipped = r != nullptr;
        command.clip = r != nullptr ? *r : SDL_Rect{};
        m_frame.commands.push_back(command);
    }

    void replay(const Frame& frame) {
        SDL_SetRenderTarget(m_renderer, m_target);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (const DrawCommand& c : frame.commands) {
            if (c.count == 0) {
                SDL_RenderSetClipRect(m_renderer, c.clipped ? &c.clip : nullptr);
                continue;
            }
            if (c.texture != nullptr) {
                SDL_SetTextureBlendMode(c.texture, c.blend);
            } else {
                SDL_SetRenderDrawBlendMode(m_renderer, c.blend);
            }
            SDL_RenderGeometry(m_renderer, c.texture, &frame.vertices[static_cast<std::size_t>(c.first)], c.count,
                               nullptr, 0);
        }
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderTarget(m_renderer, nullptr);
    }

    using TextureMap = std::map<std::string, TextureRef, std::less<>>;

    /// A loaded picture file, and the scene that last drew or loaded it.
    struct Picture {
        TextureRef ref;  ///< in tiles: ref.tiles points at tiles
        std::vector<PictureTile> tiles;
        std::size_t bytes = 0;
        std::uint64_t lastScene = 0;
    };
    using PictureMap = std::map<std::string, Picture, std::less<>>;
    struct TextKey {
        int px;
        bool bold;
        int wrap;
        int align;
        auto operator<=>(const TextKey&) const = default;
    };

    struct GlyphKey {
        int px;
        bool bold;
        char32_t code;
        auto operator<=>(const GlyphKey&) const = default;
    };

    static std::size_t index(BaseDir base) { return static_cast<std::size_t>(base); }

    /// A picture file's pixels, and for a large one the tiles that show anything.
    struct Decoded {
        SDL_Surface* surface = nullptr;  ///< null when the file could not be decoded
        bool covered = false;            ///< large, with an alpha channel: `shown` is known
        std::vector<SDL_Rect> shown;     ///< tiles with a pixel, or one bordering them, not fully transparent
    };

    /// On any thread.
    [[nodiscard]] static Decoded decode(const std::string& file, std::size_t tiledMinPixels) {
        Decoded pixels;
        pixels.surface = IMG_Load(file.c_str());
        if (pixels.surface != nullptr &&
            static_cast<std::size_t>(pixels.surface->w) * static_cast<std::size_t>(pixels.surface->h) >=
                tiledMinPixels) {
            pixels.covered = findShownTiles(*pixels.surface, pixels.shown);
        }
        return pixels;
    }

    static constexpr int kTileSize = 64;

    /// The tiles holding a pixel that is not fully transparent, looking one
    /// pixel beyond each tile as filtering does; false for pictures without
    /// an alpha channel.
    static bool findShownTiles(SDL_Surface& s, std::vector<SDL_Rect>& shown) {
        const SDL_PixelFormat& format = *s.format;
        if (format.BytesPerPixel != 4 || format.Amask == 0 || s.w <= 0 || s.h <= 0) {
            return false;
        }
        if (SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) != 0) {
            return false;
        }
        const Uint32 alpha = format.Amask;
        const auto* bytes = static_cast<const std::uint8_t*>(s.pixels);
        for (int y = 0; y < s.h; y += kTileSize) {
            const int h = std::min(kTileSize, s.h - y);
            for (int x = 0; x < s.w; x += kTileSize) {
                const int w = std::min(kTileSize, s.w - x);
                const int x0 = std::max(0, x - 1);
                const int x1 = std::min(s.w, x + w + 1);
                bool shows = false;
                for (int row = std::max(0, y - 1); row < std::min(s.h, y + h + 1) && !shows; ++row) {
                    const auto* line =
                        reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(row) * s.pitch);
                    shows = std::any_of(line + x0, line + x1, [alpha](Uint32 p) { return (p & alpha) != 0; });
                }
                if (shows) {
                    shown.push_back(SDL_Rect{x, y, w, h});
                }
            }
        }
        if (SDL_MUSTLOCK(&s)) {
            SDL_UnlockSurface(&s);
        }
        return true;
    }

    /// Loads a picture file, in tiles when asked and it is large enough.
    const TextureRef* load(const std::string& path, BaseDir base, bool inTiles) {
        auto& missing = m_missing[index(base)];
        if (missing.find(path) != missing.end()) {
            return nullptr;
        }
        const std::string file = m_config.resolvePath ? m_config.resolvePath(path, base) : path;
        Decoded decoded = takeDecoded(path, base);
        if (decoded.surface == nullptr) {
            decoded = decode(file, inTiles ? m_config.tiledPictureMinPixels : std::numeric_limits<std::size_t>::max());
        }
        Picture& picture = m_pictures[index(base)][path];
        picture.lastScene = m_scene;
        // Tiles need a pixel format the driver takes as it is; whole, SDL converts.
        const bool made = decoded.surface != nullptr &&
                          ((inTiles && decoded.covered && makeTiles(picture, *decoded.surface, decoded.shown)) ||
                           makeWhole(picture, *decoded.surface));
        SDL_FreeSurface(decoded.surface);
        if (!made) {
            eng::log("Image not loaded: " + file + ": " + IMG_GetError());
            m_pictures[index(base)].erase(path);
            missing.insert(path);
            return nullptr;
        }
        m_pictureBytes += picture.bytes;
        trimPictures();
        return &picture.ref;
    }

    bool makeWhole(Picture& picture, SDL_Surface& surface) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, &surface);
        if (tex == nullptr) {
            return false;
        }
        SDL_QueryTexture(tex, nullptr, nullptr, &picture.ref.width, &picture.ref.height);
        picture.ref.native = tex;
        picture.bytes = static_cast<std::size_t>(picture.ref.width) * static_cast<std::size_t>(picture.ref.height) * 4;
        return true;
    }

    /// The shown tiles side by side in one texture, each in a cell with the
    /// pixels around it in the picture (or its own edge repeated, where the
    /// picture ends), so filtering at a tile's edge reads what it would in the
    /// whole picture. One texture lets the driver draw them all in one call.
    bool makeTiles(Picture& picture, SDL_Surface& surface, const std::vector<SDL_Rect>& shown) {
        constexpr int kCell = kTileSize + 2;
        const int count = static_cast<int>(shown.size());
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
        const int rows = std::max(1, (count + columns - 1) / columns);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(m_renderer, &info) != 0 || columns * kCell > info.max_texture_width ||
            rows * kCell > info.max_texture_height) {
            return false;
        }
        SDL_Surface* atlas =
            SDL_CreateRGBSurfaceWithFormat(0, columns * kCell, rows * kCell, 32, surface.format->format);
        if (atlas == nullptr) {
            return false;
        }
        const auto* from = static_cast<const std::uint8_t*>(surface.pixels);
        auto* to = static_cast<std::uint8_t*>(atlas->pixels);
        const auto pixel = [&](int x, int y) {
            x = std::clamp(x, 0, surface.w - 1);
            y = std::clamp(y, 0, surface.h - 1);
            return from + static_cast<std::ptrdiff_t>(y) * surface.pitch + static_cast<std::ptrdiff_t>(x) * 4;
        };
        const auto aw = static_cast<float>(atlas->w);
        const auto ah = static_cast<float>(atlas->h);
        const auto w = static_cast<float>(surface.w);
        const auto h = static_cast<float>(surface.h);
        picture.tiles.reserve(shown.size());
        for (int i = 0; i < count; ++i) {
            const SDL_Rect& r = shown[static_cast<std::size_t>(i)];
            const int cx = (i % columns) * kCell;
            const int cy = (i / columns) * kCell;
            for (int y = -1; y <= r.h; ++y) {
                std::uint8_t* line = to + static_cast<std::ptrdiff_t>(cy + 1 + y) * atlas->pitch +
                                     static_cast<std::ptrdiff_t>(cx) * 4;
                std::memcpy(line, pixel(r.x - 1, r.y + y), 4);
                std::memcpy(line + 4, pixel(r.x, r.y + y), static_cast<std::size_t>(r.w) * 4);
                std::memcpy(line + 4 + static_cast<std::ptrdiff_t>(r.w) * 4, pixel(r.x + r.w, r.y + y), 4);
            }
            PictureTile tile;
            tile.u0 = static_cast<float>(r.x) / w;
            tile.v0 = static_cast<float>(r.y) / h;
            tile.u1 = static_cast<float>(r.x + r.w) / w;
            tile.v1 = static_cast<float>(r.y + r.h) / h;
            tile.tu0 = static_cast<float>(cx + 1) / aw;
            tile.tv0 = static_cast<float>(cy + 1) / ah;
            tile.tu1 = static_cast<float>(cx + 1 + r.w) / aw;
            tile.tv1 = static_cast<float>(cy + 1 + r.h) / ah;
            picture.tiles.push_back(tile);
        }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, atlas);
        picture.bytes = static_cast<std::size_t>(atlas->w) * static_cast<std::size_t>(atlas->h) * 4;
        SDL_FreeSurface(atlas);
        if (tex == nullptr) {
            picture.tiles.clear();
            picture.bytes = 0;
            return false;
        }
        picture.ref = TextureRef{surface.w, surface.h, tex, &picture.tiles};
        return true;
    }

    void destroyPicture(Picture& picture) {
        destroy(picture.ref);
        picture.ref.tiles = nullptr;
        picture.tiles.clear();
    }

    void forget(PictureMap& map, PictureMap::iterator it) {
        m_pictureBytes -= it->second.bytes;
        destroyPicture(it->second);
        map.erase(it);
    }

    /// A picture file being decoded on a worker thread.
    struct Decoding {
        std::string path;
        BaseDir base;
        std::future<Decoded> pixels;
    };
    static constexpr std::size_t kMaxDecoding = 2;

    /// The prefetched pixels of a picture, waiting for the decoder if it is
    /// still at work; no surface when none was prefetched or the decode failed.
    Decoded takeDecoded(const std::string& path, BaseDir base) {
        for (auto it = m_decoding.begin(); it != m_decoding.end(); ++it) {
            if (it->path == path && it->base == base) {
                Decoded pixels = it->pixels.get();
                m_decoding.erase(it);
                return pixels;
            }
        }
        return {};
    }

    void reapAbandoned() {
        std::erase_if(m_abandoned, [](std::future<Decoded>& pixels) {
            if (pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                return false;
            }
            SDL_FreeSurface(pixels.get().surface);
            return true;
        });
    }

    void destroyAll(PictureMap& map) {
        while (!map.empty()) {
            forget(map, map.begin());
        }
    }

    /// Frees the pictures longest out of view, the largest of them first,
    /// never one the current scene has drawn or loaded, until the rest fit in
    /// keptPictureBytes.
    void trimPictures() {
        while (m_pictureBytes > m_config.keptPictureBytes) {
            PictureMap* oldestMap = nullptr;
            PictureMap::iterator oldest;
            for (PictureMap& map : m_pictures) {
                for (auto it = map.begin(); it != map.end(); ++it) {
                    const Picture& p = it->second;
                    if (p.lastScene < m_scene &&
                        (oldestMap == nullptr || p.lastScene < oldest->second.lastScene ||
                         (p.lastScene == oldest->second.lastScene && p.bytes > oldest->second.bytes))) {
                        oldestMap = &map;
                        oldest = it;
                    }
                }
            }
            if (oldestMap == nullptr) {
                return;  // all in view
            }
            forget(*oldestMap, oldest);
        }
    }

    void destroyAll(TextureMap& map) {
        for (auto& [name, tex] : map) {
            destroy(tex);
        }
        map.clear();
    }

    void destroy(TextureRef& t) {
        if (t.native != nullptr) {
            ++m_generation;
            SDL_DestroyTexture(static_cast<SDL_Texture*>(t.native));
            t.native = nullptr;
        }
    }

    [[nodiscard]] SDL_Rect letterbox() const {
        int ww = 0;
        int wh = 0;
        SDL_GetRendererOutputSize(m_renderer, &ww, &wh);
        const float scale = std::min(static_cast<float>(ww) / kContentWidth, static_cast<float>(wh) / kContentHeight);
        const int w = static_cast<int>(kContentWidth * scale);
        const int h = static_cast<int>(kContentHeight * scale);
        return SDL_Rect{(ww - w) / 2, (wh - h) / 2, w, h};
    }

    RendererConfig m_config;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_target = nullptr;
    void (*m_glFinish)() = nullptr;  ///< the GL driver's, for headless frames
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    float m_scaleX = 1;  ///< target pixels per content unit
    float m_scaleY = 1;
    Affine m_toPixels;
    double m_nowMs = 0;
    Frame m_frame;
    Frame m_lastFrame;
    /// Counts texture changes: a texture freed and another made at its
    /// address must not pass for the same frame.
    std::uint64_t m_generation = 0;
    std::uint64_t m_drawnGeneration = ~std::uint64_t{0};
    bool m_invalid = true;
    std::vector<SDL_Rect> m_clips;  ///< target pixels; the last is in force
    std::array<PictureMap, 3> m_pictures;  // by BaseDir
    std::vector<Decoding> m_decoding;      ///< oldest first
    std::vector<std::future<Decoded>> m_abandoned;  ///< given up, maybe still decoding
    std::size_t m_pictureBytes = 0;
    std::uint64_t m_scene = 1;  ///< counts scene builds
    std::array<std::set<std::string, std::less<>>, 3> m_missing;
    std::map<TextKey, TextureMap> m_texts;
    std::size_t m_textCount = 0;
    static constexpr std::size_t kKeptTexts = 512;
    std::map<GlyphKey, GlyphRef> m_glyphs;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::create(const RendererConfig& config) {
    auto r = std::make_unique<SdlRenderer>(config);
    if (!r->open()) {
        return nullptr;
    }
    return r;
}

}  // namespace eng

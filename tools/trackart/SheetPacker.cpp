/*
 * Packs a world's decorations into one square sheet, and separately paints the sheet image from
 * the stored layout. Packing draws each picture, finds its visible pixels, trims it and hands the
 * boxes to MaxRects, starting over with smaller pictures while they do not fit. Painting loads the
 * layout and draws the pictures again through drawFrame, so both passes need the same size and
 * random seed for a frame, or the trimmed rectangles would no longer match. Frame numbers start at
 * 1 and follow the order of the designs.
 */
#include "tools/trackart/SheetPacker.h"

#include "levels/WorldTheme.h"
#include "tools/levelgen/DecorationDesigns.h"
#include "tools/levelgen/Random.h"
#include "tools/trackart/DecorationArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace trackart {

namespace {

constexpr std::array<int, 5> kSheetSizes{2265, 1719, 2622, 2399, 2005};
constexpr int kGap = 2;  ///< empty pixels between packed frames

// Depends on nothing but world and frame, so a decoration's random details come out the same when
// it is packed and when it is painted.
std::uint64_t frameSeed(int world, int frame)
{
    return levelgen::seedOf(static_cast<std::uint64_t>(world), static_cast<std::uint64_t>(frame), 0x0B1EC7);
}

/// One frame's picture at its untrimmed size.
Surface drawFrame(int world, int frame, int width, int height)
{
    const auto designs = levelgen::decorationDesigns(world);
    Surface surface = makeImage(width, height);
    if (!surface) {
        return nullptr;
    }
    Context context = makeContext(surface);
    const bool mirrored = levels::worldTheme(world).value_or(levels::WorldTheme{}).mirrored;
    // frame counts from 1 and is not range-checked here, so callers must pass 1 to the number of
    // designs.
    drawDecoration(context.get(), designs[static_cast<std::size_t>(frame - 1)], width, height, mirrored,
                   frameSeed(world, frame));
    // opaqueBounds reads the pixels directly, so pending drawing has to reach the image memory
    // first.
    cairo_surface_flush(surface.get());
    return surface;
}

struct Rect {
    int x, y, w, h;
};

/// The smallest rectangle holding every pixel that is not fully transparent.
std::optional<Rect> opaqueBounds(const Surface& surface)
{
    const int w = cairo_image_surface_get_width(surface.get());
    const int h = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // The inverted start lets the first visible pixel set all four limits; maxX still at -1 after
    // the scan means there was none.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed w * 4, so the row is found on the byte pointer
        // before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Cairo's ARGB32 pixels hold alpha in the top byte, so even an alpha of 1 counts as
            // content.
            if ((row[x] >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return std::nullopt;
    }
    // Both limits are inclusive: columns 3 to 7 give a width of 5.
    return Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

/// MaxRects packing (best short side fit) of w x h boxes into a square.
class MaxRects {
public:
    explicit MaxRects(int size) : m_free{{0, 0, size, size}} {}

    // Tries the box, never rotated, in the top-left corner of each free rectangle and claims the
    // best spot through place(); nullopt leaves the free list unchanged.
    std::optional<Rect> insert(int w, int h)
    {
        std::optional<Rect> best;
        int bestShort = 1 << 30;
        int bestLong = 1 << 30;
        for (const Rect& f : m_free) {
            if (f.w >= w && f.h >= h) {
                const int shortSide = std::min(f.w - w, f.h - h);
                const int longSide = std::max(f.w - w, f.h - h);
                // The smaller leftover decides and the larger breaks ties. A 10 x 4 box leaves 2
                // and 16 in a 12 x 20 space but 1 and 26 in an 11 x 30 one, so the second wins.
                if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                    best = Rect{f.x, f.y, w, h};
                    bestShort = shortSide;
                    bestLong = longSide;
                }
            }
        }
        if (best) {
            place(*best);
        }
        return best;
    }

private:
    // Cuts the used box out of each free rectangle it overlaps, not just the chosen one, because
    // free rectangles may share area.
    void place(const Rect& used)
    {
        std::vector<Rect> next;
        for (const Rect& f : m_free) {
            // Strict comparisons: rectangles that merely touch along an edge do not overlap and
            // stay whole.
            const bool overlaps = used.x < f.x + f.w && used.x + used.w > f.x && used.y < f.y + f.h &&
                                  used.y + used.h > f.y;
            if (!overlaps) {
                next.push_back(f);
                continue;
            }
            // Up to four strips remain, each as long as the old rectangle allows, so they overlap
            // at the corners. A 30 x 20 box in the corner of a 100 x 100 space leaves 70 x 100 to
            // its right and 100 x 80 below.
            if (used.x > f.x) {
                next.push_back({f.x, f.y, used.x - f.x, f.h});
            }
            if (used.x + used.w < f.x + f.w) {
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            }
            if (used.y > f.y) {
                next.push_back({f.x, f.y, f.w, used.y - f.y});
            }
            if (used.y + used.h < f.y + f.h) {
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
            }
        }
        // Drop free rectangles held inside another.
        m_free.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (std::size_t j = 0; j < next.size() && !inside; ++j) {
                const Rect& a = next[i];
                const Rect& b = next[j];
                const bool contained = a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
                // Of identical rectangles the first survives: only the later one sees j < i.
                // Without that test equal ones would remove each other and the space would be
                // lost.
                inside = i != j && contained && (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h || j < i);
            }
            if (!inside) {
                m_free.push_back(next[i]);
            }
        }
    }

    // Overlapping free rectangles, each clear of all boxes placed so far.
    std::vector<Rect> m_free;
};

// With trimmed false, content covers the whole picture.
struct Trimmed {
    int width, height;  ///< untrimmed picture size
    Rect content;       ///< trimmed rectangle within it
    bool trimmed;
};

}  // namespace

int sheetSize(int world)
{
    return world >= 1 && world <= 5 ? kSheetSizes[static_cast<std::size_t>(world - 1)] : 0;
}

std::optional<levels::ObjectSheet> packObjectSheet(int world)
{
    const auto designs = levelgen::decorationDesigns(world);
    const int size = sheetSize(world);
    if (designs.empty() || size == 0) {
        return std::nullopt;
    }
    // Gives at most 40 attempts, the last at about 0.305 of the designed size.
    for (double factor = 1.0; factor > 0.3; factor *= 0.97) {
        std::vector<Trimmed> frames;
        for (std::size_t i = 0; i < designs.size(); ++i) {
            const int frame = static_cast<int>(i) + 1;
            const double scale = levels::objectScale(world, frame).value_or(0.5);
            // A design 100 wide with scale 0.5 becomes 200 pixels at factor 1. Rounding happens
            // here once, and the layout keeps the resulting size for painting.
            const int w = std::max(8, static_cast<int>(std::lround(designs[i].width / scale * factor)));
            const int h = std::max(8, static_cast<int>(std::lround(designs[i].height / scale * factor)));
            const Surface picture = drawFrame(world, frame, w, h);
            const std::optional<Rect> bounds = picture ? opaqueBounds(picture) : std::nullopt;
            // A picture that cannot be made or has no visible pixel ends the packing at once;
            // smaller factors are not tried.
            if (!bounds) {
                return std::nullopt;
            }
            // Full-bleed designs keep their transparent borders and so get no source rectangle.
            const bool trimmed = !designs[i].fullBleed && (bounds->w != w || bounds->h != h);
            frames.push_back({w, h, trimmed ? *bounds : Rect{0, 0, w, h}, trimmed});
        }
        // Largest first packs tightest.
        std::vector<std::size_t> order(frames.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // Sorts indices, leaving frames in design order. Being stable, it keeps equal sizes in
        // that order too, so the layout is repeatable.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::max(frames[a].content.w, frames[a].content.h) > std::max(frames[b].content.w, frames[b].content.h);
        });
        // Each box carries its gap on the right and bottom. The extra kGap on the square lets that
        // gap hang over the edge: a frame 2265 wide still fits a 2265 sheet, as 2267 in 2267.
        MaxRects packer(size + kGap);
        std::vector<Rect> placed(frames.size());
        bool fits = true;
        for (const std::size_t i : order) {
            const auto at = packer.insert(frames[i].content.w + kGap, frames[i].content.h + kGap);
            if (!at) {
                fits = false;
                break;
            }
            placed[i] = {at->x, at->y, frames[i].content.w, frames[i].content.h};
        }
        if (!fits) {
            continue;
        }
        levels::ObjectSheet sheet;
        sheet.sheet.sheetContentWidth = size;
        sheet.sheet.sheetContentHeight = size;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            levels::SheetFrame frame{placed[i].x, placed[i].y, placed[i].w, placed[i].h, std::nullopt};
            if (frames[i].trimmed) {
                frame.source = levels::FrameSource{frames[i].content.x, frames[i].content.y, frames[i].width,
                                                   frames[i].height};
            }
            sheet.sheet.frames.push_back(frame);
            sheet.frameIndex[designs[i].name] = static_cast<int>(i) + 1;
        }
        return sheet;
    }
    return std::nullopt;
}

std::string objectSheetFile(const levels::ObjectSheet& sheet)
{
    std::vector<std::string> names(sheet.sheet.frames.size());
    // Turns the name-to-number map round. Numbers must lie between 1 and the frame count, since
    // they index names directly.
    for (const auto& [name, number] : sheet.frameIndex) {
        names[static_cast<std::size_t>(number - 1)] = name;
    }
    std::string out = "{\n  \"sheetContentWidth\": " + std::to_string(sheet.sheet.sheetContentWidth) +
                      ",\n  \"sheetContentHeight\": " + std::to_string(sheet.sheet.sheetContentHeight) +
                      ",\n  \"frames\": [\n";
    for (std::size_t i = 0; i < sheet.sheet.frames.size(); ++i) {
        const levels::SheetFrame& f = sheet.sheet.frames[i];
        out += "    {\"name\": \"" + names[i] + "\", \"x\": " + std::to_string(f.x) + ", \"y\": " + std::to_string(f.y) +
               ", \"width\": " + std::to_string(f.width) + ", \"height\": " + std::to_string(f.height);
        if (f.source) {
            out += ", \"sourceX\": " + std::to_string(f.source->sourceX) + ", \"sourceY\": " +
                   std::to_string(f.source->sourceY) + ", \"sourceWidth\": " + std::to_string(f.source->sourceWidth) +
                   ", \"sourceHeight\": " + std::to_string(f.source->sourceHeight);
        }
        out += i + 1 < sheet.sheet.frames.size() ? "},\n" : "}\n";
    }
    return out + "  ]\n}\n";
}

Surface drawObjectSheet(int world)
{
    const std::optional<levels::ObjectSheet> module = levels::loadObjectSheet(world);
    const auto designs = levelgen::decorationDesigns(world);
    // Frame i is painted from design i, so a layout with a different number of frames cannot be
    // used.
    if (!module || module->sheet.frames.size() != designs.size()) {
        return nullptr;
    }
    Surface sheet = makeImage(module->sheet.sheetContentWidth, module->sheet.sheetContentHeight);
    if (!sheet) {
        return nullptr;
    }
    Context context = makeContext(sheet);
    cairo_t* cr = context.get();
    for (std::size_t i = 0; i < module->sheet.frames.size(); ++i) {
        const levels::SheetFrame& f = module->sheet.frames[i];
        const int frame = static_cast<int>(i) + 1;
        const Surface picture = drawFrame(world, frame, f.drawnWidth(), f.drawnHeight());
        if (!picture) {
            return nullptr;
        }
        const int offsetX = f.source ? f.source->sourceX : 0;
        const int offsetY = f.source ? f.source->sourceY : 0;
        cairo_save(cr);
        // The clip keeps the trimmed-off part of the picture out of neighbouring frames. Clips
        // only ever shrink by intersection, so the save and restore round each frame are needed.
        cairo_rectangle(cr, f.x, f.y, f.width, f.height);
        cairo_clip(cr);
        // Shifts the picture so its trimmed corner meets the frame's: with x 100 and sourceX 12
        // the picture starts at 88, and its column 12 lands on 100.
        cairo_set_source_surface(cr, picture.get(), f.x - offsetX, f.y - offsetY);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_flush(sheet.get());
    return sheet;
}

}  // namespace trackart

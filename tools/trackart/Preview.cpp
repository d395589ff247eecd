/*
 * Paints one track scene back to front onto a square image: ground, sea where the track has one,
 * shadow, decorations, then the track picture itself. Every input is loaded before any drawing
 * starts, so a missing one gives null rather than a half-drawn preview. The drawing runs in world
 * coordinates, and each sea or decoration transform sits between a save and a restore so that it
 * cannot leak into the next layer.
 */
#include "tools/trackart/Preview.h"

#include "levels/ObjectSheet.h"
#include "levels/Sea.h"
#include "levels/TrackData.h"
#include "levels/TrackFrame.h"
#include "levels/WorldTheme.h"
#include "tools/trackart/SheetPacker.h"
#include "tools/trackart/TrackPicture.h"

#include <numbers>

namespace trackart {

Surface drawTrackPreview(int world, int track, int size)
{
    const auto data = levels::loadTrackData(world, track);
    const auto sheetModule = levels::loadObjectSheet(world);
    const auto theme = levels::worldTheme(world);
    Surface picture = drawTrackPicture(world, track);
    Surface sheet = drawObjectSheet(world);
    if (!data || !sheetModule || !theme || !picture || !sheet) {
        return nullptr;
    }
    Surface out = makeImage(size, size);
    if (!out) {
        return nullptr;
    }
    Context context = makeContext(out);
    cairo_t* cr = context.get();
    const double k = size / levels::kPictureSize;
    // Transforms apply in reverse order to points: the translation first moves the picture centre
    // to the middle of the square, then the scale turns world units into output pixels.
    cairo_scale(cr, k, k);
    // World coordinates from here on.
    cairo_translate(cr, levels::kPictureSize / 2 - levels::kPictureCentreX,
                    levels::kPictureSize / 2 - levels::kPictureCentreY);
    setColour(cr, theme->ground);
    cairo_paint(cr);
    if (const auto sea = levels::seaPlacement(world, track)) {
        cairo_save(cr);
        cairo_translate(cr, sea->x, sea->y);
        cairo_rotate(cr, sea->rotation * std::numbers::pi / 180.0);
        const double half = levels::kSeaSize / 2;
        cairo_rectangle(cr, -half, -half, levels::kSeaSize, levels::kSeaSize);
        setColour(cr, levels::kSeaFill);
        // The path is kept for the stroke below, which straddles the edge, half its width outside
        // the square.
        cairo_fill_preserve(cr);
        setColour(cr, levels::kSeaStroke);
        cairo_set_line_width(cr, levels::kSeaStrokeWidth);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    const double left = levels::kPictureCentreX - levels::kPictureSize / 2;
    const double top = levels::kPictureCentreY - levels::kPictureSize / 2;
    // The shadow: the picture in black at 0.3, moved by (25, 30).
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    // Only the picture's alpha matters here, so transparent areas cast no shadow.
    cairo_mask_surface(cr, picture.get(), left + 25, top + 30);
    for (std::size_t i = 0; i < data->Object.size(); ++i) {
        const int frame = data->Object[i];
        // Frame numbers count from 1, so frame 1 reads frames[0]; zero and numbers past the end
        // are skipped.
        if (frame < 1 || frame > static_cast<int>(sheetModule->sheet.frames.size())) {
            continue;
        }
        const levels::SheetFrame& f = sheetModule->sheet.frames[static_cast<std::size_t>(frame - 1)];
        const double scale = levels::objectScale(world, frame).value_or(0.5);
        // A negative horizontal scale flips the decoration about its own position, so it stays in
        // place.
        const double scaleX = theme->mirrored ? -scale : scale;
        cairo_save(cr);
        cairo_translate(cr, data->ObjectX[i], data->ObjectY[i]);
        cairo_scale(cr, scaleX, scale);
        // The frame is drawn centred on its untrimmed picture.
        const double ox = (f.source ? f.source->sourceX : 0) - f.drawnWidth() / 2.0;
        const double oy = (f.source ? f.source->sourceY : 0) - f.drawnHeight() / 2.0;
        cairo_rectangle(cr, ox, oy, f.width, f.height);
        cairo_clip(cr);
        // Shifts the whole sheet so that the frame's corner lands on (ox, oy): with f.x 100 and ox
        // -20 the sheet starts at -120. The clip keeps neighbouring frames out.
        cairo_set_source_surface(cr, sheet.get(), ox - f.x, oy - f.y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_set_source_surface(cr, picture.get(), left, top);
    cairo_paint(cr);
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace trackart

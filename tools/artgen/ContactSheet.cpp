/*
 * Lays out a one-page index of the game's pictures and writes it as a PNG. Each section function
 * draws from a given y and returns the y where the next section starts, so the page height comes
 * out of the last call. The sections share a Page, which carries the cairo context, the asset
 * directory and the counts that picture updates. Everything is drawn on a recording surface first,
 * then replayed at the wanted pixel width onto an image surface.
 */
#include "tools/artgen/ContactSheet.h"

#include "tools/artgen/Colour.h"
#include "tools/artgen/Paths.h"
#include "tools/artgen/Render.h"
#include "tools/artgen/Text.h"

#include <algorithm>
#include <array>
#include <string>

namespace artgen {
namespace {

// Page layout in units of a 1000-unit-wide page.
constexpr double kPageW = 1000;
constexpr double kMargin = 20;
// Height a section reserves for its title. The text box uses 24 of these units, starting 4 down,
// which leaves 6 free below it.
constexpr double kHeading = 34;

// The world colours of the track discs.
constexpr std::array<Rgb, 5> kWorldColour = {Rgb::bytes(51, 237, 31), Rgb::bytes(255, 255, 255),
                                             Rgb::bytes(255, 210, 156), Rgb::bytes(255, 90, 25),
                                             Rgb::bytes(255, 230, 165)};
// Indexed by world number minus one, in step with kWorldColour.
constexpr std::array<const char*, 5> kWorldName = {"PARK", "SNOW", "BEACH", "VOLCANO", "DESERT"};

// The context is borrowed: writeContactSheet destroys it once the layout is done, and after that
// only `result` may be read.
struct Page {
    cairo_t* cr;
    std::filesystem::path dir;
    ContactSheetResult result;
};

void heading(Page& p, double y, const char* text)
{
    const TextStyle t = plainText(palette::ink);
    drawText(p.cr, text, {kMargin, y + 4, kPageW - 2 * kMargin, kHeading - 10}, t, 22, Align::Left);
}

void smallLabel(cairo_t* cr, const std::string& text, Box box, Rgb colour)
{
    const TextStyle t = plainText(colour, Face::CondensedBold);
    drawText(cr, text, box, t, 12);
}

void missingCell(cairo_t* cr, double x, double y, double w, double h, const std::string& name)
{
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, 4);
    fillStroke(cr, Rgb::hex(0xf4d4d4), palette::red, 1.2);
    // The cross sets no colour of its own. fillStroke leaves red as the source, and its stroke
    // clears the path, so these lines start afresh.
    cairo_move_to(cr, x + w * 0.3, y + h * 0.25);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.55);
    cairo_move_to(cr, x + w * 0.7, y + h * 0.25);
    cairo_line_to(cr, x + w * 0.3, y + h * 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    smallLabel(cr, "missing " + name, {x + 3, y + h * 0.64, w - 6, h * 0.26}, palette::red);
}

// Draws the picture at `rel` fitted into the cell, or marks the cell.
void picture(Page& p, const std::string& rel, double x, double y, double w, double h)
{
    // Counted before loading, so a missing picture still adds a cell and cells minus found gives
    // the number of marked ones.
    ++p.result.cells;
    const std::filesystem::path file = p.dir / rel;
    std::error_code ec;
    // With the error_code overload a filesystem error does not throw; it reads as "not a file" and
    // the cell is marked.
    cairo_surface_t* img = std::filesystem::is_regular_file(file, ec)
                               ? cairo_image_surface_create_from_png(file.c_str())
                               : nullptr;
    const std::string name = std::filesystem::path(rel).filename().string();
    // cairo reports an unreadable PNG through a surface in an error state, not a null pointer, so
    // that surface still has to be released.
    if (!img || cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        if (img) {
            cairo_surface_destroy(img);
        }
        missingCell(p.cr, x, y, w, h, name);
        return;
    }
    ++p.result.found;
    const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
    // The smaller ratio keeps the whole picture inside the cell: a 50 x 100 image in an 80 x 80
    // cell gets k = 0.8, becomes 40 x 80 and is shifted 20 to the right to centre it.
    const double k = std::min(w / iw, h / ih);
    cairo_save(p.cr);
    cairo_translate(p.cr, x + (w - iw * k) / 2, y + (h - ih * k) / 2);
    cairo_scale(p.cr, k, k);
    cairo_set_source_surface(p.cr, img, 0, 0);
    // The filter belongs to the current source pattern, so it must be set after the source
    // surface.
    cairo_pattern_set_filter(cairo_get_source(p.cr), CAIRO_FILTER_GOOD);
    cairo_paint(p.cr);
    cairo_restore(p.cr);
    cairo_surface_destroy(img);
}

double tracks(Page& p, double y)
{
    heading(p, y, "45 TRACKS");
    y += kHeading;
    // The label column leaves 880 units for nine discs, about 97.8 each.
    const double labelW = 80, cell = (kPageW - 2 * kMargin - labelW) / 9;
    for (int w = 1; w <= 5; ++w) {
        const double rowY = y + (w - 1) * cell;
        smallLabel(p.cr, "WORLD " + std::to_string(w) + "\n" + kWorldName[w - 1],
                   {kMargin, rowY + cell * 0.3, labelW - 8, cell * 0.4}, palette::ink);
        for (int t = 1; t <= 9; ++t) {
            const double x = kMargin + labelW + (t - 1) * cell;
            circle(p.cr, x + cell / 2, rowY + cell / 2, cell * 0.47);
            setColour(p.cr, kWorldColour[w - 1]);
            cairo_fill_preserve(p.cr);
            // The faint rim sets the white disc of world 2 apart from the pale page.
            setColour(p.cr, palette::ink, 0.25);
            cairo_set_line_width(p.cr, 1);
            cairo_stroke(p.cr);
            picture(p, "images/world" + std::to_string(w) + "/map" + std::to_string(t) + ".png",
                    x + cell * 0.1, rowY + cell * 0.1, cell * 0.8, cell * 0.8);
        }
    }
    return y + 5 * cell + 10;
}

// Files are numbered from 1 and fill the rows left to right. The title is fixed text, so a changed
// count needs a changed title at the call.
double grid(Page& p, double y, const char* title, const std::string& stem, int count, int cols)
{
    heading(p, y, title);
    y += kHeading;
    const double cell = (kPageW - 2 * kMargin) / cols;
    for (int n = 1; n <= count; ++n) {
        const double x = kMargin + ((n - 1) % cols) * cell;
        const double cy = y + ((n - 1) / cols) * cell;
        roundedRect(p.cr, x + 1.5, cy + 1.5, cell - 3, cell - 3, 5);
        setColour(p.cr, ((n - 1) / cols) % 2 ? palette::skyDark : palette::skyLight);
        cairo_fill(p.cr);
        picture(p, stem + std::to_string(n) + ".png", x + cell * 0.08, cy + cell * 0.04, cell * 0.84,
                cell * 0.8);
        // Drawn after the picture, because the label starts at 0.76 of the cell while the picture
        // area reaches down to 0.84.
        smallLabel(p.cr, std::to_string(n), {x + cell * 0.62, cy + cell * 0.76, cell * 0.34, cell * 0.2},
                   palette::white);
    }
    // Rounds the row count up: 44 pictures in 22 columns take 2 rows, 45 would take 3.
    return y + ((count + cols - 1) / cols) * cell + 10;
}

double decorationSheets(Page& p, double y)
{
    heading(p, y, "DECORATION SHEETS");
    y += kHeading;
    const double cell = (kPageW - 2 * kMargin) / 5;
    for (int w = 1; w <= 5; ++w) {
        const double x = kMargin + (w - 1) * cell;
        roundedRect(p.cr, x + 3, y + 3, cell - 6, cell - 6, 6);
        setColour(p.cr, kWorldColour[w - 1]);
        cairo_fill(p.cr);
        // These sheets are looked up directly under the asset directory, not under images/ like
        // the other pictures.
        picture(p, "world" + std::to_string(w) + "/objects.png", x + 6, y + 6, cell - 12, cell - 12);
        smallLabel(p.cr, "WORLD " + std::to_string(w), {x, y + cell, cell, 16}, palette::ink);
    }
    // The 24 units hold the 16-unit label and a gap of 8.
    return y + cell + 24;
}

} // namespace

std::optional<ContactSheetResult> writeContactSheet(const std::filesystem::path& assetDir,
                                                    const std::filesystem::path& file, int widthPx,
                                                    std::string& why)
{
    // Lay the page out on a recording surface first: its height is known
    // only once every section has been placed.
    const double k = widthPx / kPageW;
    // Null extents make the recording unbounded, so sections can grow without a height being set
    // here.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = makeContext(recording);
    Page p{cr, assetDir, {}};
    TextStyle title;
    title.fillTop = palette::gold;
    title.fillBottom = palette::goldDeep;
    title.outlineRel = 0.16;
    drawText(cr, "SKIDLARK  CONTENT", {kMargin, 10, kPageW - 2 * kMargin, 40}, title, 34);
    double y = 60;
    y = tracks(p, y);
    y = grid(p, y, "102 CARS", "images/car", 102, 17);
    y = grid(p, y, "44 AVATAR ICONS", "images/icon", 44, 22);
    y = decorationSheets(p, y);
    cairo_destroy(cr);

    // With the present sections y ends near 1356.98, so a page 1000 pixels wide is 1356 high; the
    // fraction is cut off.
    SurfacePtr page(cairo_image_surface_create(CAIRO_FORMAT_RGB24, widthPx, static_cast<int>(y * k)));
    cr = makeContext(page.get());
    setColour(cr, Rgb::hex(0xeef3f9));
    cairo_paint(cr);
    // The scale must be in place before the recording becomes the source, so that its page units
    // map to pixels. The background is painted before it, as it needs no scaling.
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);

    if (!writePng(page.get(), file, why)) {
        return std::nullopt;
    }
    return p.result;
}

} // namespace artgen

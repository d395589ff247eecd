/*
 * Fits labels into boxes and paints them with cairo. drawText() splits the text at newlines,
 * measures its ink at a trial size, corrects the size until the label fits with its border and
 * shadow, and then paints shadow, outline and gradient fill from one copied path. The font faces
 * are built once from files under kFontDir and shared between threads. Call fontsAvailable()
 * before drawing, as it is the step that reports a missing font file.
 */
#include "tools/artgen/Text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <vector>

namespace artgen {
namespace {

const char* fileOf(Face f)
{
    switch (f) {
    case Face::Regular: return "DejaVuSans.ttf";
    case Face::CondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case Face::Bold: break;
    }
    return "DejaVuSans-Bold.ttf";
}

// Cairo serialises every use of a FreeType face behind its own lock, so one
// face per font serves all worker threads.
cairo_font_face_t* faceOf(Face f)
{
    static std::once_flag once;
    static cairo_font_face_t* faces[3] = {};
    // The first caller builds the three faces and others wait until they are ready. The table is
    // indexed by the value of Face, so a new face needs a place in the array, in this list and in
    // fileOf().
    std::call_once(once, [] {
        for (Face each : {Face::Bold, Face::Regular, Face::CondensedBold}) {
            const std::string path = std::string(kFontDir) + fileOf(each);
            FcPattern* pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
            FcPatternAddInteger(pattern, FC_INDEX, 0);
            faces[static_cast<int>(each)] = cairo_ft_font_face_create_for_pattern(pattern);
            FcPatternDestroy(pattern);
        }
    });
    return faces[static_cast<int>(f)];
}

void selectFont(cairo_t* cr, Face face, double size, double shear)
{
    cairo_set_font_face(cr, faceOf(face));
    cairo_matrix_t m;
    // The third value slants the glyphs. y runs down, so points above the baseline have negative y
    // and move right for a positive shear: at size 20 and shear 0.2, a point one em up moves by 4.
    cairo_matrix_init(&m, size, 0, -shear * size, size, 0, 0);
    cairo_set_font_matrix(cr, &m);
}

// The views point into text, which must outlive them. There is one line more than there are
// newlines, so empty text gives one empty line.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
        if (nl == std::string_view::npos) {
            return lines;
        }
        start = nl + 1;
    }
}

double lineAdvance(cairo_t* cr, std::string_view line, double spacing)
{
    const std::string s(line);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Spacing goes between characters, so n characters get n - 1 gaps. The max with 1 keeps an
    // empty line from wrapping round below zero.
    return e.x_advance + spacing * static_cast<double>(std::max<size_t>(line.size(), 1) - 1);
}

// Lays the lines out as one path at the current font, left edges at x = 0 for
// Left, centred on 0 for Centre, right edges at 0 for Right.
void layoutPath(cairo_t* cr, const std::vector<std::string_view>& lines, double size,
                const TextStyle& st, Align align)
{
    const double spacing = st.letterSpacing * size;
    for (size_t i = 0; i < lines.size(); ++i) {
        const double width = lineAdvance(cr, lines[i], spacing);
        double x = 0;
        if (align == Align::Centre) {
            x = -width / 2;
        } else if (align == Align::Right) {
            x = -width;
        }
        const double y = static_cast<double>(i) * st.lineGap * size;
        if (spacing == 0) {
            cairo_move_to(cr, x, y);
            cairo_text_path(cr, std::string(lines[i]).c_str());
            continue;
        }
        // Tracking: one glyph run per character (labels are ASCII).
        for (char c : lines[i]) {
            const char one[2] = {c, 0};
            cairo_move_to(cr, x, y);
            cairo_text_path(cr, one);
            cairo_text_extents_t e;
            cairo_text_extents(cr, one, &e);
            x += e.x_advance + spacing;
        }
    }
}

} // namespace

bool fontsAvailable(std::string& why)
{
    for (Face f : {Face::Bold, Face::Regular, Face::CondensedBold}) {
        const std::string path = std::string(kFontDir) + fileOf(f);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            why = "font not found: " + path + " (install fonts-dejavu-core)";
            return false;
        }
    }
    return true;
}

// Sum of the advances, without letter spacing, outline or shear; the caller's font is put back
// afterwards.
double textWidth(cairo_t* cr, std::string_view text, Face face, double size)
{
    cairo_save(cr);
    selectFont(cr, face, size, 0);
    const double w = lineAdvance(cr, text, 0);
    cairo_restore(cr);
    return w;
}

namespace {

struct Ink {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Ink extents of the laid-out label at `size` under the current transform.
// Glyph outlines do not scale exactly linearly with the size, so labels are
// measured at the size they are drawn at.
Ink measure(cairo_t* cr, const std::vector<std::string_view>& lines, double size, const TextStyle& st,
            Align align)
{
    cairo_save(cr);
    // The path isn't part of what cairo_save() keeps, so it is cleared here and again after
    // measuring. A path the caller had begun is lost.
    cairo_new_path(cr);
    selectFont(cr, st.face, size, st.shear);
    layoutPath(cr, lines, size, st, align);
    Ink ink;
    cairo_path_extents(cr, &ink.x1, &ink.y1, &ink.x2, &ink.y2);
    cairo_new_path(cr);
    cairo_restore(cr);
    return ink;
}

} // namespace

double drawText(cairo_t* cr, std::string_view text, Box box, const TextStyle& st, double maxSize,
                Align align)
{
    const auto lines = splitLines(text);
    // Room for the outline on every side and the shadow below.
    auto fit = [&](const Ink& ink, double at) {
        // The border adds half its width on each side, so one full width in total. The size is
        // scaled by box over need: 200 needed at size 20 in a box 100 wide gives 10.
        const double pad = st.outlineRel * at;
        const double w = ink.x2 - ink.x1 + pad, h = ink.y2 - ink.y1 + pad + st.shadowRel * at;
        return std::min({maxSize, at * box.w / w, at * box.h / h});
    };
    double size = std::min(maxSize, box.h);
    Ink ink = measure(cr, lines, size, st, align);
    // No ink, as with empty text or only spaces: nothing is drawn and the size returned is 0.
    if (ink.x2 <= ink.x1 || ink.y2 <= ink.y1) {
        return 0;
    }
    // Stops early once the size changes by less than 0.1 percent.
    for (int pass = 0; pass < 3; ++pass) {
        const double next = fit(ink, size);
        if (std::abs(next - size) < 1e-3 * size) {
            break;
        }
        size = next;
        ink = measure(cr, lines, size, st, align);
    }
    // Never leave it larger than the box, whatever the last pass found.
    const double pad = st.outlineRel * size;
    const double over = std::max((ink.x2 - ink.x1 + pad) / box.w,
                                 (ink.y2 - ink.y1 + pad + st.shadowRel * size) / box.h);
    if (over > 1) {
        size /= over;
        ink = measure(cr, lines, size, st, align);
    }

    // Placement goes by the ink, not the advances, and leaves half a border at the box edge so the
    // stroke stays inside.
    double ox = 0;
    const double half = st.outlineRel * size / 2;
    switch (align) {
    case Align::Left: ox = box.x - ink.x1 + half; break;
    case Align::Right: ox = box.x + box.w - ink.x2 - half; break;
    case Align::Centre: ox = box.x + box.w / 2 - (ink.x1 + ink.x2) / 2; break;
    }
    const double oy = box.y + box.h / 2 - (ink.y1 + ink.y2) / 2 - st.shadowRel * size / 2;

    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_new_path(cr);
    selectFont(cr, st.face, size, st.shear);
    layoutPath(cr, lines, size, st, align);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    if (st.shadowRel > 0) {
        cairo_save(cr);
        // The copied path is in user units, so moving the origin moves the shadow with it.
        cairo_translate(cr, 0, st.shadowRel * size);
        cairo_append_path(cr, path);
        setColour(cr, palette::ink, st.shadowAlpha);
        if (st.outlineRel > 0) {
            cairo_set_line_width(cr, st.outlineRel * size);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Stroked before the fill, which then covers the inner half, so the letters keep their full
    // shape.
    if (st.outlineRel > 0) {
        cairo_append_path(cr, path);
        setColour(cr, st.outline);
        cairo_set_line_width(cr, st.outlineRel * size);
        cairo_stroke(cr);
    }
    cairo_append_path(cr, path);
    fillLinear(cr, 0, ink.y1, 0, ink.y2, {{0, st.fillTop}, {1, st.fillBottom}});

    cairo_path_destroy(path);
    cairo_restore(cr);
    return size;
}

} // namespace artgen

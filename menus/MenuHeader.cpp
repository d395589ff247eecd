/*
 * Builds the strip at the top of the menu out of the record: a panel for each player and the track
 * disc between them. buildHeader() reads each value as text through recordText(), shapes it with
 * shortName() and rankLines(), and hands it to addText() and addAvatar(), which place it by a
 * Side, so both panels share the same code. No state is kept between calls; what is drawn belongs
 * to the strip's group. Children are added from back to front, so the order of the calls decides
 * what covers what.
 */
#include "menus/MenuHeader.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/RecordKeys.h"
#include "engine/core/Files.h"
#include "engine/core/Split.h"
#include "engine/display/Fonts.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/services/GameServices.h"
#include "engine/store/Box.h"
#include "menus/MenuLayout.h"

namespace menus {
namespace {

namespace key = app::key;

constexpr std::size_t kNameCharacters = 15;
// The comparison is strict: 59.99 itself is still shown as a time.
constexpr double kNoTimeAbove = 59.99;
constexpr const char* kOwnPicture = "me.png";
constexpr const char* kOpponentPicture = "op.png";

/// Byte length of the first `count` UTF-8 characters of `text`.
std::size_t prefixBytes(const std::string& text, std::size_t count) {
    // Steps over one lead byte and then its continuation bytes, those of the form 10xxxxxx. In
    // "né" the second character takes two bytes, so a count of 2 gives 3. A shorter text gives its
    // full size.
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;  // continuation bytes belong to the same character
        }
    }
    return i;
}

// Accepts a text only if all of it is a finite number: "1" and "1.0" pass, "1st" and an empty text
// do not. The finite check is needed because strtod also reads "inf" and "nan".
std::optional<double> readNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// A stored "0" means no id, just like an absent one.
bool isNoServicesId(const std::string& id) { return id.empty() || id == "0"; }

/// One player's side of the strip.
struct Side {
    float avatarX;
    float cupX;
    // The edge the text is aligned on, not its middle.
    float textX;
    eng::TextAlign align;
    // Flips the pictures, so that the two players face opposite ways.
    bool mirrored;
};

// The two sides mirror each other about x = 160: the texts start 152 to either side, at 8 and 312,
// and the cups sit 37 from their avatars in opposite directions.
constexpr Side kOwnSide{layout::kOwnAvatarX, layout::kOwnAvatarX - 37, 8, eng::TextAlign::Left, false};
constexpr Side kOpponentSide{layout::kOpponentAvatarX, layout::kOpponentAvatarX + 37, 312, eng::TextAlign::Right,
                             true};

/// Room for a name between the strip's edge and the track picture in the middle.
constexpr float kNameWidth = 110;

/// Lines of text aligned on the side's edge, the first centred on y; a line
/// wider than maxWidth is cut with "...".
void addText(eng::Group& g, const std::string& text, const Side& side, float y, float size,
             float maxWidth = kNameWidth) {
    eng::TextStyle style;
    style.fontSize = size;
    style.bold = true;
    style.color = layout::kInk;
    style.align = side.align;
    for (const std::string& line : eng::split(text, "\n")) {
        eng::Text* t = g.newText(eng::fitLine(line, style, maxWidth), side.textX, y, style);
        // The anchor must match the alignment, so that the line grows from textX towards the
        // middle of the strip.
        t->anchorX = side.align == eng::TextAlign::Left ? 0.0f : 1.0f;
        // At size 9 the next line stands 11.7 lower.
        y += size * 1.3f;
    }
}

/// The avatar on its round backing: the game-services picture in a helmet
/// frame when there is one, else the player's icon.
void addAvatar(eng::Group& g, const Side& side, const std::optional<std::string>& picture, const std::string& icon) {
    constexpr float y = layout::kAvatarY;
    g.newImage("images/iconbg.png", side.avatarX, y, 50, 50);
    const float flip = side.mirrored ? -1.0f : 1.0f;
    if (picture) {
        // Loaded from the documents directory, unlike the other images here, because the picture
        // is not part of the app's own images.
        eng::Image* face = g.create<eng::Image>(*picture, 50, 50, eng::BaseDir::Documents);
        face->setPosition(side.avatarX, y);
        face->xScale = flip;
        // Added after the face so that the helmet frame lies over it, and flipped the same way.
        g.newImage("images/iconhelmet2.png", side.avatarX, y, 50, 50)->xScale = flip;
    } else {
        g.newImage(iconImage(icon), side.avatarX, y, 46, 46)->xScale = flip;
    }
}

}  // namespace

// Cuts by characters, not bytes, so a multi-byte letter is never split. "Maximilian Müller" has 17
// characters and becomes "Maximilian Müll...". addText() may shorten the result again if it is too
// wide.
std::string shortName(const std::string& name) {
    const std::size_t bytes = prefixBytes(name, kNameCharacters);
    return bytes < name.size() ? name.substr(0, bytes) + "..." : name;
}

// Rank "3" and time "42.75" give "RANK: 3" and "TIME: 42:75". A time that is not a number skips
// the check for a missing time and is shown as it stands. The opponent's time is shown even above
// the limit.
std::string rankLines(const std::string& rank, const std::string& time, bool ownSide) {
    if (ownSide) {
        if (const auto seconds = readNumber(time); seconds && *seconds > kNoTimeAbove) {
            return "Not Ranked\nNo Time Set";
        }
    }
    std::string shown = time;
    for (char& c : shown) {
        if (c == '.') {
            c = ':';
        }
    }
    return "RANK: " + rank + "\nTIME: " + shown;
}

eng::Color worldColour(int world) {
    static constexpr std::array<std::array<int, 3>, 5> kColours{
        {{51, 237, 31}, {255, 255, 255}, {255, 210, 156}, {255, 90, 25}, {255, 230, 165}}};
    // A world outside 1 to 5 takes the first colour, so the index always stays inside the table.
    const auto& c = kColours[static_cast<std::size_t>(world >= 1 && world <= 5 ? world - 1 : 0)];
    return eng::Color::rgb255(c[0], c[1], c[2]);
}

// Lets the header treat fields alike whether they were stored as text or as numbers. Other kinds
// of value fall back to their description.
std::string recordText(const eng::Box& record, const char* name) {
    const auto value = record.get(name);
    if (!value) {
        return {};
    }
    if (const auto text = value->asText()) {
        return *text;
    }
    if (const auto number = value->asNumber()) {
        char buf[32];
        // This format drops trailing zeros: 3.0 becomes "3" and 42.50 becomes "42.5". With 15
        // digits the result fits the buffer even with sign and exponent.
        std::snprintf(buf, sizeof buf, "%.15g", *number);
        return buf;
    }
    return value->describe();
}

void buildHeader(eng::Group& strip, const eng::Box& record, const eng::Files& files,
                 const eng::GameServices& services) {
    // Added first so that everything else lies on it. It spans -40 to 360, past the text edges on
    // both sides.
    eng::Rect* band = strip.newRect(160, layout::kStripY, 400, layout::kStripHeight);
    band->setFillColor(1, 1, 1, 0.96f);

    // Own side.
    const std::optional<std::string> mine =
        files.exists(kOwnPicture, eng::Dir::Documents) ? std::optional<std::string>(kOwnPicture) : std::nullopt;
    addAvatar(strip, kOwnSide, mine, recordText(record, key::myURI));
    addText(strip, shortName(recordText(record, key::UserName)), kOwnSide, layout::kNameY, 10);
    addText(strip, rankLines(recordText(record, key::MyRank), recordText(record, key::MyTime), true), kOwnSide,
            layout::kRankY, 9);

    // Opponent side: the downloaded picture only for an opponent who has a
    // game-services id, and only while signed in.
    const bool pictureCounts = files.exists(kOpponentPicture, eng::Dir::Documents) &&
                               !isNoServicesId(recordText(record, key::OpGPGSID));
    const std::optional<std::string> theirs =
        pictureCounts && services.isSignedIn() ? std::optional<std::string>(kOpponentPicture) : std::nullopt;
    addAvatar(strip, kOpponentSide, theirs, recordText(record, key::OpURI));
    addText(strip, shortName(recordText(record, key::OpUserName)), kOpponentSide, layout::kNameY, 10);
    addText(strip, rankLines(recordText(record, key::OpRank), recordText(record, key::OpTime), false), kOpponentSide,
            layout::kRankY, 9);

    // One cup, by the opponent when both lead the board.
    const auto isFirst = [&](const char* k) { return readNumber(recordText(record, k)) == 1.0; };
    // The rank is compared as a number. An absent or unreadable one yields no value, which never
    // equals 1, so no cup is drawn for it.
    if (isFirst(key::OpRank)) {
        strip.newImage("images/cup.png", kOpponentSide.cupX, layout::kAvatarY, 30, 30)->name = "cup";
    } else if (isFirst(key::MyRank)) {
        strip.newImage("images/cup.png", kOwnSide.cupX, layout::kAvatarY, 30, 30)->name = "cup";
    }

    // The track disc.
    const int world = layout::clampedNumber(record, key::World, 1, 5);
    const int track = layout::clampedNumber(record, key::Track, 1, 9);
    // Disc, map and frame share one centre and are added in this order, each on top of the one
    // before.
    eng::Circle* disc = strip.newCircle(160, layout::kDiscY, 38);
    disc->setFillColor(worldColour(world));
    const std::string folder = "images/world" + std::to_string(world);
    strip.newImage(folder + "/map" + std::to_string(track) + ".png", 160, layout::kDiscY, 70, 70);
    strip.newImage("images/trackmap.png", 160, layout::kDiscY, 80, 80);
    const bool isTrackOfTheDay = record.getBool(key::IsTOD).value_or(false);
    eng::Image* label = strip.newImage("images/trackday.png", 160, layout::kLabelY, 120, 30);
    // The label is created either way and only hidden on other tracks. When it is visible, the
    // title moves down by 30, the label's own height.
    label->isVisible = isTrackOfTheDay;
    strip.newImage(folder + "/title" + std::to_string(track) + ".png", 160,
                   isTrackOfTheDay ? layout::kLabelY + 30 : layout::kLabelY, 120, 30);
}

}  // namespace menus

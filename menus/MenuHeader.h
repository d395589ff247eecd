#pragma once

#include <string>

#include "engine/display/Transform.h"

namespace eng {
class Box;
class Files;
class GameServices;
class Group;
}  // namespace eng

namespace menus {

/// A name as the header shows it: its first 15 characters and "..." when longer.
[[nodiscard]] std::string shortName(const std::string& name);

/// The two lines under a player's name: "RANK: r\nTIME: t" with the time's
/// points shown as colons; "Not Ranked\nNo Time Set" on the player's own side
/// when the time is above 59.99 (no time on the track).
[[nodiscard]] std::string rankLines(const std::string& rank, const std::string& time, bool ownSide);

/// The disc colour of a world (1..5).
[[nodiscard]] eng::Color worldColour(int world);

/// A record value as the text the header shows: texts as they are, numbers
/// without a fraction ("3", not "3.000000"), absent as "".
[[nodiscard]] std::string recordText(const eng::Box& record, const char* key);

/// The header strip: both players' panels and the track disc, built from the
/// record into `strip`. The pictures "me.png" and "op.png" come from the
/// documents directory when their rules let them.
void buildHeader(eng::Group& strip, const eng::Box& record, const eng::Files& files,
                 const eng::GameServices& services);

}  // namespace menus

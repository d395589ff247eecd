#pragma once

#include <optional>

#include "engine/display/Transform.h"

namespace eng {
class Group;
class Runtime;
class ScrollView;
}  // namespace eng

namespace online {

/// The deep blue behind the online screens' lists.
inline constexpr eng::Color kListBackground{16 / 255.0f, 46 / 255.0f, 104 / 255.0f, 1};

/// A full-width list that scrolls up and down only, its top edge at `top`;
/// its content is at least `minContentHeight` high (0: the list's own).
eng::ScrollView* addVerticalList(eng::Group& parent, eng::Runtime& runtime, float top, float height,
                                 float minContentHeight, std::optional<eng::Color> background = kListBackground);

}  // namespace online

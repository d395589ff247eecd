/*
 * Fills in the options of a 320 wide, vertical-only list and returns the scroll view the engine
 * makes from them.
 */
#include "online/ListView.h"

#include "engine/ui/ScrollView.h"

namespace online {

eng::ScrollView* addVerticalList(eng::Group& parent, eng::Runtime& runtime, float top, float height,
                                 float minContentHeight, std::optional<eng::Color> background) {
    eng::ScrollViewOptions o;
    o.x = 160;
    // The position is the centre: top 70 and height 360 give 250.
    o.y = top + height / 2;
    o.width = 320;
    o.height = height;
    o.scrollHeight = minContentHeight;
    o.horizontalScroll = false;
    o.backgroundColor = background;
    return eng::newScrollView(parent, runtime, o);
}

}  // namespace online

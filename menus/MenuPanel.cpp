/*
 * Builds the shell shared by the menu's panels inside one group and shows or hides it all through
 * that group's visibility, so controls a subclass adds to group() follow along. The close button
 * calls the host's closePanel() rather than close(), because the host also has to bring back what
 * it hid behind the panel.
 */
#include "menus/MenuPanel.h"

#include "app/AppState.h"
#include "app/SceneKit.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "menus/MenuHost.h"

namespace menus {

MenuPanel::MenuPanel(MenuHost& host, eng::Group& parent, const std::string& titleImage) : m_host(host) {
    m_group = parent.newGroup();
    m_group->isVisible = false;
    eng::Rect* dark = m_group->newRect(160, 240, 400, 720);
    dark->setFillColor(0, 0, 0, 0.5f);
    dark->onTouch = [](const eng::TouchEvent&) { return true; };  // nothing below reacts while it shows
    eng::Rect* card = m_group->newRoundedRect(160, 272, 296, 380, 18);
    card->setFillColor(1, 1, 1, 0.12f);
    card->setStrokeColor(1, 1, 1, 0.35f);
    card->strokeWidth = 2;
    // Below the top line, which stays in view over the panel.
    m_group->newImage(titleImage, 172, 114, 200, 40);
    app::addImageButton(host.app(), *m_group, "images/butclose.png", 38, 114, 40, 40, [this] { m_host.closePanel(); },
                        30, 30);
}

void MenuPanel::open() { m_group->isVisible = true; }
void MenuPanel::close() { m_group->isVisible = false; }
bool MenuPanel::isOpen() const { return m_group->isVisible; }

}  // namespace menus

#pragma once

#include <string>

namespace eng {
class Group;
}

namespace menus {

class MenuHost;

/// What both menu panels share: a dark layer over the menu that keeps
/// touches from what lies below, a title picture and a close button at the
/// top left. Built hidden.
class MenuPanel {
public:
    MenuPanel(MenuHost& host, eng::Group& parent, const std::string& titleImage);
    virtual ~MenuPanel() = default;
    MenuPanel(const MenuPanel&) = delete;
    MenuPanel& operator=(const MenuPanel&) = delete;

    void open();
    void close();
    [[nodiscard]] bool isOpen() const;

protected:
    /// The panel's own group, for its controls.
    [[nodiscard]] eng::Group& group() { return *m_group; }
    MenuHost& m_host;

private:
    eng::Group* m_group = nullptr;
};

}  // namespace menus

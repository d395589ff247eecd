/*
 * Keeps a queue of alerts and draws the front one as a panel in an overlay group on the stage.
 * Show adds to the queue, present builds the panel for the front entry, and buttons, the back key,
 * answer and a cancel of the front alert all end in close, which moves on to the next entry and
 * then runs the callback. A closed panel is parked in m_retired and freed by the frame listener,
 * because its own button handler may still be on the call stack. The same listener hides the empty
 * overlay, keeps it topmost and rebuilds it if the stage was cleared.
 */
#include "engine/ui/Alerts.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Lifetime.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/detail/WrapText.h"

namespace eng {
namespace {

constexpr std::size_t kMaxButtons = 3;
constexpr float kTextTop = 20;     // space above the title
constexpr float kTextBottom = 20;  // space between the message and the buttons
constexpr float kTitleGap = 4;
constexpr float kHairline = 0.5f;  // one pixel at the usual render scale

TextStyle style(float size, bool bold, Color color) {
    TextStyle s;
    s.fontSize = size;
    s.bold = bold;
    s.color = color;
    return s;
}

}  // namespace

Alerts::Alerts(Runtime& runtime, AlertsOptions options)
    : m_runtime(runtime), m_options(options) {
    // The overlay, backdrop and panel are plain pointers to objects the display tree owns, and
    // other code may clear the stage. The hook nulls them as the objects go; losing the overlay
    // takes the other two with it, so all three are dropped at once.
    m_destroyHook = addDestroyHook([this](DisplayObject* gone) {
        if (gone == m_overlay) {
            m_overlay = nullptr;
            m_backdrop = nullptr;
            m_panel = nullptr;
        } else if (gone == m_panel) {
            m_panel = nullptr;
        } else if (gone == m_backdrop) {
            m_backdrop = nullptr;
        }
    });
}

Alerts::~Alerts() {
    // The destroy hook stays registered until the overlay has been removed, so the pointers are
    // nulled on the way. Alerts still queued are dropped without their callbacks running.
    m_retired.clear();
    if (m_overlay != nullptr) {
        m_overlay->removeSelf();
    }
    removeDestroyHook(m_destroyHook);
    m_runtime.input().removeListener(m_keyListener);
    if (m_frameListener != 0) {
        m_runtime.removeFrameListener(m_frameListener);
    }
}

int Alerts::show(std::string title, std::string message, std::vector<std::string> buttons, Callback callback) {
    if (buttons.empty()) {
        buttons.emplace_back("OK");
    }
    if (buttons.size() > kMaxButtons) {
        log("Alert \"" + title + "\" has " + std::to_string(buttons.size()) + " buttons; showing the first 3");
        buttons.resize(kMaxButtons);
    }
    const int id = m_nextId++;
    m_queue.push_back(Entry{AlertInfo{id, std::move(title), std::move(message), std::move(buttons)},
                            std::move(callback)});
    // A size of one means nothing was on screen before. Otherwise the new alert waits until close
    // brings it to the front.
    if (m_queue.size() == 1) {
        present();
    }
    return id;
}

bool Alerts::cancel(int id) {
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        if (m_queue[i].info.id != id) {
            continue;
        }
        // The front alert has a panel to take down, so it goes through close. A waiting one has
        // nothing on screen and just leaves the queue.
        if (i == 0) {
            close(0);
        } else {
            // The callback is moved out before the erase destroys its entry and runs after it, so
            // it finds the queue settled if it shows or cancels alerts itself. The loop returns
            // straight afterwards and never reuses its index.
            Callback callback = std::move(m_queue[i].callback);
            m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(i));
            if (callback) {
                callback(0);
            }
        }
        return true;
    }
    return false;
}

std::optional<AlertInfo> Alerts::current() const {
    if (m_queue.empty()) {
        return std::nullopt;
    }
    return m_queue.front().info;
}

bool Alerts::answer(int button) {
    if (m_queue.empty() || button < 1 || button > static_cast<int>(m_queue.front().info.buttons.size())) {
        return false;
    }
    close(button);
    return true;
}

// ---- showing and closing ----------------------------------------------------

void Alerts::ensureOverlay() {
    if (m_overlay != nullptr) {
        return;
    }
    m_overlay = m_runtime.stage().newGroup();
    m_overlay->name = "alerts";
    m_backdrop = m_overlay->newRect(Runtime::kContentWidth / 2, Runtime::kContentHeight / 2, Runtime::kContentWidth,
                                    Runtime::kContentHeight);
    m_backdrop->setFillColor(m_options.backdrop);
    // It takes every touch and tap, so nothing below reacts while an alert is up.
    m_backdrop->isHitTestable = true;
    m_backdrop->onTouch = [](const TouchEvent&) { return true; };
    m_backdrop->onTap = [](const TapEvent&) { return true; };
}

void Alerts::present() {
    ensureOverlay();
    if (m_panel != nullptr) {
        m_retired.push_back(m_overlay->release(*m_panel));
        m_panel = nullptr;
    }
    buildPanel(m_queue.front().info);
    m_overlay->isVisible = true;
    // Closing the last alert sets this to 0. An alert shown before the next frame reuses the same
    // backdrop, so the dimming has to be restored.
    if (m_backdrop != nullptr) {
        m_backdrop->alpha = 1;
    }
    m_runtime.stage().toFront(*m_overlay);
    // Registered while alerts are queued and dropped when the last one closes. It acts on Down and
    // also swallows the key's other phases, so one press cancels one alert and not the next as
    // well.
    if (m_keyListener == 0) {
        m_keyListener = m_runtime.input().addKeyListener([this](const KeyEvent& k) {
            if (!k.isBack() || m_queue.empty()) {
                return false;
            }
            if (k.phase == KeyPhase::Down) {
                close(0);
            }
            return true;
        });
    }
    ensureTicking();
}

void Alerts::close(int button) {
    // The queue must not be empty here. The entry is moved out first because present needs the
    // next one at the front, while the callback is still to be run.
    Entry done = std::move(m_queue.front());
    m_queue.pop_front();
    if (m_panel != nullptr) {
        // The press that closes it may still be running in the panel's button.
        m_retired.push_back(m_overlay->release(*m_panel));
        m_panel = nullptr;
    }
    if (m_queue.empty()) {
        // The backdrop goes at the next frame: the tap that follows this release must not land below.
        if (m_backdrop != nullptr) {
            m_backdrop->alpha = 0;
        }
        m_runtime.input().removeListener(m_keyListener);
        m_keyListener = 0;
    } else {
        present();
    }
    // The next frame has work even when the queue is empty: freeing the retired panel and hiding
    // the overlay.
    ensureTicking();
    // Runs last, with the queue and screen already in their new state. With two alerts queued, the
    // second is on screen before the first one's callback runs; with none left, a show from the
    // callback presents at once.
    if (done.callback) {
        done.callback(button);
    }
}

void Alerts::ensureTicking() {
    if (m_frameListener == 0) {
        m_frameListener = m_runtime.addFrameListener([this](const FrameEvent&) { onFrame(); });
    }
}

void Alerts::onFrame() {
    // By the next frame the button handler that closed the panel has returned, so the panel can be
    // destroyed.
    m_retired.clear();
    if (m_overlay == nullptr) {
        if (!m_queue.empty()) {
            present();  // someone cleared the stage under an alert: put it back
        }
        return;
    }
    if (m_queue.empty()) {
        // The overlay is hidden, not removed, so the next alert reuses it. The listener then
        // unregisters itself; present and close start it again.
        m_overlay->isVisible = false;
        m_runtime.removeFrameListener(m_frameListener);
        m_frameListener = 0;
        return;
    }
    Group& stage = m_runtime.stage();
    if (&stage.child(stage.numChildren() - 1) != m_overlay) {
        stage.toFront(*m_overlay);  // stay above whatever was added since
    }
}

// ---- layout -----------------------------------------------------------------

void Alerts::buildPanel(const AlertInfo& info) {
    const AlertsOptions& o = m_options;
    // With the default options this is 270 - 2 * 16 = 238 units for wrapped text.
    const float inner = o.panelWidth - 2 * o.padding;
    const TextStyle titleStyle = style(o.titleSize, true, o.titleColor);
    const TextStyle messageStyle = style(o.messageSize, false, o.messageColor);
    const float titleLine = o.titleSize * 1.3f;
    const float messageLine = o.messageSize * 1.35f;
    const std::vector<std::string> titleLines =
        info.title.empty() ? std::vector<std::string>{} : detail::wrapLines(info.title, titleStyle, inner);
    const std::vector<std::string> messageLines =
        info.message.empty() ? std::vector<std::string>{} : detail::wrapLines(info.message, messageStyle, inner);

    const std::size_t n = info.buttons.size();
    // One or two buttons share a row, 44 units high by default; three are stacked and take 132.
    const float buttonsH = o.buttonHeight * static_cast<float>(n <= 2 ? 1 : n);
    const float gap = titleLines.empty() || messageLines.empty() ? 0.0f : kTitleGap;
    const float titleH = titleLine * static_cast<float>(titleLines.size());
    const float messageFull = messageLine * static_cast<float>(messageLines.size());
    // A message too long for the screen scrolls inside the panel.
    const float messageRoom = std::max(messageLine * 2, o.maxPanelHeight - buttonsH - kTextTop - kTextBottom - titleH - gap);
    const float messageH = std::min(messageFull, messageRoom);
    const float textH = kTextTop + titleH + gap + messageH + kTextBottom;
    const float panelH = textH + buttonsH;

    // The panel's origin is its top left corner, and its children are placed by their centres.
    // That is why half widths and half line heights appear in the coordinates below.
    m_panel = m_overlay->newGroup();
    m_panel->x = (Runtime::kContentWidth - o.panelWidth) / 2;
    m_panel->y = (Runtime::kContentHeight - panelH) / 2;
    Rect* bg = m_panel->newRoundedRect(o.panelWidth / 2, panelH / 2, o.panelWidth, panelH, o.cornerRadius);
    bg->setFillColor(o.panel);

    float y = kTextTop;
    for (const std::string& line : titleLines) {
        m_panel->newText(line, o.panelWidth / 2, y + titleLine / 2, titleStyle);
        y += titleLine;
    }
    y += gap;
    Group* messageHost = m_panel;
    float messageTop = y;
    if (messageFull > messageH) {
        ScrollViewOptions so;
        so.x = o.panelWidth / 2;
        so.y = y + messageH / 2;
        so.width = o.panelWidth;
        so.height = messageH;
        ScrollView* scroll = newScrollView(*m_panel, m_runtime, so);
        // Lines now go into the scrolling content, whose origin is the top of the view, so the
        // running position restarts at 0. The horizontal centre stays the same because the view is
        // as wide as the panel.
        messageHost = &scroll->content();
        messageTop = 0;
    }
    for (const std::string& line : messageLines) {
        messageHost->newText(line, o.panelWidth / 2, messageTop + messageLine / 2, messageStyle);
        messageTop += messageLine;
    }
    addButtons(*m_panel, info, textH);
}

void Alerts::addButtons(Group& panel, const AlertInfo& info, float top) {
    const AlertsOptions& o = m_options;
    const std::size_t n = info.buttons.size();
    const bool sideBySide = n <= 2;
    // The count is at least one, since show supplies a button when none is given. Two buttons on a
    // 270 wide panel get 135 each, centred at 67.5 and 202.5; stacked ones take the full width,
    // one below the other.
    const float cellW = sideBySide ? o.panelWidth / static_cast<float>(n) : o.panelWidth;
    const float cellH = o.buttonHeight;
    const TextStyle labelStyle = style(o.buttonSize, false, o.buttonColor);
    for (std::size_t i = 0; i < n; ++i) {
        const float cx = sideBySide ? cellW * (static_cast<float>(i) + 0.5f) : o.panelWidth / 2;
        const float cy = sideBySide ? top + cellH / 2 : top + cellH * (static_cast<float>(i) + 0.5f);
        const bool bottomRow = sideBySide || i + 1 == n;

        Group* button = panel.newGroup();
        button->name = "alert button " + std::to_string(i + 1);
        button->setPosition(cx, cy);
        // The pressed shade: square at the top, rounded like the panel along its bottom edge.
        Group* shade = button->newGroup();
        shade->alpha = 0;
        // Two shapes make up the shade. With a height of 44 and a radius of 13, the plain
        // rectangle is 31 high and centred at -6.5, so it covers -22 to 9 and squares off the
        // upper corners. The rounded one covers the full cell and shows its corners at the bottom.
        // A radius of 0 makes both the same plain box.
        const float r = bottomRow ? o.cornerRadius : 0.0f;
        shade->newRect(0, -r / 2, cellW, cellH - r)->setFillColor(o.pressed);
        shade->newRoundedRect(0, 0, cellW, cellH, r)->setFillColor(o.pressed);
        button->newText(info.buttons[i], 0, 0, labelStyle);

        const int index = static_cast<int>(i) + 1;
        Input* input = &m_runtime.input();
        button->onTouch = [this, input, button, shade, index](const TouchEvent& e) {
            switch (e.phase) {
                case TouchPhase::Began:
                    // With the focus held, moves and the release still reach this button after the
                    // finger slides off it, so the shade can follow and the press can be
                    // abandoned.
                    input->setFocus(button, e.id);
                    shade->alpha = 1;
                    break;
                case TouchPhase::Moved: shade->alpha = button->hitTest(e.x, e.y) ? 1.0f : 0.0f; break;
                case TouchPhase::Ended:
                case TouchPhase::Cancelled: {
                    input->setFocus(nullptr, e.id);
                    shade->alpha = 0;
                    const bool pressed = e.phase == TouchPhase::Ended && button->hitTest(e.x, e.y);
                    // A panel can be retired in the middle of a press, for instance by the back
                    // key. Its button then hangs under a panel that is no longer m_panel, and
                    // without this test the late release would answer the next alert.
                    if (pressed && !m_queue.empty() && m_panel != nullptr && button->parent() == m_panel) {
                        close(index);
                    }
                    break;
                }
            }
            return true;
        };

        // Stacked buttons each get a line above them; a shared row needs one for the whole width.
        // The lines are added after the button, so they stay visible over the pressed shade.
        if (!sideBySide || i == 0) {
            Rect* line = panel.newRect(o.panelWidth / 2, cy - cellH / 2, o.panelWidth, kHairline);
            line->setFillColor(o.separator);
        }
        if (sideBySide && i > 0) {
            Rect* divider = panel.newRect(cellW * static_cast<float>(i), cy, kHairline, cellH);
            divider->setFillColor(o.separator);
        }
    }
}

}  // namespace eng

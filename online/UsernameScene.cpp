/*
 * Builds the form where a player edits a name and picks an avatar icon, then sends both to the
 * server. The constructor reads the saved name, icon and user id from the record and lays out the
 * field, the icon list and the update button. Tapping an icon changes only the scene's own
 * selection; the record is written once the server has accepted the update. While a request is
 * out, the form gives way to a loading picture, and onAnswer either leaves the scene or brings the
 * form back.
 */
#include "online/UsernameScene.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/input/Button.h"
#include "engine/store/Box.h"
#include "engine/ui/Alerts.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "names/PlayerName.h"
#include "online/ListView.h"
#include "online/Protocol.h"

namespace online {
namespace {

namespace key = app::key;

constexpr int kIconClickChannel = 11;
constexpr int kUpdateClickChannel = 10;
// Centre of the list, not its top: at a height of 240 it spans 132 to 372, between the name field
// and the update button.
constexpr float kListY = 252;
constexpr float kSelectedScale = 1.2f;
constexpr float kOtherScale = 0.9f;
constexpr double kIconTweenMs = 250;
constexpr double kHighlightMs = 150;
// One millisecond longer than the shrink, so the highlight moves only once it is small.
constexpr double kHighlightJumpMs = 151;
constexpr double kOpenScrollMs = 500;
// Three rows of five: a list 240 high shows three rows of 80 without scrolling.
constexpr int kIconsInFirstView = 15;

const eng::Color kStripeA = eng::Color::rgb255(0, 150, 235);
const eng::Color kStripeB = eng::Color::rgb255(0, 118, 196);

/// The icon number the record holds (a number or a text of digits), or 1.
int readIcon(const eng::Box& record) {
    // The range matters: the result later serves as a grid position and, less one, as an index
    // into m_icons.
    return static_cast<int>(record.getWholeIn(key::myURI, 1, kIcons, 1));
}

// Columns spread around the centre line at 160: icon 1 lands at 30, icon 3 at 160, icon 5 at 290,
// and icon 6 starts again at 30.
float iconX(int icon) {
    return 160 + static_cast<float>((icon - 1) % UsernameScene::kIconsPerRow - 2) * UsernameScene::kIconStep;
}
// The division must stay in whole numbers to give the row. Icon 7 is in row 1, so its centre is 80
// * 1.5 = 120.
float iconY(int icon) {
    return UsernameScene::kRowHeight * (static_cast<float>((icon - 1) / UsernameScene::kIconsPerRow) + 0.5f);
}

}  // namespace

std::string UsernameScene::fallbackName(long long userId) { return "Player" + std::to_string(100 + userId); }

float UsernameScene::scrollOffsetFor(int icon) {
    // Icon 16 is the first to need scrolling: its row centre is 280, and 280 - 120 = 160 puts it
    // mid-list.
    if (icon <= kIconsInFirstView) {
        return 0;
    }
    // The list clamps it to its end, so the last row shows whole.
    return iconY(icon) - kListHeight / 2;
}

UsernameScene::UsernameScene(app::AppState& app) : m_app(app), m_call(app) {
    const eng::Box& r = app.record;
    m_soundOn = r.getBool(key::SoundOn).value_or(true);
    m_userId = r.getWholeIn(key::UserID, 0, std::numeric_limits<long long>::max(), 0);
    // Must be set before buildIcons, which places the highlight and scales the icons by it.
    m_selected = readIcon(r);

    eng::Group& v = view();
    app::addBackdrop(v);
    v.newImage("images/titlename.png", 160, 38, 200, 40);

    eng::TextFieldOptions field;
    field.x = 160;
    field.y = 92;
    field.width = 200;
    field.height = 45;
    field.fontSize = 17;
    field.bold = true;
    field.text = r.getText(key::UserName).value_or("");
    field.endOnSubmit = true;  // the return key only closes the keyboard
    m_field = eng::newTextField(v, app.runtime, field);
    m_field->name = "NameField";

    buildIcons();
    m_button = app::addImageButton(app, v, "images/butupdate.png", 160, 425, 160, 50, [this] { update(); });
    m_loading = v.newImage("images/loading.png", 160, kListY, 150, 50);
    m_loading->isVisible = false;
    app::installBack(app, [] {});

    // The offset counts upwards, while the list takes a negative y to move its content up.
    if (const float offset = scrollOffsetFor(m_selected); offset > 0) {
        m_list->scrollToY(-offset, kOpenScrollMs);
    }
}

void UsernameScene::buildIcons() {
    m_list = addVerticalList(view(), m_app.runtime, kListY - kListHeight / 2, kListHeight, 0, std::nullopt);
    m_list->name = "IconList";
    eng::Group& content = m_list->content();
    // Rounds up so that a partly filled last row still gets its stripe; 16 icons would give 20 / 5
    // = 4 rows.
    const int rows = (kIcons + kIconsPerRow - 1) / kIconsPerRow;
    for (int row = 0; row < rows; ++row) {
        eng::Rect* stripe = content.newRect(160, kRowHeight * (static_cast<float>(row) + 0.5f), 320, kRowHeight);
        stripe->setFillColor(row % 2 == 0 ? kStripeA : kStripeB);
    }
    // Added before the icons so that it lies behind them. At 70 wide it leaves a rim around the
    // selected icon, which is 50 * 1.2 = 60.
    m_highlight = content.newImage("images/back2.png", iconX(m_selected), iconY(m_selected), 70, 70);
    m_highlight->name = "IconHighlight";
    for (int icon = 1; icon <= kIcons; ++icon) {
        eng::Image* image = content.newImage(iconImage(icon), iconX(icon), iconY(icon), 50, 50);
        image->xScale = image->yScale = icon == m_selected ? kSelectedScale : kOtherScale;
        eng::ButtonBehaviour b;
        // Half a grid cell rather than half the picture, so the gaps between icons respond too and
        // neighbouring areas meet without overlapping.
        b.halfWidth = kIconStep / 2;
        b.halfHeight = kRowHeight / 2;
        b.onRelease = [this, icon] { chooseIcon(icon); };
        eng::makeButton(*image, m_app.runtime.input(), std::move(b));
        m_icons[static_cast<std::size_t>(icon - 1)] = image;
    }
}

void UsernameScene::chooseIcon(int icon) {
    if (m_soundOn) {
        app::playButtonSound(m_app, kIconClickChannel);
    }
    eng::Tweens& tweens = m_app.runtime.tweens();
    for (int i = 1; i <= kIcons; ++i) {
        eng::Image& image = *m_icons[static_cast<std::size_t>(i - 1)];
        // Ends a scaling still running from an earlier tap, which would otherwise compete with the
        // new one.
        tweens.cancelAll(image);
        eng::TweenParams p;
        p.timeMs = kIconTweenMs;
        p.easing = eng::Easing::InOutBack;
        p.xScale = p.yScale = i == icon ? kSelectedScale : kOtherScale;
        tweens.to(image, std::move(p));
    }
    // Compares with the previous choice, so m_selected may change only after this block. Tapping
    // the current icon again leaves the highlight alone.
    if (icon != m_selected) {
        // The highlight shrinks away, then reappears behind the new icon.
        tweens.cancelAll(*m_highlight);
        eng::TweenParams shrink;
        shrink.timeMs = kHighlightMs;
        shrink.xScale = shrink.yScale = 0.1f;
        tweens.to(*m_highlight, std::move(shrink));
        m_call.after(kHighlightJumpMs, [this, icon] {
            m_highlight->setPosition(iconX(icon), iconY(icon));
            eng::TweenParams grow;
            grow.timeMs = kHighlightMs;
            grow.xScale = grow.yScale = 1;
            m_app.runtime.tweens().to(*m_highlight, std::move(grow));
        });
    }
    m_selected = icon;
}

void UsernameScene::update() {
    if (m_sending) {
        return;
    }
    m_field->endEditing();
    const std::string name = cleanName(m_field->text());
    // A name of exactly kMaxChars passes, and so does an empty one. The check comes before
    // m_sending is set, so the player can correct the name and press again.
    if (const std::size_t letters = names::length(name); letters > names::kMaxChars) {
        // The server would refuse it: say why here, and let the player shorten it.
        m_app.alerts.show("Username Too Long",
                          "A Username has at most " + std::to_string(names::kMaxChars) +
                              " letters; this one has " + std::to_string(letters) + ".",
                          {"OK"});
        return;
    }
    m_sending = true;
    showForm(false);
    // The handler keeps its own copy of the name, so what gets stored is what was sent. The record
    // still holds the old name at this point.
    m_call.send(updateUserName(playerFromRecord(m_app.record), name, m_selected),
                [this, name](bool failed, const std::string& answer) { onAnswer(failed, answer, name); });
    if (m_soundOn) {
        app::playButtonSound(m_app, kUpdateClickChannel);
    }
}

void UsernameScene::onAnswer(bool failed, const std::string& answer, const std::string& sentName) {
    if (failed || answer == "2") {
        m_call.failTo(app::scene::updatename, failed ? "name update failed" : "the server could not change the name");
        return;
    }
    if (answer == "0") {
        m_field->setText(sentName);
        eng::Box& r = m_app.record;
        // An empty name is stored as the fallback, so the record never receives a blank one here.
        r.set(key::UserName, sentName.empty() ? fallbackName(m_userId) : sentName);
        r.set(key::myURI, m_selected);
        // A failed save is only logged: the server has already taken the name, and the record in
        // memory holds the new values.
        if (!r.save()) {
            eng::log("RACE", "the new name was not saved");
        }
        m_app.backFunc = nullptr;
        m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
        return;
    }
    // Any other answer: someone else holds the name. Offer one nobody can hold.
    m_app.alerts.show("Username Taken", "The Username has already been used, please select a different Username.",
                      {"OK"});
    m_field->setText(fallbackName(m_userId));
    showForm(true);
    // Only this outcome stays on the form, so only here is the button armed again.
    m_sending = false;
}

// Form and loading picture are always opposites. The icons and highlight are inside the list and
// need no switching of their own.
void UsernameScene::showForm(bool shown) {
    m_field->isVisible = shown;
    m_list->isVisible = shown;
    m_button->isVisible = shown;
    m_loading->isVisible = !shown;
}

}  // namespace online

/*
 * Requests a list of games in the constructor and fills the grid as icons become ready. The path
 * runs from onList(), which splits the answer, through addRecord(), which checks one record and
 * finds or downloads its icon, to showIcon(), which measures the file and places it in the next
 * free cell. m_inFlight holds request ids so that leaving can cancel them, and m_alive, shared
 * with the request callbacks, tells a late one that the scene is gone. close() returns to the menu
 * after a short delay.
 */
#include "menus/MoreScene.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/Adverts.h"
#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Split.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/net/Http.h"
#include "engine/store/Box.h"
#include "engine/ui/OpenAddress.h"
#include "engine/ui/ScrollView.h"
#include "menus/PngSize.h"

namespace menus {
namespace {

constexpr std::string_view kRecordSeparator = "<SPLAT>";
constexpr std::string_view kFieldSeparator = "<SPLIT>";
constexpr float kListTop = 50;
constexpr float kFirstInside = 300;
constexpr std::array<float, 3> kColumnX{60, 160, 260};
constexpr float kFirstRowY = 65;
constexpr float kRowHeight = 120;
constexpr float kIconScale = 0.5f;
/// Pictures bigger than this are drawn smaller, so one icon never covers its neighbours.
constexpr float kLargestIcon = 180;
constexpr double kEntranceMs = 500;
constexpr double kCachedEntranceDelayMs = 500;
constexpr double kCloseAcceptedAfterMs = 500;
constexpr double kCloseDelayMs = 100;

app::AdvertSettings settingsOf(const app::AppState& app) {
    return app.adverts ? app.adverts->settings : app::AdvertSettings::fromBuild(app.serverUrl);
}

}  // namespace

MoreScene::MoreScene(app::AppState& app) : m_app(app), m_builtMs(app.runtime.nowMs()) {
    app::HideAds(app);
    eng::Group& v = view();
    eng::Rect* black = v.newRect(160, 240, 384, 720);
    black->setFillColor(0, 0, 0);

    eng::ScrollViewOptions o;
    o.x = 160;
    o.width = 320;
    // With a content height of 480 the list is 430 high, and its centre lies at 50 + 215 = 265.
    o.height = eng::Runtime::kContentHeight - kListTop;
    o.y = kListTop + o.height / 2;
    o.scrollHeight = kFirstInside;
    o.backgroundColor = eng::Color::rgb255(26, 26, 26);
    m_list = eng::newScrollView(v, app.runtime, o);
    m_list->name = "moreList";
    m_loading = m_list->content().newImage("images/loadingsmall.png", 160, kFirstInside / 2, 50, 20);

    v.newImage("images/titlemore.png", 127, 25, 250, 50);
    m_close = app::addImageButton(app, v, "images/butclose.png", 293, 25, 50, 50, [this] {
        // Only the button waits for these 500 ms; the back handler below closes at once.
        if (m_app.runtime.nowMs() - m_builtMs >= kCloseAcceptedAfterMs) {
            close();
        }
    });

    // The error text, white on a dark embossed edge.
    m_error = v.newGroup();
    eng::TextStyle style;
    style.fontSize = 17;
    style.bold = true;
    style.wrapWidth = 280;
    style.color = {0.3f, 0.3f, 0.3f, 1};
    m_error->newText(kErrorText, 161, 241, style);
    style.color = {1, 1, 1, 1};
    m_error->newText(kErrorText, 160, 240, style);
    m_error->isVisible = false;
    m_error->name = "moreError";

    eng::HttpRequest get;
    get.url = settingsOf(app).houseAdUrl +
              (app.IsAndroid ? "android.asp?SHOWTYPE=2" : "android.asp?OS=IOS&SHOWTYPE=2");
    // The callback owns a share of m_alive, which therefore outlives the scene and can be read
    // before this is touched.
    m_inFlight.push_back(app.http.request(std::move(get), [this, alive = m_alive](const eng::HttpResponse& r) {
        if (*alive) {
            onList(r);
        }
    }));
    app::installBack(app, [this] { close(); });
}

MoreScene::~MoreScene() {
    *m_alive = false;
    cancelDownloads();
    // The close timer's callback uses this scene, so it must not fire afterwards.
    m_app.runtime.timers().cancel(m_closeTimer);
}

void MoreScene::onList(const eng::HttpResponse& r) {
    if (r.isError || r.status >= 400) {
        showError();
        return;
    }
    const std::vector<std::string> records = eng::split(r.body, kRecordSeparator);
    // An answer without any separator gives one piece and counts as a failure; one with two
    // separators gives three pieces and two records.
    if (records.size() < 2) {
        showError();
        return;
    }
    // The piece after the last separator is not a record.
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        addRecord(records[i]);
    }
}

void MoreScene::addRecord(const std::string& record) {
    const std::vector<std::string> fields = eng::split(record, kFieldSeparator);
    // Field 0 is the picture's address; the store id is field 2 on Android and field 3 elsewhere,
    // so a record needs at least three or four fields.
    const std::size_t idField = m_app.IsAndroid ? 2 : 3;
    if (fields.size() <= idField || fields[0].empty()) {
        eng::log("More games: a record without a picture or store id is left out");
        return;
    }
    const std::string& storeId = fields[idField];
    // The id names a file and goes into a store address: only plain app ids pass.
    if (!app::isStoreId(storeId)) {
        eng::log("More games: store id refused: " + storeId.substr(0, 80));
        return;
    }
    const std::string file = storeId + ".png";
    // A stored icon is used without asking the server again; showIcon() still checks that it is a
    // picture.
    if (m_app.files.exists(file, eng::Dir::Temporary)) {
        showIcon(storeId, file, kCachedEntranceDelayMs);
        return;
    }
    const auto path = m_app.files.path(file, eng::Dir::Temporary);
    if (!path) {
        return;
    }
    eng::HttpRequest get;
    get.url = fields[0];
    const eng::RequestId id = m_app.http.download(
        std::move(get), *path, [this, alive = m_alive, storeId, file](const eng::HttpResponse& d) {
            if (!*alive) {
                return;
            }
            // Drops the finished download, so that cancelDownloads() does not cancel its id later.
            std::erase(m_inFlight, d.id);
            if (d.isError || d.status >= 400) {
                eng::log("More games: icon download failed: " + (d.isError ? d.errorText : std::to_string(d.status)));
                // An error page kept under the icon's name would stand in for the icon on every later visit.
                (void)m_app.files.remove(file, eng::Dir::Temporary);
                return;
            }
            showIcon(storeId, file, 0);
        });
    m_inFlight.push_back(id);
}

void MoreScene::showIcon(const std::string& storeId, const std::string& file, double entranceDelayMs) {
    const auto path = m_app.files.path(file, eng::Dir::Temporary);
    // A download can succeed and still not be a PNG. Without a readable size the file is removed,
    // so the next visit downloads it again rather than meeting the same bad file.
    const std::optional<PixelSize> size = path ? pngSize(*path) : std::nullopt;
    if (!size) {
        eng::log("More games: not a picture: " + file);
        (void)m_app.files.remove(file, eng::Dir::Temporary);
        return;
    }
    // Shrinks but never enlarges: 360 × 200 gives a fit of 0.5 and a 180 × 100 image, which the
    // entrance then brings to kIconScale, 90 × 50 on screen.
    const float fit = std::min(1.0f, kLargestIcon / static_cast<float>(std::max(size->width, size->height)));
    // Cells are handed out as icons become ready, so the order can differ from the list's. The
    // fourth icon lands in column 0, row 1, at x 60 and y 65 + 120 = 185.
    const float x = kColumnX[static_cast<std::size_t>(m_column)];
    const float y = kFirstRowY + kRowHeight * static_cast<float>(m_row);
    // The icon lives in the temporary directory, not among the game's assets.
    eng::Image* icon = m_list->content().create<eng::Image>(file, static_cast<float>(size->width) * fit,
                                                            static_cast<float>(size->height) * fit,
                                                            eng::BaseDir::Temporary);
    icon->setPosition(x, y);
    icon->xScale = icon->yScale = 0.01f;
    icon->alpha = 0;
    icon->name = "moreIcon:" + storeId;
    icon->onTap = [this, storeId](const eng::TapEvent&) {
        const app::AdvertSettings s = settingsOf(m_app);
        const std::string page = (m_app.IsAndroid ? s.storePagePrefix : s.otherStorePagePrefix) + storeId;
        (void)eng::openAddress(page, m_app.runtime.config().headless);
        return true;
    };
    m_icons.push_back(icon);
    m_loading->isVisible = false;

    eng::TweenParams in;
    in.timeMs = kEntranceMs;
    in.delayMs = entranceDelayMs;
    in.easing = eng::Easing::OutBack;
    in.alpha = 1;
    in.xScale = in.yScale = kIconScale;
    m_app.runtime.tweens().to(*icon, in);

    if (++m_column == static_cast<int>(kColumnX.size())) {
        m_column = 0;
        ++m_row;
        m_list->setScrollHeight(kFirstRowY + kRowHeight * static_cast<float>(m_row));
    }
}

void MoreScene::showError() {
    m_error->isVisible = true;
    m_list->y += 2 * eng::Runtime::kContentHeight;  // off the screen
}

// Called by close() and again by the destructor; the cleared list leaves the second call nothing
// to do.
void MoreScene::cancelDownloads() {
    for (const eng::RequestId id : m_inFlight) {
        (void)m_app.http.cancel(id);
    }
    m_inFlight.clear();
}

// m_closing lets the button and the back handler start this only once. Downloads are cancelled
// before the icons are hidden, so that a late one does not add a visible icon, and the timer then
// shows the banner again unless the record turns adverts off.
void MoreScene::close() {
    if (m_closing) {
        return;
    }
    m_closing = true;
    cancelDownloads();
    m_close->isVisible = false;
    for (eng::Image* icon : m_icons) {
        icon->isVisible = false;
    }
    m_loading->isVisible = true;
    m_closeTimer = m_app.runtime.timers().performWithDelay(kCloseDelayMs, [this] {
        if (m_app.record.getBool(app::key::ShowAds).value_or(true)) {
            app::showAd(m_app, "banner");
        }
        // The handler installed by the constructor points at this scene and must not be called
        // after the change.
        m_app.backFunc = nullptr;
        m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
    });
}

}  // namespace menus

/*
 * Builds the menu screen from the player record, then runs on button callbacks, a back handler and
 * a per-frame listener. m_driveOffPressed blocks a second Play and the opening of panels,
 * m_started lets onFrame() push the cars once the ground has slid down, and m_leaving makes the
 * first departure final. Changes to another scene go through leaveTo(), which first stops the race
 * timer, the frame listener and the exit question, since their callbacks hold a pointer to this
 * scene.
 */
#include "menus/MenuScene.h"

#include <cmath>
#include <utility>

#include "app/Adverts.h"
#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "app/scenes/GameModeScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/input/Button.h"
#include "engine/physics/Physics.h"
#include "engine/store/Box.h"
#include "engine/ui/Alerts.h"
#include "levels/LevelNames.h"
#include "menus/CarCollection.h"
#include "menus/GiftSlot.h"
#include "menus/MenuHeader.h"
#include "menus/MenuLayout.h"
#include "menus/NitroPanel.h"
#include "menus/SettingsPanel.h"
#include "menus/TopLine.h"

namespace menus {
namespace {

namespace key = app::key;

// Sound channels of the menu.
constexpr int kMusicChannel = 2;
constexpr int kClickChannel = 10;
constexpr int kEngineChannel = 11;
constexpr int kMusicFadeInMs = 2000;
constexpr int kMusicFadeOutMs = 1000;

// Drive-off.
constexpr double kSlideMs = 500;
// Counted from the end of the slide, so the race opens 500 + 4000 = 4500 ms after Play is pressed.
constexpr double kRaceAfterSlideMs = 4000;
constexpr float kOwnForce = 60;
constexpr float kOpponentForce = 80;
constexpr float kOwnTurnLimitDeg = 210;
constexpr float kOpponentTurnLimitDeg = 30;
// Degrees per frame, added on each driven frame. Past the limit the drop applies as well, so the
// rate then changes by 0.05 - 0.3 = -0.25 a frame.
constexpr float kTurnRateGrowth = 0.05f;
constexpr float kTurnRateDrop = 0.3f;
// m_frameCounter starts at 1 and is raised before the test, so the opponent gets its first push on
// the 90th frame of the drive-off, 89 frames after the player's car.
constexpr int kOpponentStartsAfterFrames = 90;

constexpr float kGridHalfBox = 30;

}  // namespace

MenuScene::MenuScene(app::AppState& app) : m_app(app) {
    eng::Box& record = app.record;
    // 1.
    app.AllowMyCoins = false;
    m_soundOn = record.getBool(key::SoundOn).value_or(true);
    if (record.getBool(key::ShowAds).value_or(true)) {
        app::showAd(app, "banner");
    }
    const bool nitroMode = app::readGameMode(record).empty();
    const int coins = layout::clampedNumber(record, key::Coins, 0, 1'000'000'000);
    const int nitro = layout::clampedNumber(record, key::Nos, 0, 5);

    // 2. The world for the two cars, then the layers back to front.
    app.physics.start();
    app.physics.setGravity(0, 0);
    eng::Group& v = view();
    app::addBackdrop(v);
    m_top = v.newGroup();
    m_header = v.newGroup();
    m_cars = v.newGroup();
    m_ground = v.newGroup();
    eng::Group* panels = v.newGroup();

    // The callback uses both panels, which are created further down, so it must not run before the
    // constructor is through.
    m_topLine = std::make_unique<TopLine>(app, *m_top, nitroMode, coins, nitro, [this] { openNitro(); });
    startMusic();
    buildHeader(*m_header, record, app.files, app.gameServices);
    buildCars();

    // 3.
    m_ownedCars = cars::ownedCount(record);

    // 4.
    buildGround();
    MenuHost& host = *this;
    m_settings = std::make_unique<SettingsPanel>(host, *panels);
    m_nitroPanel = std::make_unique<NitroPanel>(host, *panels);

    // 5.
    m_frameListener = app.runtime.addFrameListener([this](const eng::FrameEvent&) { onFrame(); });
    app::installBack(app, [this] { onBack(); });

    // The race's two largest pictures decode while the menu shows, so the
    // race does not stop for a fifth of a second to decode them as it opens.
    const int world = layout::clampedNumber(record, key::World, 1, levels::kWorldCount);
    // Held to 1..count, so a missing or unreadable value falls back to 1 and the picture paths are
    // built from numbers in range.
    const int track = layout::clampedNumber(record, key::Track, 1, levels::kTrackCount);
    app.runtime.prefetchImage(levels::trackPicturePath(world, track));
    app.runtime.prefetchImage(levels::objectSheetPath(world));
}

MenuScene::~MenuScene() { stopAll(); }

void MenuScene::startMusic() {
    if (!m_soundOn || m_app.audio.isPlaying(kMusicChannel)) {
        return;  // already playing from an earlier visit: it goes on
    }
    m_app.audio.setVolume(kMusicChannel, 1);  // a fade-out left it at 0
    eng::PlayOptions options;
    options.loops = -1;
    options.fadeInMs = kMusicFadeInMs;
    (void)m_app.audio.play(m_app.sounds.music.sound, kMusicChannel, options);
}

// Gives both car pictures a dynamic body. The fixture is a sensor, so the cars pass through each
// other instead of colliding, and the bodies serve only to carry force and angle for driveCar().
void MenuScene::buildCars() {
    eng::BodyDef def;
    def.type = eng::BodyType::Dynamic;
    eng::FixtureDef fixture;
    fixture.density = 1;
    fixture.friction = 0;
    fixture.bounce = 0;
    fixture.isSensor = true;
    def.fixtures.push_back(fixture);

    const eng::Box& r = m_app.record;
    m_ownCar = m_cars->newImage(carImage(recordText(r, key::Car)), layout::kOwnCarX, layout::kCarsY, 70, 70);
    m_ownCar->rotation = 90;  // pointing right, towards the opponent
    m_opponentCar =
        m_cars->newImage(carImage(recordText(r, key::OpCar)), layout::kOpponentCarX, layout::kCarsY, 70, 70);
    m_opponentCar->rotation = -90;
    m_ownCar->name = "ownCar";
    m_opponentCar->name = "opponentCar";
    // The || stops at the first failure, so the opponent gets no body when the player's car has
    // none. driveCar() skips a car without a body, and the race still starts because its timer
    // does not depend on the cars.
    if (m_app.physics.addBody(*m_ownCar, def) == nullptr || m_app.physics.addBody(*m_opponentCar, def) == nullptr) {
        eng::log("Menu: the cars have no bodies; the drive-off will not move them");
    }
}

void MenuScene::buildGround() {
    eng::Group& g = *m_ground;
    // The ground's top edge is the group's y, so the drive-off slides it by moving the group.
    g.y = layout::kGroundTop;
    eng::Rect* ground = g.newRect(160, 200, 326, 400);
    ground->setFillColor(eng::Color::rgb255(0, 255, 100));
    ground->setStrokeColor(1, 1, 1);
    ground->strokeWidth = 2;
    ground->name = "ground";

    app::addImageButton(m_app, g, "images/butplay.png", 160, 0, 160, 50, [this] { onPlay(); }, 80, 30);

    // Layout rows are screen positions while the buttons live in the ground group, so the group's
    // y comes off: 322 - 255 = 67 and 396 - 255 = 141.
    const float row1 = layout::kGridRow1 - layout::kGroundTop;
    const float row2 = layout::kGridRow2 - layout::kGroundTop;
    const auto gridButton = [&](const char* image, float x, float y, std::function<void()> onPress) {
        return app::addImageButton(m_app, g, image, x, y, 70, 70, std::move(onPress), kGridHalfBox, kGridHalfBox);
    };
    // Returns a press handler that clicks and leaves. It keeps the bare pointer, so pass only
    // names that live as long as the button.
    const auto goTo = [this](const char* scene) {
        return [this, scene] {
            click();
            leaveTo(scene);
        };
    };

    // The car button carries a small picture of the current car, which
    // shrinks and moves with it while held.
    eng::Group* carButton = g.newGroup();
    carButton->setPosition(layout::kGridLeft, row1);
    carButton->newImage("images/butcar.png", 0, 0, 70, 70);
    eng::Image* carOnButton = carButton->newImage(carImage(recordText(m_app.record, key::Car)), 0, -6, 35, 35);
    carOnButton->rotation = 90;
    eng::ButtonBehaviour carPress;
    carPress.halfWidth = carPress.halfHeight = kGridHalfBox;
    carPress.onRelease = goTo(app::scene::selectcar);
    eng::makeButton(*carButton, m_app.runtime.input(), std::move(carPress));
    carButton->name = "carButton";

    gridButton("images/buttrack.png", layout::kGridMiddle, row1, goTo(app::scene::selecttrack));
    gridButton("images/butleader.png", layout::kGridRight, row1, goTo(app::scene::leader));
    gridButton("images/butsettings.png", layout::kGridLeft, row2, [this] {
        click();
        openSettings();
    });

    GiftSlot::Place place{layout::kGridMiddle, layout::kGridRight, row2, layout::kCountdownY - layout::kGroundTop};
    MenuHost& host = *this;
    m_slot = std::make_unique<GiftSlot>(host, g, place, m_ownedCars);
}

void MenuScene::click() {
    if (m_soundOn) {
        app::playButtonSound(m_app, kClickChannel);
    }
}

// ---- Panels -------------------------------------------------------------------

void MenuScene::showMain(bool shown) {
    m_ground->isVisible = shown;
    m_header->isVisible = shown;
    m_cars->isVisible = shown;
}

// No panel opens over another one, and none once Play is pressed, because showMain(false) would
// hide the cars in mid drive-off.
void MenuScene::openSettings() {
    if (m_driveOffPressed || m_leaving || m_nitroPanel->isOpen()) {
        return;
    }
    showMain(false);
    m_settings->open();
}

void MenuScene::openNitro() {
    if (m_driveOffPressed || m_leaving || m_settings->isOpen() || m_nitroPanel->isOpen()) {
        return;
    }
    click();
    showMain(false);
    m_nitroPanel->open();
}

void MenuScene::closePanel() {
    click();
    m_settings->close();
    m_nitroPanel->close();
    showMain(true);
}

void MenuScene::coinsChanged() { m_slot->coinsChanged(); }

void MenuScene::onBack() {
    if (m_leaving) {
        return;
    }
    if (m_settings->isOpen() || m_nitroPanel->isOpen()) {
        closePanel();
        return;
    }
    if (m_alert != 0) {
        return;  // one exit question at a time
    }
    m_alert = m_app.alerts.show("Exit Game?", "Exit Game?", {"OK", "Cancel"}, [this](int button) {
        // Cleared for every answer, so the question can be asked again after a cancel and
        // stopAll() does not cancel an alert already answered.
        m_alert = 0;
        if (button == 1) {
            m_app.runtime.quit();
        }
    });
}

// ---- Play: the drive-off ----------------------------------------------------------

void MenuScene::onPlay() {
    if (m_driveOffPressed || m_leaving) {
        return;
    }
    m_driveOffPressed = true;
    click();
    eng::Tweens& tweens = m_app.runtime.tweens();
    eng::TweenParams slide;
    slide.timeMs = kSlideMs;
    // InBack first moves a little the wrong way, so the ground rises slightly before it drops the
    // 145 units from 255 to 400.
    slide.easing = eng::Easing::InBack;
    slide.y = layout::kGroundTopAfterDriveOff;
    slide.onComplete = [this] {
        m_started = true;
        if (m_soundOn) {
            m_app.audio.fadeOut(kMusicChannel, kMusicFadeOutMs);
            app::playSound(m_app, m_app.sounds.enginemenu, kEngineChannel);
        }
        // The id is kept so that stopAll() can cancel the race when the player leaves by another
        // button first.
        m_raceTimer = m_app.runtime.timers().performWithDelay(kRaceAfterSlideMs,
                                                              [this] { leaveTo(app::scene::game); });
    };
    tweens.to(*m_ground, std::move(slide));
    for (eng::Group* fading : {m_header, m_top}) {
        eng::TweenParams fade;
        fade.timeMs = kSlideMs;
        fade.alpha = 0;
        tweens.to(*fading, std::move(fade));
    }
}

void MenuScene::onFrame() {
    m_slot->onFrame();
    if (!m_started) {
        return;
    }
    driveCar(*m_ownCar, kOwnForce, m_ownTurnRate, kOwnTurnLimitDeg);
    ++m_frameCounter;
    if (m_frameCounter > kOpponentStartsAfterFrames) {
        driveCar(*m_opponentCar, kOpponentForce, m_opponentTurnRate, kOpponentTurnLimitDeg);
    }
}

// Pushes along the heading, then sets the angle directly; the force acts at the body's own
// position so that it adds no spin. The player's car starts at angle 90, which is heading 0: the
// first push goes straight right, the rate rises from 0.1 to 0.15 and the angle becomes 90.15. The
// rate keeps growing until the limit, then falls and can turn negative. Both limits lie 120
// degrees past the starting angles (90 to 210, -90 to 30).
void MenuScene::driveCar(eng::Image& car, float force, float& turnRate, float limitDeg) {
    eng::Body* body = m_app.physics.bodyOf(car);
    if (body == nullptr) {
        return;
    }
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    const float heading = (body->angle() - 90) * kDegToRad;  // a car picture points up at rotation 0
    const eng::Vec2 at = body->position();
    body->applyForce(force * std::cos(heading), force * std::sin(heading), at.x, at.y);
    turnRate += kTurnRateGrowth;
    if (body->angle() >= limitDeg) {
        turnRate -= kTurnRateDrop;
    }
    body->setAngle(body->angle() + turnRate);
}

// ---- Leaving -------------------------------------------------------------------------

void MenuScene::stopAll() {
    if (m_frameListener != 0) {
        m_app.runtime.removeFrameListener(m_frameListener);
        m_frameListener = 0;
    }
    m_app.runtime.timers().cancel(m_raceTimer);
    if (m_slot) {
        m_slot->stop();
    }
    if (m_alert != 0) {
        m_app.alerts.cancel(m_alert);  // its answer must not reach a menu that is gone
    }
}

// The first call wins. A grid button tapped while the cars drive leaves at once, and stopAll()
// drops the pending race timer, so the game scene does not open after the chosen one.
void MenuScene::leaveTo(const std::string& scene) {
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    stopAll();
    // The next scene installs its own back handler; until then none may reach this one.
    m_app.backFunc = nullptr;
    m_app.runtime.scenes().gotoScene(scene, eng::SceneEffect::Crossfade);
}

}  // namespace menus

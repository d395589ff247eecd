/*
 * Builds a whole race in the constructor, then runs it from engine callbacks, chiefly one per
 * frame and one per collision. The build order is fixed because later steps read what earlier ones
 * left: the record picks the track, the track gives the start grid, and the grid places the cars,
 * the lights and the camera. Once the race has started, onFrame calls the driving, progress, ghost
 * and recording helpers in a numbered order around the shared m_state, while onCollision routes
 * contacts to them by body name. Delayed work goes through the scene's own timer slots, so the
 * destructor can cancel whatever is still pending.
 */
#include "race/RaceScene.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/Adverts.h"
#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/physics/CollisionFilterBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/services/Vibration.h"
#include "engine/store/Box.h"
#include "levels/LevelNames.h"
#include "levels/ObjectSheet.h"
#include "levels/Outline.h"
#include "levels/Sea.h"
#include "levels/TrackFrame.h"
#include "levels/WorldTheme.h"
#include "race/Driving.h"
#include "race/Progress.h"

#include "race/Ghost.h"
#include "race/Pause.h"
#include "race/RecordedRun.h"
#include "race/Results.h"

namespace race {

namespace {

constexpr float kBuildZoom = 0.65f;
// Half the distance between the two grid slots, measured across the heading, so the slots stand 60
// apart.
constexpr float kGridHalfGap = 30;
constexpr float kStartLineAhead = 50;
constexpr float kLightsAhead = 170;
constexpr float kMarkerRadius = 60;
// Wider than the marker radius: a car counts as touching a checkpoint up to 150 units from the
// point that it is steered towards.
constexpr float kSensorRadius = 150;
constexpr float kTouchAreaY = 360;  // below the top
// Added to an x position to park an object while keeping it alive. A float of this size moves in
// steps of 0.5, so a parked position holds no finer detail than that.
constexpr float kOutOfSight = 5'000'000;
constexpr int kEngineChannel = 1;

// Copies the level module's sheet description field by field into the engine's own type. Both
// types have to be kept in step by hand: a field added to one reaches the other only through a
// line here.
eng::SheetOptions sheetOptionsOf(const levels::SheetOptions& from) {
    eng::SheetOptions to;
    to.sheetContentWidth = from.sheetContentWidth;
    to.sheetContentHeight = from.sheetContentHeight;
    to.frames.reserve(from.frames.size());
    for (const levels::SheetFrame& f : from.frames) {
        eng::SheetFrame frame;
        frame.x = f.x;
        frame.y = f.y;
        frame.width = f.width;
        frame.height = f.height;
        // Only a frame with source data is marked as trimmed; the others keep the engine's
        // defaults for the source fields.
        if (f.source) {
            frame.trimmed = true;
            frame.sourceX = f.source->sourceX;
            frame.sourceY = f.source->sourceY;
            frame.sourceWidth = f.source->sourceWidth;
            frame.sourceHeight = f.source->sourceHeight;
        }
        to.frames.push_back(frame);
    }
    return to;
}

eng::Color colorOf(levels::Rgb c) { return eng::Color::rgb255(c.r, c.g, c.b); }

/// A number kept as a number or as a text of digits.
std::optional<int> wholeNumber(const eng::Box& record, std::string_view key) {
    const std::optional<eng::Value> v = record.get(key);
    if (!v) {
        return std::nullopt;
    }
    if (auto n = v->asNumber()) {
        // Rounds to the nearest whole number, with halves away from zero: 2.5 gives 3 and -2.5
        // gives -3.
        return static_cast<int>(std::lround(*n));
    }
    if (auto t = v->asText()) {
        char* end = nullptr;
        const long n = std::strtol(t->c_str(), &end, 10);
        // Accepts the text only if strtol read something and stopped at its very end: "12" gives
        // 12, while "12a" and a text without digits give no value, so the caller's default
        // applies.
        if (end != t->c_str() && *end == '\0') {
            return static_cast<int>(n);
        }
    }
    return std::nullopt;
}

std::string carPicture(int car) { return "images/car" + std::to_string(car) + ".png"; }

eng::TextStyle hudStyle(float size) {
    eng::TextStyle s;
    s.fontSize = size;
    s.bold = true;
    s.color = {1, 1, 1, 1};
    return s;
}

/// The timer and the counts change often: drawn from cached glyphs, not a texture per value.
eng::TextStyle liveHudStyle(float size) {
    eng::TextStyle s = hudStyle(size);
    s.changesOften = true;
    return s;
}

}  // namespace

// Lays out the grid around the track's car position. A heading of 90 points towards larger x;
// every other value is treated as 0, which points towards smaller y. For a car at (500, 400) with
// heading 90 the slots are (500, 370) and (500, 430), the start line is at (550, 400) and the
// lights at (670, 400). With heading 0 they are (470, 400), (530, 400), (500, 350) and (500, 230).
StartGrid StartGrid::of(int carX, int carY, int carR) {
    StartGrid g;
    g.heading = carR == 90 ? 90 : 0;
    const auto x = static_cast<float>(carX);
    const auto y = static_cast<float>(carY);
    if (g.heading == 90) {
        g.slot1 = {x, y - kGridHalfGap};
        g.slot2 = {x, y + kGridHalfGap};
        g.startLine = {x + kStartLineAhead, y};
        g.startLineRotation = 0;
        g.lights = {x + kLightsAhead, y};
        g.lightsRotation = 90;
    } else {
        g.slot1 = {x - kGridHalfGap, y};
        g.slot2 = {x + kGridHalfGap, y};
        g.startLine = {x, y - kStartLineAhead};
        g.startLineRotation = 90;
        g.lights = {x, y - kLightsAhead};
        g.lightsRotation = 0;
    }
    return g;
}

// ---- build -------------------------------------------------------------------------

RaceScene::RaceScene(app::AppState& app) : m_app(app) {
    // Both helpers are made before the layers, the record values and the track exist, so their
    // constructors can keep the scene reference but cannot draw into its layers or read the track.
    m_driving = std::make_unique<Driving>(*this);
    m_progress = std::make_unique<Progress>(*this);

    // 1. Layers, then what the record says.
    eng::Group& root = view();
    // The groups are made from back to front: the zoomed world, the HUD, the rows, the touch area,
    // and the overlay with results, banner, buttons and pause panel. Moving one of these lines
    // changes what covers what.
    m_zoom = root.newGroup();
    m_zoom->xScale = kBuildZoom;
    m_zoom->yScale = kBuildZoom;
    // The offset keeps the point (160, 240) in place while the layer is scaled: 0.35 * 160 = 56,
    // and 56 + 0.65 * 160 = 160 again. The same holds for y with 84 + 156 = 240.
    m_zoom->x = (1 - kBuildZoom) * 160;
    m_zoom->y = (1 - kBuildZoom) * 240;
    m_world = m_zoom->newGroup();
    m_hudLayer = root.newGroup();
    m_rows = root.newGroup();
    buildTouchArea();
    m_overlay = root.newGroup();
    m_resultsLayer = m_overlay->newGroup();
    m_finalLap = m_overlay->newImage("images/finallap.png", 160, 80, 150, 50);
    m_finalLap->alpha = 0;
    m_app.runtime.preloadImage("images/finallap.png");  // shown mid-race
    m_finalLap->xScale = 0.01f;
    m_finalLap->yScale = 0.01f;
    m_buttonsLayer = m_overlay->newGroup();
    m_pauseLayer = m_overlay->newGroup();
    // Has to come before the adverts and the world, which use the showAds, world and track values
    // it stores.
    readRecord();

    // 2. Adverts: none over the race, an interstitial before one race in four.
    app::HideAds(m_app);
    // The random number is drawn only when adverts are on, because the left side of the condition
    // is tested first.
    if (m_state.showAds && m_app.runtime.random().upTo(4) == 1) {
        app::showAd(m_app, "interstitial");
    }

    // 3. Physics, sounds, collision categories.
    startPhysics();

    // 4. The world.
    buildWorld();

    // 5. The opponent run.
    const std::string raceText = readOpponentRun();

    // 6 to 8. Start line, pools, both cars and their bodies, lights, sparks, camera.
    buildCars();

    // 9.
    m_results = std::make_unique<Results>(*this);
    m_driving->buildSmallPuffs();
    // The puffs were added to the world after the car, so the player's picture is raised above
    // them again.
    m_world->toFront(*m_player.picture);

    // 10.
    m_recorder = std::make_unique<RunRecorder>(m_state);
    // The text is empty when the opponent's run could not be read, so GhostCar has to cope with
    // having no run.
    m_ghostCar = std::make_unique<GhostCar>(*this, raceText);
    buildHud();

    // 11.
    m_touchArea->onTouch = [this](const eng::TouchEvent& e) { return m_driving->onTouch(e); };
    installHandlers();
    // Kept apart from installHandlers, so removeHandlers stops the race steps and the collisions
    // but leaves the effects running. The destructor removes this listener.
    m_effectsListener = m_app.runtime.addFrameListener(
        [this](const eng::FrameEvent& e) { m_driving->updateEffects(e.timeMs); });
    m_results->buildButtons();
    m_pause = std::make_unique<PausePanel>(*this);
    // Both buttons start far to the left, the pause button at 20 - 10000 = -9980. Code that brings
    // them into view has to add the same shift back.
    m_hud.pauseButton->x -= timing::kHudButtonShift;
    m_hud.restartButton->x -= timing::kHudButtonShift;

    // 12.
    m_progress->scheduleStart();
}

RaceScene::~RaceScene() {
    // Nothing the scene started may act on it once it is gone.
    for (TimerSlot& s : m_timerSlots) {
        // The timers are cancelled at the runtime because their callbacks hold a pointer to this
        // scene. The slots themselves need no release here, as they go away with the scene.
        if (s.used) {
            (void)m_app.runtime.timers().cancel(s.id);
        }
    }
    // Does nothing if the handlers were already removed, so the scene may be destroyed in either
    // state. It runs in the destructor body, while the helpers that the callbacks use still exist.
    removeHandlers();
    if (m_effectsListener != 0) {
        m_app.runtime.removeFrameListener(m_effectsListener);
    }
}

// Fills m_state and the car numbers from the saved record. Each entry has a default for when it is
// missing, and numbers that pick a file or a count are brought into range here, so later build
// steps use them unchecked.
void RaceScene::readRecord() {
    eng::Box& rec = m_app.record;
    m_state.soundOn = rec.getBool(app::key::SoundOn).value_or(true);
    m_state.vibeOn = rec.getBool(app::key::VibeOn).value_or(true);
    m_state.world = wholeNumber(rec, app::key::World).value_or(1);
    m_state.track = wholeNumber(rec, app::key::Track).value_or(1);
    // Both numbers are reset together, since a valid track number of one world may not exist in
    // another.
    if (!levels::validTrack(m_state.world, m_state.track)) {
        eng::log("Race: no track " + std::to_string(m_state.world) + "/" + std::to_string(m_state.track) +
                 " in the record; racing world 1 track 1");
        m_state.world = 1;
        m_state.track = 1;
    }
    // The default replaces only a missing entry. A stored empty text stays empty, and buildHud
    // takes that as the mode with nitro.
    m_state.gameMode = rec.getText(app::key::GameMode).value_or("x");
    m_state.showAds = rec.getBool(app::key::ShowAds).value_or(true);
    // The opponent's id is copied and saved at once, before the race begins. Without an OpID the
    // earlier CurOpID stays as it was and nothing is saved.
    if (auto opId = rec.get(app::key::OpID)) {
        rec.set(app::key::CurOpID, *opId);
        (void)rec.save();
    }
    // What the later build steps read.
    if (auto t = rec.get(app::key::OpTime)) {
        // The time may be stored as text, which is kept as it is, or as a number, which is written
        // with two decimals: 45.5 becomes "45.50". Any other kind leaves opponentTime unchanged.
        if (auto text = t->asText()) {
            m_state.opponentTime = *text;
        } else if (auto n = t->asNumber()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", *n);
            m_state.opponentTime = buf;
        }
    }
    // The number becomes part of a picture's file name in carPicture, so it is held within 1 to
    // kCars; a stored 0 races as car 1.
    m_car = std::clamp(wholeNumber(rec, app::key::Car).value_or(1), 1, app::key::kCars);
    m_opCar = std::clamp(wholeNumber(rec, app::key::OpCar).value_or(1), 1, app::key::kCars);
    // A missing entry gives 3 nitros, and a stored number is cut to the range from 0 to
    // kMostNitros.
    m_state.nitroCount = std::clamp(wholeNumber(rec, app::key::Nos).value_or(3), 0, tuning::kMostNitros);
    m_state.coinCountShown = std::max(0, wholeNumber(rec, app::key::Coins).value_or(0));
    m_state.winCounter = wholeNumber(rec, app::key::WinCounter).value_or(0);
    m_state.firstGame = rec.getBool(app::key::FirstGame).value_or(false);
    m_state.firstNos = rec.getBool(app::key::FirstNos).value_or(false);
}

// Needs m_state.soundOn from readRecord and has to run before buildWorld, which adds the first
// bodies.
void RaceScene::startPhysics() {
    eng::Physics& physics = m_app.physics;
    // A race always runs in a fresh world.
    if (physics.isStarted()) {
        physics.stop();
    }
    // The track is seen from above, so nothing may pull the bodies down the screen.
    physics.setGravity(0, 0);
    physics.setIterations(32, 16);
    physics.setSleepingAllowed(false);
    physics.start();
    // The channel is stopped and its volume restored even with sound off, so neither an engine
    // sound nor a lowered volume is carried over from before this race.
    m_app.audio.stop(kEngineChannel);
    m_app.audio.setVolume(kEngineChannel, 1);
    if (m_state.soundOn) {
        app::playSound(m_app, m_app.sounds.EngineSound, kEngineChannel, -1);
        m_app.audio.setPitch(kEngineChannel, 1);
    }
}

// Loads the track and adds its pictures from the bottom up: ground, sea where the track has one,
// shadow, objects and then the track itself. The invisible walls and checkpoint sensors follow.
// Damaged level data is logged and the build goes on with the default m_track.
void RaceScene::buildWorld() {
    const std::optional<levels::TrackData> data = levels::loadTrackData(m_state.world, m_state.track);
    if (data) {
        m_track = *data;
    } else {
        eng::log("Race: level data of world " + std::to_string(m_state.world) + " track " +
                 std::to_string(m_state.track) + " is damaged");
    }
    // Computed before the checkpoints and the cars, since buildCheckpoints may fall back on slot 1
    // and buildCars places everything by the grid.
    m_grid = StartGrid::of(m_track.CarX, m_track.CarY, m_track.CarR);

    const auto theme = levels::worldTheme(m_state.world).value_or(levels::WorldTheme{});
    const auto cx = static_cast<float>(levels::kPictureCentreX);
    const auto cy = static_cast<float>(levels::kPictureCentreY);
    const auto pictureSize = static_cast<float>(levels::kPictureSize);
    const auto groundSize = static_cast<float>(levels::kGroundSize);

    eng::Rect* ground = m_world->newRect(cx, cy, groundSize, groundSize);
    ground->setFillColor(colorOf(theme.ground));
    if (auto sea = levels::seaPlacement(m_state.world, m_state.track)) {
        const auto seaSize = static_cast<float>(levels::kSeaSize);
        eng::Rect* r = m_world->newRect(static_cast<float>(sea->x), static_cast<float>(sea->y), seaSize, seaSize);
        r->setFillColor(colorOf(levels::kSeaFill));
        r->setStrokeColor(colorOf(levels::kSeaStroke));
        r->strokeWidth = static_cast<float>(levels::kSeaStrokeWidth);
        r->rotation = static_cast<float>(sea->rotation);
    }

    const std::string picture = levels::trackPicturePath(m_state.world, m_state.track);
    // The shadow is the track picture itself, blackened, mostly transparent and moved by 25 and 30
    // units, so it fits the shape of any track without a picture of its own.
    eng::Image* shadow = m_world->newImage(picture, cx + 25, cy + 30, pictureSize, pictureSize);
    shadow->tint = {0, 0, 0, 1};
    shadow->brightness = -1;
    shadow->alpha = 0.3f;
    // Loaded with the scene, so the first frame does not wait for the biggest picture.
    m_app.runtime.preloadImage(picture);

    if (auto objects = levels::loadObjectSheet(m_state.world)) {
        const eng::ImageSheet sheet(levels::objectSheetPath(m_state.world), sheetOptionsOf(objects->getSheet()));
        // The three lists are read in parallel, so the shortest one sets the limit: 12 frames with
        // 12 x and 11 y values give 11 objects.
        const std::size_t n = std::min({m_track.Object.size(), m_track.ObjectX.size(), m_track.ObjectY.size()});
        for (std::size_t i = 0; i < n; ++i) {
            const int frame = m_track.Object[i];
            eng::Sprite* deco = m_world->newSprite(sheet, static_cast<float>(m_track.ObjectX[i]),
                                                   static_cast<float>(m_track.ObjectY[i]));
            deco->setFrame(frame);
            const auto scale = static_cast<float>(levels::objectScale(m_state.world, frame).value_or(0.5));
            // A negative x scale flips the picture left to right, so a scale of 0.5 becomes -0.5
            // in a mirrored theme.
            deco->xScale = theme.mirrored ? -scale : scale;
            deco->yScale = scale;
        }
    }

    // The same picture as the shadow, now in its own colours, added after the objects so that the
    // track lies over them.
    m_world->newImage(picture, cx, cy, pictureSize, pictureSize);
    buildWalls();
    buildCheckpoints();
}

// Gives every outline of the track one static body made of all its fixtures. A missing outline is
// logged and skipped, so the others still stand; without an outline module the track has no walls
// at all.
void RaceScene::buildWalls() {
    const std::optional<levels::OutlineModule> module = levels::loadOutlineModule(m_state.world, m_state.track);
    if (!module) {
        eng::log("Race: no walls for this track");
        return;
    }
    const levels::OutlineSet set = module->physicsData(levels::kOutlineScale);
    const auto cx = static_cast<float>(levels::kPictureCentreX);
    const auto cy = static_cast<float>(levels::kPictureCentreY);
    const auto size = static_cast<float>(levels::kPictureSize);
    // Outlines are numbered from 1, so a track with two of them looks up "outline1" and
    // "outline2".
    for (int i = 1; i <= m_track.Outlines; ++i) {
        const levels::FixtureList* fixtures = set.get("outline" + std::to_string(i));
        if (fixtures == nullptr) {
            eng::log("Race: outline" + std::to_string(i) + " is missing");
            continue;
        }
        eng::BodyDef def;
        def.type = eng::BodyType::Static;
        for (const levels::Fixture& f : *fixtures) {
            eng::FixtureDef fd;
            fd.density = static_cast<float>(f.density);
            fd.friction = static_cast<float>(f.friction);
            fd.bounce = static_cast<float>(f.bounce);
            fd.filter.categoryBits = static_cast<std::uint16_t>(f.filter.categoryBits);
            fd.filter.maskBits = static_cast<std::uint16_t>(f.filter.maskBits);
            fd.filter.groupIndex = static_cast<std::int16_t>(f.filter.groupIndex);
            fd.shape.assign(f.shape.begin(), f.shape.end());
            // The radius is optional in the level data, and 0 is passed on when there is none.
            fd.radius = f.radius ? static_cast<float>(*f.radius) : 0.0f;
            def.fixtures.push_back(std::move(fd));
        }
        // The body hangs on a hidden rectangle with the centre and size of the track picture,
        // which keeps the walls lined up with what is drawn. Changing one placement means changing
        // the other.
        eng::Rect* wall = m_world->newRect(cx, cy, size, size);
        wall->isVisible = false;
        if (eng::Body* body = m_app.physics.addBody(*wall, def)) {
            // onCollision recognises walls by this exact name.
            body->collisionName = "Barrier";
        }
    }
}

// Makes a hidden marker to steer by and a larger sensor for each track point. The markers all come
// first, and the second loop reads them by index, so m_markers has to be empty on entry.
void RaceScene::buildCheckpoints() {
    const std::size_t n = std::min(m_track.PointX.size(), m_track.PointY.size());
    for (std::size_t i = 0; i < n; ++i) {
        eng::Circle* marker = m_world->newCircle(static_cast<float>(m_track.PointX[i]),
                                                 static_cast<float>(m_track.PointY[i]), kMarkerRadius);
        marker->isVisible = false;
        m_markers.push_back(marker);
    }
    for (std::size_t i = 0; i < n; ++i) {
        eng::Circle* zone = m_world->newCircle(m_markers[i]->x, m_markers[i]->y, kSensorRadius);
        zone->isVisible = false;
        eng::BodyDef def;
        def.type = eng::BodyType::Static;
        eng::FixtureDef fd;
        fd.radius = kSensorRadius;
        fd.density = 1;
        fd.friction = 0.5f;
        fd.bounce = 0.5f;
        // A sensor reports the contact without pushing the car, so cars drive through checkpoints.
        fd.isSensor = true;
        def.fixtures.push_back(fd);
        if (eng::Body* body = m_app.physics.addBody(*zone, def)) {
            body->collisionName = "CheckPoint";
            // Numbers start at 1, as checkpointMarker expects: the first track point is number 1
            // and lies in m_markers[0].
            body->collisionNumber = static_cast<int>(i) + 1;
        }
    }
    // Keeps m_markers from ever being empty, which the clamp in checkpointMarker depends on. This
    // marker gets no sensor, so it never reports a checkpoint.
    if (m_markers.empty()) {
        // Steering needs a target; a track without points aims at its grid.
        eng::Circle* marker = m_world->newCircle(m_grid.slot1.x, m_grid.slot1.y, kMarkerRadius);
        marker->isVisible = false;
        m_markers.push_back(marker);
    }
}

// A run that cannot be read is logged and returned as an empty text rather than stopping the
// build.
std::string RaceScene::readOpponentRun() {
    eng::FileContents text = m_app.files.read("race.txt", eng::Dir::Documents);
    if (!text) {
        eng::log("File error: " + text.reason);
        return {};
    }
    return std::move(*text);
}

// Creates the pictures first, in the order in which they cover each other, then points the camera,
// and only then adds engines and bodies to the finished objects.
void RaceScene::buildCars() {
    eng::Physics& physics = m_app.physics;
    // Each car is paired with the start line but not with the other car, and onCollision has no
    // case for car against car.
    eng::CollisionFilterBuilder filters;
    (void)filters.addName("Start");
    (void)filters.addName("Car");
    (void)filters.addName("OpCar");
    (void)filters.collide("Car", "Start");
    (void)filters.collide("OpCar", "Start");

    // Start line.
    m_startLine = m_world->newImage("images/start.png", m_grid.startLine.x, m_grid.startLine.y, 100.0f / 3.0f,
                                    2000.0f / 9.0f);
    m_startLine->rotation = m_grid.startLineRotation;

    // Made after the start line and before the cars, so smoke and skid marks lie between the two.
    m_driving->buildSmokeAndSkidPools();

    // Ghost car, grid ghost image, nitro flame, player's car.
    const CarLook ghostLook{carPicture(m_opCar), true, 0};
    // The ghost car starts in slot 1, the same place as the player's car. What stands beside the
    // player in slot 2 is a separate image without a body.
    makeCarObjects(*m_world, m_ghost, ghostLook, m_grid.slot1);
    m_gridGhost = m_world->newImage(ghostLook.picture, m_grid.slot2.x, m_grid.slot2.y, 50, 50);
    m_gridGhost->name = "OpCar";

    eng::SpriteSequence run;
    run.name = "run";
    run.start = 1;
    run.count = 3;
    run.timeMs = 100;
    m_flame = m_world->create<eng::Sprite>(eng::ImageSheet("images/nitro.png", eng::SheetOptions::grid(80, 200, 3, 3)),
                                           std::vector<eng::SpriteSequence>{run});
    m_flame->setPosition(m_grid.slot1.x, m_grid.slot1.y);
    // The flame's top edge, not its middle, sits at its position, so it extends away from that
    // point. At a quarter of its 80 by 200 frame it is drawn 20 wide and 50 high.
    m_flame->anchorY = 0;
    m_flame->xScale = 0.25f;
    m_flame->yScale = 0.25f;
    m_flame->alpha = 0;
    m_app.runtime.preloadImage("images/nitro.png");  // shown at the first boost
    m_flame->setSequence("run");
    // The animation runs all the time and is hidden by alpha 0 alone, so showing the flame takes
    // no more than raising its alpha.
    m_flame->play();

    const CarLook playerLook{carPicture(m_car), false, 1};
    makeCarObjects(*m_world, m_player, playerLook, m_grid.slot1);

    // Start lights and sparks.
    std::vector<eng::SpriteSequence> lightSeqs;
    // Each light state is a sequence of one frame, named by its number, so the lights can be
    // switched by setting sequence "1" to "4".
    for (int n = 1; n <= 4; ++n) {
        eng::SpriteSequence s;
        s.name = std::to_string(n);
        s.frames = {n};
        s.timeMs = 200;
        lightSeqs.push_back(s);
    }
    m_lights = m_world->create<eng::Sprite>(eng::ImageSheet("images/startlight.png", eng::SheetOptions::grid(500, 100, 4, 1)),
                                            lightSeqs);
    m_lights->setPosition(m_grid.lights.x, m_grid.lights.y);
    m_lights->rotation = m_grid.lightsRotation;
    m_lights->xScale = 0.4f;
    m_lights->yScale = 0.4f;
    m_lights->alpha = 0;

    eng::SpriteSequence hit;
    hit.name = "hit";
    hit.start = 1;
    hit.count = 20;
    hit.timeMs = 200;
    // The same frames as "hit" but played a single time. The player's spark is given the repeating
    // sequence and the ghost's spark this one.
    eng::SpriteSequence hitOnce = hit;
    hitOnce.name = "hit2";
    hitOnce.loopCount = 1;
    const eng::ImageSheet sparkSheet("images/spark.png", eng::SheetOptions::grid(200, 200, 20, 4));
    auto makeSpark = [&](const std::string& sequence, eng::Vec2 car) {
        eng::Sprite* s = m_world->create<eng::Sprite>(sparkSheet, std::vector<eng::SpriteSequence>{hit, hitOnce});
        // Sparks are parked far to the right and keep playing there, so showing one means moving
        // it to the car.
        s->setPosition(car.x + kOutOfSight, car.y);
        s->xScale = 0.3f;
        s->yScale = 0.3f;
        s->setSequence(sequence);
        s->play();
        return s;
    };
    m_playerSpark = makeSpark("hit", m_grid.slot1);
    m_ghostSpark = makeSpark("hit2", m_grid.slot1);

    // 7. The camera puts slot 1 at the centre of the zoom layer.
    m_world->x = 160 - m_grid.slot1.x;
    // With slot 1 at (470, 400) the world moves to (-310, -160), which puts the slot at (160,
    // 240). That is the point the build zoom leaves in place, so the car is centred at any such
    // scale.
    m_world->y = 240 - m_grid.slot1.y;

    // 8. Engines, bodies, welds, start heading.
    makeCarEngine(*m_world, m_ghost, m_grid.slot1);
    makeCarEngine(*m_world, m_player, m_grid.slot1);
    eng::BodyDef lineDef;
    lineDef.type = eng::BodyType::Static;
    lineDef.fixtures.push_back(frictionlessFixture(0, true));
    if (eng::Body* line = physics.addBody(*m_startLine, lineDef)) {
        line->collisionName = "Start";
    }
    eng::BodyDef flameDef;
    flameDef.fixtures.push_back(frictionlessFixture(0, true));
    (void)physics.addBody(*m_flame, flameDef);

    const auto heading = static_cast<float>(m_grid.heading);
    // The filter is dereferenced directly, so the name has to be one of those added at the top of
    // this method.
    const bool ghostOk = buildCarBodies(physics, m_ghost, ghostLook, *filters.filter("OpCar"), heading);
    // Both cars are built before either result is tested, so a failure of the ghost does not keep
    // the player's car from being built.
    const bool playerOk = buildCarBodies(physics, m_player, playerLook, *filters.filter("Car"), heading);
    if (!ghostOk || !playerOk) {
        eng::log("Race: the cars could not be built");
    }
    // This image has no body, so it is turned here separately from the two cars.
    m_gridGhost->rotation = heading;
}

// Creates every HUD object whatever the mode and hides the unneeded ones, so other code can update
// them without asking whether they exist. All heights are measured from m_top.
void RaceScene::buildHud() {
    eng::Group& hud = *m_hudLayer;
    const float top = m_top;
    m_hud.topBar = hud.newRect(160, top + 25, 800, 50);
    m_hud.topBar->setFillColor(0, 0, 0);
    m_hud.topBar->alpha = 0.5f;
    m_hud.timer = hud.newText("TIME: 00:00", 160, top + 25, liveHudStyle(17));
    m_hud.hintBar = hud.newRect(160, top + 75, 800, 50);
    m_hud.hintBar->setFillColor(0, 0, 0);
    m_hud.hintBar->alpha = 0;
    m_hud.firstHint = hud.newImage("images/instructions.png", 160, top + 75, 300, 50);
    m_hud.firstHint->alpha = 0;
    // The mode is part of the file name: mode "x" loads "images/xinstructions2.png". A new mode
    // therefore needs its own picture.
    m_hud.nitroHint = hud.newImage("images/" + m_state.gameMode + "instructions2.png", 160, top + 75, 300, 50);
    if (m_state.firstNos) {
        m_hud.hintBar->alpha = 0.5f;
    } else {
        m_hud.nitroHint->alpha = 0;
    }

    // Counts stand right-aligned in a 200-wide box centred on x 185 or 155.
    auto count = [&](const std::string& text, float boxCentreX, float y) {
        // The text is anchored at its right edge, so it grows to the left and never into the icon.
        // The coin count ends at 185 + 100 = 285, and the 17-wide icon centred on 300 begins at
        // 291.5.
        eng::Text* t = hud.newText(text, boxCentreX + 100, y, liveHudStyle(15));  // coins count up
        t->anchorX = 1;
        return t;
    };
    const bool nitroMode = m_state.gameMode.empty();
    // In nitro mode the coin line sits 10 units higher, leaving room in the bar for the nitro line
    // at top + 25.
    const float coinY = top + (nitroMode ? 15 : 25);
    m_hud.coinIcon = hud.newImage("images/menucoin.png", 300, coinY, 17, 17);
    m_hud.coinIcon->alpha = 0;
    m_hud.coinCount = count(std::to_string(m_state.coinCountShown), 185, coinY);
    m_hud.coinCount->alpha = 0;
    m_hud.nitroIcon = hud.newImage("images/nos.png", 270, top + 25, 19, 19);
    // The 5 is written out here, apart from the kMostNitros limit in readRecord, so a change to
    // that limit has to be carried into this text.
    m_hud.nitroCount = count(std::to_string(m_state.nitroCount) + "/5", 155, top + 25);
    if (!nitroMode) {
        m_hud.nitroIcon->x += kOutOfSight;
        m_hud.nitroCount->x += kOutOfSight;
        m_hud.nitroIcon->alpha = 0;
        m_hud.nitroCount->alpha = 0;
    }
    m_hud.pauseButton = hud.newImage("images/butpause.png", 20, top + 25, 30, 30);
    m_hud.restartButton = hud.newImage("images/butres.png", 300, top + 25, 30, 30);
}

void RaceScene::buildTouchArea() {
    // Reaches from m_top + 60 to m_top + 660, so it begins 10 units below the 50-high top bar and
    // leaves the buttons there free.
    m_touchArea = view().newRect(160, m_top + kTouchAreaY, 800, 600);
    m_touchArea->alpha = 0.01f;
    m_touchArea->name = "touch area";
}

eng::DisplayObject& RaceScene::checkpointMarker(int n) const {
    // Numbers outside the range go to the nearest end: with 8 markers, 0 gives the first and 9 the
    // last. At least one marker must exist, as buildCheckpoints ensures.
    const std::size_t i = static_cast<std::size_t>(std::clamp(n, 1, static_cast<int>(m_markers.size()))) - 1;
    return *m_markers[i];
}

// ---- handlers ---------------------------------------------------------------------------

void RaceScene::installHandlers() {
    // The frame listener's id also serves as the sign that the handlers are installed, so a second
    // call cannot register them twice.
    if (m_frameListener != 0) {
        return;
    }
    m_frameListener = m_app.runtime.addFrameListener([this](const eng::FrameEvent&) { onFrame(); });
    m_app.physics.setCollisionListener([this](const eng::CollisionEvent& e) { onCollision(e); });
}

// Stops the race steps and the collision reports together. Timers started with after() keep
// running and have to be cancelled on their own.
void RaceScene::removeHandlers() {
    if (m_frameListener == 0) {
        return;
    }
    m_app.runtime.removeFrameListener(m_frameListener);
    m_frameListener = 0;
    m_app.physics.setCollisionListener({});
}

// The two forms differ in whether the handler receives the firing count. Each fills one of the
// slot's two functions, and fireSlot calls the one that is set.
eng::TimerId RaceScene::after(double delayMs, std::function<void()> fn, int iterations) {
    return startSlot(delayMs, std::move(fn), {}, iterations);
}

eng::TimerId RaceScene::after(double delayMs, std::function<void(int)> fn, int iterations) {
    return startSlot(delayMs, {}, std::move(fn), iterations);
}

// Takes the first free slot, or adds one when all are in use. The runtime callback remembers the
// slot by its index, so slots are reused but never removed or reordered.
eng::TimerId RaceScene::startSlot(double delayMs, std::function<void()> plain, std::function<void(int)> counted,
                                  int iterations) {
    std::size_t slot = 0;
    while (slot < m_timerSlots.size() && m_timerSlots[slot].used) {
        ++slot;
    }
    if (slot == m_timerSlots.size()) {
        m_timerSlots.emplace_back();
    }
    TimerSlot& s = m_timerSlots[slot];
    s.plain = std::move(plain);
    s.counted = std::move(counted);
    s.iterations = iterations;
    s.used = true;
    s.cancelled = false;
    // Two words: the runtime's timer keeps this without allocating.
    s.id = m_app.runtime.timers().performWithDelay(
        delayMs, [this, slot](int count) { fireSlot(slot, count); }, iterations);
    return s.id;
}

void RaceScene::fireSlot(std::size_t slot, int count) {
    TimerSlot& s = m_timerSlots[slot];
    // A slot that was released or cancelled in the meantime ignores a late firing.
    if (!s.used || s.cancelled) {
        return;
    }
    // Marks the slot while its handler runs, so that cancelTimer does not destroy the function
    // being executed. The slot also stays in use, so a handler that calls after() gets a different
    // one.
    s.firing = true;
    if (s.plain) {
        s.plain();
    } else if (s.counted) {
        s.counted(count);
    }
    s.firing = false;
    // With 3 iterations the slot is freed after the firing with count 3. With 0 or a negative
    // number no count frees it, and it stays until it is cancelled.
    if (s.cancelled || (s.iterations > 0 && count >= s.iterations)) {
        releaseSlot(s);
    }
}

void RaceScene::releaseSlot(TimerSlot& slot) {
    // Dropping the functions also frees whatever they captured, instead of holding it until the
    // slot is reused.
    slot.plain = nullptr;
    slot.counted = nullptr;
    slot.id = 0;
    slot.used = false;
    slot.cancelled = false;
}

// Frees the slot and cancels the runtime's timer. Id 0 means no timer and gives false. A handler
// may cancel its own timer: its slot is then marked and freed by fireSlot once the handler
// returns.
bool RaceScene::cancelTimer(eng::TimerId id) {
    if (id == 0) {
        return false;
    }
    for (TimerSlot& s : m_timerSlots) {
        if (s.used && s.id == id) {
            if (s.firing) {
                s.cancelled = true;  // released once its handler returns
            } else {
                releaseSlot(s);
            }
            break;
        }
    }
    // The runtime is asked even when no slot holds the id, and its answer is the result.
    return m_app.runtime.timers().cancel(id);
}

void RaceScene::cancelAllTimers() {
    for (TimerSlot& s : m_timerSlots) {
        if (s.used && s.id != 0) {
            cancelTimer(s.id);
        }
    }
}

void RaceScene::vibrate(int durationMs) { m_app.vibration.vibrate(durationMs); }

void RaceScene::onFrame() {
    // Runs before the start check, so the flame stays with the car on the grid as well.
    m_driving->flameFollowsCar();
    if (!m_state.raceStarted) {
        return;
    }
    // Goes on counting after the finish, because only raceStarted is checked above.
    ++m_stats.raceFrames;
    m_progress->tick();          // 1
    m_driving->scrapeWindow();   // 2
    m_driving->regainForce();    // 3
    m_ghostCar->playback();      // 4
    m_driving->moveCamera();     // 5
    m_driving->steerCars();      // 6
    m_driving->checkSkid();      // 7
    m_ghostCar->freeDrive();     // 8
    m_driving->driveOnAfterFinish();  // 9
    m_driving->drive();          // 10
    m_driving->applyZoom();      // 11
    // Tested after the other steps, so a finish set during them takes effect in this same frame:
    // the results begin once, and the recorder, which runs only in the other branch, adds nothing
    // more to the run.
    if (m_state.finished()) {    // 12
        if (!m_state.resultsShown) {
            m_state.resultsShown = true;
            m_results->begin();
        }
    } else {
        m_recorder->record(m_player.enginePosition());
    }
}

// Sorts contacts by the names given to the bodies during the build. Wall contacts come first
// because their handlers receive every phase, the end of a contact included.
void RaceScene::onCollision(const eng::CollisionEvent& event) {
    if (event.between("CarSensor", "Barrier")) {
        m_driving->onSideSensorWall(event);
        return;
    }
    if (event.between("Car", "Barrier")) {
        m_driving->onCarBodyWall(event);
        return;
    }
    if (event.between("OpSensor", "Barrier")) {
        m_ghostCar->onWallContact(event);
        return;
    }
    // From here on only the beginning of a contact counts, so a car that stays on the start line
    // or in a checkpoint is reported once per entry.
    if (event.phase != eng::CollisionPhase::Began) {
        return;
    }
    if (event.between("Car", "Start")) {
        m_progress->onPlayerCrossing();
    } else if (event.between("OpCar", "Start")) {
        // The result stays true on later crossings too, so endPlayback can be called more than
        // once and has to allow for that.
        if (m_progress->onGhostCrossing()) {
            m_ghostCar->endPlayback();
        }
    } else if (event.between("Car", "CheckPoint") || event.between("OpCar", "CheckPoint")) {
        const eng::CollisionSide* zone = event.side("CheckPoint");
        // One of the two cars is known to be involved here, so a missing "Car" side means that it
        // was the ghost.
        const bool player = event.side("Car") != nullptr;
        m_progress->onCheckpoint(player, zone->body->collisionNumber);
    }
}

void registerRaceScene(eng::SceneManager& scenes, app::AppState& app) {
    // Each call of the factory builds a new scene, so no race inherits another's members. The app
    // state is held by reference and has to outlive the registration.
    scenes.registerScene(app::scene::game, [&app] { return std::make_unique<RaceScene>(app); });
}

}  // namespace race

/*
 * Lets the player choose today's track, a random one or one from a scrolling list, and loads an
 * opponent for it before the menu opens. The constructor builds the buttons with hidden position
 * badges, then asks the server for the positions, which showPositions reveals. Every track button
 * ends in choose, which shows a loading view, downloads and stores the opponent, fetches the
 * picture and then records the track. m_choosing and m_left keep a second choice or the back key
 * from cutting into that chain.
 */
#include "online/TrackSelectScene.h"

#include <optional>
#include <utility>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "app/TrackOfTheDay.h"
#include "app/scenes/GameModeScene.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/input/Button.h"
#include "engine/store/Box.h"
#include "engine/ui/ScrollView.h"
#include "online/ListView.h"
#include "online/OpponentStore.h"
#include "online/Pictures.h"

namespace online {
namespace {

namespace key = app::key;

constexpr int kClickChannel = 11;
constexpr double kPopMs = 250;
constexpr long long kLargestShownPosition = 9999;

// Top bar and the two featured buttons.
constexpr float kFeaturedY = 98;
constexpr float kFeaturedLabelY = 153;
constexpr float kTodX = 85;
constexpr float kRandomX = 235;

// The list of worlds under them.
constexpr float kListTop = 176;
constexpr float kListHeight = 320;
constexpr float kPanelWidth = 308;
constexpr float kFirstRowY = 80;
constexpr float kRowStep = 60;
constexpr float kButtonStep = 60;
// Measured from the button's centre. The list's discs have radius 24, so the badge sits across the
// lower rim.
constexpr float kBadgeBelow = 26;

/// Grows a hidden picture to full size and opacity, overshooting a little.
void pop(eng::Tweens& tweens, eng::DisplayObject& obj) {
    eng::TweenParams p;
    p.timeMs = kPopMs;
    p.easing = eng::Easing::OutBack;
    p.xScale = p.yScale = p.alpha = 1;
    tweens.to(obj, std::move(p));
}

}  // namespace

std::string TrackSelectScene::positionText(long long position) {
    // 9999 is still shown as a number; 10000 is the first to become "> 9999".
    return position > kLargestShownPosition ? "> 9999" : std::to_string(position);
}

TrackSelectScene::TrackSelectScene(app::AppState& app) : m_app(app), m_call(app) {
    const eng::Box& r = app.record;
    // Read once per visit and used by click(); a record without the setting counts as sound on.
    m_soundOn = r.getBool(key::SoundOn).value_or(true);
    m_gameMode = app::readGameMode(r);
    // Drawn once, and before buildFeatured, which copies it into the random button. The false says
    // that it does not count as the track of the day, even if the same track comes up.
    m_random = {app.runtime.random().upTo(kWorlds), app.runtime.random().upTo(kTracksPerWorld), false};

    eng::Group& v = view();
    app::addBackdrop(v);
    // Holds everything the player can select, so choose can hide it in one step while the
    // backdrop, a child of the view itself, stays.
    m_screen = v.newGroup();
    app::addImageButton(app, *m_screen, "images/butmenu1.png", 22, 22, 30, 30, [this] { back(); });
    m_your = m_screen->newImage("images/your.png", 288, 22, 50, 20);
    // Starts invisible and at a tenth of its size; showPositions pops it up once there is a
    // position to show.
    m_your->alpha = 0;
    m_your->xScale = m_your->yScale = 0.1f;
    buildFeatured(*m_screen);
    buildList(*m_screen);
    app::installBack(app, [this] { back(); });

    // Comes after buildList because the answer is shown through m_badges, whose pointers are
    // filled there.
    m_call.send(getPos(playerFromRecord(r), m_gameMode), [this](bool failed, const std::string& answer) {
        // Without positions the tracks simply show none.
        if (const auto positions = failed ? std::nullopt : parsePositions(answer)) {
            showPositions(*positions);
        }
    });
}

eng::Group& TrackSelectScene::addTrackButton(eng::Group& parent, float x, float y, float radius,
                                             const Choice& choice, const eng::Color& disc, const std::string& map) {
    eng::Group& button = *parent.newGroup();
    button.setPosition(x, y);
    eng::Circle* circle = button.newCircle(0, 0, radius);
    circle->setFillColor(disc);
    // Frame and map scale with the disc. Radius 38 gives a frame of 80 and a map of 70; radius 24
    // gives about 50.5 and 44.2.
    const float frame = radius * 80 / 38;
    button.newImage(map, 0, 0, frame * 7 / 8, frame * 7 / 8);
    button.newImage("images/trackmap.png", 0, 0, frame, frame);
    eng::ButtonBehaviour b;
    // The touch area is a square reaching 4 past the disc. A list button of radius 24 gets 56
    // across, which leaves 4 free between neighbours 60 apart.
    b.halfWidth = b.halfHeight = radius + 4;
    // choice is copied into the handler, since the caller's object may be a local, as in
    // buildFeatured.
    b.onRelease = [this, choice] { choose(choice); };
    eng::makeButton(button, m_app.runtime.input(), std::move(b));
    return button;
}

void TrackSelectScene::buildFeatured(eng::Group& screen) {
    const int number = static_cast<int>(m_app.record.getWholeIn(key::TrackOfTheDay, 1, kBoardCount, 1));
    const app::DailyTrack today = app::dailyTrack(number);
    // The true flag is set only here and ends up in IsTOD. The same track picked from the list
    // below is stored with false.
    const Choice tod{today.world, today.track, true};
    addTrackButton(screen, kTodX, kFeaturedY, 38, tod, worldColour(tod.world), trackMapImage(tod.world, tod.track))
        .name = "TrackOfTheDay";
    screen.newImage("images/trackday.png", kTodX, kFeaturedLabelY, 120, 30);

    // A neutral disc and picture hide which track was drawn; choose reveals it on the loading
    // view.
    addTrackButton(screen, kRandomX, kFeaturedY, 38, m_random, eng::Color::rgb255(255, 255, 255),
                   "images/trackrandom.png")
        .name = "RandomTrack";
    screen.newImage("images/randomtrack.png", kRandomX, kFeaturedLabelY, 120, 30);
}

void TrackSelectScene::buildList(eng::Group& screen) {
    // The content height is one gap above the first panel plus a panel and a gap for each world,
    // matching the panel positions below. Changing one without the other would cut off the last
    // panel or leave empty space.
    eng::ScrollView* list = addVerticalList(screen, m_app.runtime, kListTop, kListHeight,
                                            kPanelGap + kWorlds * (kPanelHeight + kPanelGap));
    list->name = "TrackList";
    eng::Group& content = list->content();

    eng::TextStyle badgeStyle;
    badgeStyle.fontSize = 8;
    badgeStyle.bold = true;
    for (int world = 1; world <= kWorlds; ++world) {
        eng::Group& panel = *content.newGroup();
        panel.y = kPanelGap + static_cast<float>(world - 1) * (kPanelHeight + kPanelGap);
        eng::Rect* back = panel.newRoundedRect(160, kPanelHeight / 2, kPanelWidth, kPanelHeight, 10);
        back->setFillColor(worldPanelColour(world));
        back->setStrokeColor(1, 1, 1);
        back->strokeWidth = 4;
        panel.newImage("images/title" + std::to_string(world) + ".png", 160, 28, 310, 50);
        for (int track = 1; track <= kTracksPerWorld; ++track) {
            // Tracks 1-5 in a row, 6-9 below them, between the buttons above.
            const bool firstRow = track <= 5;
            // Both rows are centred on 160. Tracks 1 to 5 land on 40, 100, 160, 220 and 280;
            // tracks 6 to 9 on 70, 130, 190 and 250.
            const float x = firstRow ? 160 + static_cast<float>(track - 3) * kButtonStep
                                     : 160 + (static_cast<float>(track - 6) - 1.5f) * kButtonStep;
            const float y = kFirstRowY + (firstRow ? 0 : kRowStep);
            eng::Group& button = addTrackButton(panel, x, y, 24, Choice{world, track, false},
                                                eng::Color::rgb255(255, 255, 255, 0.5f),
                                                trackMapImage(world, track));
            button.name = "Track" + std::to_string(world) + "-" + std::to_string(track);
            // Boards are numbered world by world from 0: world 1 track 1 is 0, world 3 track 4 is
            // 2 * 9 + 3 = 21 and world 5 track 9 is 44. showPositions uses the same index for the
            // server's positions, so the two orders must agree.
            Badge& badge = m_badges[static_cast<std::size_t>((world - 1) * kTracksPerWorld + track - 1)];
            badge.badge = button.newImage("images/raced.png", 0, kBadgeBelow, 50, 20);
            badge.badge->xScale = badge.badge->yScale = 0.1f;
            badge.badge->alpha = 0;
            badge.text = button.newText("...", 0, kBadgeBelow, badgeStyle);
            badge.text->alpha = 0;
        }
    }
}

void TrackSelectScene::showPositions(const Positions& positions) {
    eng::Tweens& tweens = m_app.runtime.tweens();
    bool any = false;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Zero or less means there is nothing to show, and the badge stays invisible.
        if (positions[i] <= 0) {
            continue;
        }
        any = true;
        Badge& b = m_badges[i];
        pop(tweens, *b.badge);
        // Replaces the "..." while the text is still transparent, so the placeholder is not seen.
        b.text->setText(positionText(positions[i]));
        // The text only fades in; unlike the badge picture it was never shrunk, so it needs no
        // scaling.
        eng::TweenParams fade;
        fade.timeMs = kPopMs;
        fade.alpha = 1;
        tweens.to(*b.text, std::move(fade));
    }
    // The "your" picture would make no sense without a badge, so it appears only when at least one
    // position was shown.
    if (any) {
        pop(tweens, *m_your);
    }
}

void TrackSelectScene::choose(const Choice& choice) {
    if (m_left || m_choosing) {
        return;
    }
    // Not reset afterwards, because both outcomes leave the scene: failTo on an error, the menu on
    // success.
    m_choosing = true;
    // The selection gives way to the chosen track while its opponent loads.
    m_screen->isVisible = false;
    // Added to the view and not to m_screen, which has just been hidden together with its
    // children.
    eng::Group& loading = *view().newGroup();
    loading.name = "TrackLoading";
    eng::Circle* disc = loading.newCircle(160, 190, 34);
    disc->setFillColor(worldColour(choice.world));
    loading.newImage(trackMapImage(choice.world, choice.track), 160, 190, 55, 55);
    loading.newImage("images/trackmap.png", 160, 190, 70, 70);
    // The title picture is drawn smaller than its usual 120 by 30, at about 92 by 23.
    loading.newImage(trackTitleImage(choice.world, choice.track), 160, 248, 120 / 1.3f, 30 / 1.3f);
    loading.newImage("images/loading.png", 160, 300, 150, 50);
    click();

    const Request request = downloadForTrack(m_gameMode, choice.world, choice.track, playerFromRecord(m_app.record));
    m_call.send(request, [this, choice](bool failed, const std::string& answer) {
        const std::optional<OpponentRecord> opponent = failed ? std::nullopt : parseOpponentRecord(answer);
        // The order of the test matters: storing is tried only with a parsed opponent. A failed
        // store ends the scene just as an unreadable answer does, before the track in the record
        // is changed.
        if (!opponent || !storeOpponentRecord(*opponent, m_app.record, m_app.files)) {
            m_left = true;
            m_call.failTo(app::scene::menu, failed ? "opponent request failed" : "opponent not read or stored");
            return;
        }
        // Needs no check of m_left, unlike the picture step of the track leaderboard: m_choosing
        // already blocks back() here.
        m_call.fetchOpponentPicture(opponent->opServicesId, [this, choice] {
            m_left = true;
            eng::Box& r = m_app.record;
            // World, track and flag change together ahead of a single save, after the opponent is
            // in place. If the save fails, the menu still opens with the values in memory.
            r.set(key::World, choice.world);
            r.set(key::Track, choice.track);
            r.set(key::IsTOD, choice.trackOfTheDay);
            if (!r.save()) {
                eng::log("RACE", "the chosen track was not saved");
            }
            m_app.backFunc = nullptr;
            m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
        });
    });
}

void TrackSelectScene::back() {
    // Once a track is chosen the back key waits: leaving between the opponent
    // and the track being stored would pair the opponent with the old track.
    if (m_left || m_choosing) {
        return;
    }
    m_left = true;
    click();
    // The installed handler holds `this`, so it is removed before the scene goes.
    m_app.backFunc = nullptr;
    m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
}

void TrackSelectScene::click() {
    if (m_soundOn) {
        app::playButtonSound(m_app, kClickChannel);
    }
}

}  // namespace online

/*
 * Shows the current track's leaderboard and turns a picked row into the next opponent. The
 * constructor asks for the page, and addRowContent gives other players' rows a button that leads
 * to pick. pick downloads the run, storePick writes it to disk, then updates the record, fetches
 * the picture and opens the menu. A failure before the record is touched sets m_left and goes to
 * the error screen.
 */
#include "online/TrackLeaderboardScene.h"

#include <optional>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/scenes/GameModeScene.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/store/Box.h"
#include "online/Pictures.h"
#include "online/Protocol.h"

namespace online {
namespace {

namespace key = app::key;

int recordInt(const eng::Box& record, const char* name, int lo, int hi) {
    return static_cast<int>(record.getWholeIn(name, lo, hi, lo));
}

}  // namespace

TrackLeaderboardScene::TrackLeaderboardScene(app::AppState& app)
    : LeaderboardScreen(app, "images/titleleader.png", 150, 122) {
    const eng::Box& r = app.record;
    const int world = recordInt(r, key::World, 1, kWorlds);
    const int track = recordInt(r, key::Track, 1, kTracksPerWorld);
    // Kept for pick, so that the run is fetched from the same pool as the page it was listed on.
    m_gameMode = app::readGameMode(r);
    view().newImage(trackTitleImage(world, track), 255, 35, 120, 30);
    requestPage(getRaces2(m_gameMode, world, track, playerFromRecord(r)));
}

void TrackLeaderboardScene::addRowContent(eng::Group& row, const LeaderboardRow& entry, bool own) {
    addRowText(row, fitName(entry.name, kNameWidth) + "\nTime: " + entry.value, 92, 14, 10, false, kNameWidth);
    if (own) {
        row.newImage("images/butrace2.png", 288, 30, 60, 60);  // one's own run is no opponent
        return;
    }
    // The list takes the touch as soon as it moves on; a release on the button picks the run.
    app::addImageButton(m_app, row, "images/butrace.png", 288, 30, 60, 60, [this, entry] { pick(entry); });
}

void TrackLeaderboardScene::pick(const LeaderboardRow& entry) {
    if (m_left) {
        return;
    }
    click();
    showList(false);
    long long raceId = 0;
    // The parsed number is not used: the call only proves that the id is all digits, so it cannot
    // add fields to the form body. The request sends the text as it came.
    if (!readWholeNumber(entry.raceId, raceId)) {
        m_left = true;
        m_call.failTo(app::scene::menu, "a leaderboard row without a race id");
        return;
    }
    // entry is captured by value because the answer arrives later, when the row it came from may
    // no longer exist.
    m_call.send(download2(m_gameMode, entry.raceId), [this, entry](bool failed, const std::string& answer) {
        // A failed request is not parsed. An empty race then stands for both kinds of failure, and
        // `failed` picks the message.
        const std::optional<PickedRace> race = failed ? std::nullopt : parsePickedRace(answer);
        if (!race) {
            m_left = true;
            m_call.failTo(app::scene::menu, failed ? "picked race request failed" : "unreadable picked race");
            return;
        }
        storePick(entry, *race);
    });
}

void TrackLeaderboardScene::storePick(const LeaderboardRow& entry, const PickedRace& race) {
    // The run first: if it cannot be written the old opponent stays whole.
    if (const auto written = m_app.files.writeAtomic("race.txt", eng::Dir::Documents, race.run); !written) {
        m_left = true;
        m_call.failTo(app::scene::menu, "race.txt not written: " + written.reason());
        return;
    }
    eng::Box& r = m_app.record;
    r.set(key::OpID, entry.userId);
    r.set(key::OpUserName, entry.name);
    r.set(key::OpCar, entry.car);
    // The time stays a time text, as every other writer of the key leaves it.
    r.set(key::OpTime, entry.value);
    r.set(key::OpRank, entry.rank);
    // The services id and icon come from the downloaded race; the fields above come from the
    // leaderboard row.
    r.set(key::OpGPGSID, race.servicesId);
    r.set(key::OpURI, race.icon);
    // A failed save is only logged: the menu still opens, with the new opponent in the record in
    // memory.
    if (!r.save()) {
        eng::log("RACE", "the picked opponent was not saved");
    }
    m_call.fetchOpponentPicture(race.servicesId, [this] {
        // The player may leave while the picture loads. By then the opponent is stored and stays
        // so; only the second scene change is skipped.
        if (m_left) {
            return;  // the back key came first
        }
        m_left = true;
        m_app.backFunc = nullptr;
        m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
    });
}

}  // namespace online

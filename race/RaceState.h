#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Transform.h"

namespace race {

/// Where the ghost's engine gets its place from.
enum class Playback {
    Playing,  ///< put on the recorded path each frame
    Ended,    ///< the path ran out this frame; free from the next step on
    Free,     ///< drives by physics with a force of its own
};

/// What each car of the race keeps: the player's and the ghost's.
struct CarState {
    int crossings = 0;          ///< start-line crossings
    int nextCheckpoint = 1;     ///< checkpoint point (1-based) the car steers toward
    float driveForce = 5;       ///< force on the engine body, physics units
    bool regainAllowed = true;  ///< the drive force may grow back
    int hitSide = 1;            ///< side sensor that last touched a wall: 1 left, 2 right
    bool crashReady = true;     ///< a wall hit may start a crash effect
};

/// The race-state variables the race's modules share. Made by the race scene
/// with the values the record holds at build; every module reads and writes
/// it directly, on the one event thread.
struct RaceState {
    // What the record held at build.
    bool soundOn = true;
    bool vibeOn = true;
    int world = 1;
    int track = 1;
    std::string gameMode;  ///< "" the nitro mode, "x" the no-nitro mode
    bool showAds = true;
    bool firstGame = false;  ///< show the first hint on wall hits
    bool firstNos = false;

    bool raceStarted = false;  ///< from the fourth start light on
    bool throttle = false;     ///< a finger holds the touch area
    CarState player;
    CarState ghost;
    bool scraping = false;  ///< the player's scrape effects run
    bool onWall = false;    ///< the player's car body touches a wall
    float enginePitch = 1;  ///< pitch of the engine sound, 1..2.4
    float zoom = 0.8f;      ///< scale of the zoom layer while driving, 0.6..0.8

    // Skid detection of the player's car.
    int turnCounter = 0;  ///< frames turning the same way: + clockwise, - anticlockwise
    int skidLength = 0;   ///< frames the current skid lasts (a draw of 30..60)
    int skidFrames = 0;
    bool skidSoundPlaying = false;
    int puffIndex = 1;  ///< next small puff, 1..9

    // The race timer, counted in frames.
    int hundredths = 0;
    int seconds = 0;
    int tickPhase = 0;  ///< 0..2 while counting; 4 once the 60 s limit is reached

    // The player's own run.
    std::vector<int> recordedX;
    std::vector<int> recordedY;
    int recordCount = 1;
    int recordPhase = 4;

    // Playback of the opponent run.
    int playbackIndex = 1;
    int playbackPhase = 4;
    Playback playback = Playback::Playing;
    float gridOffset = 60;  ///< how far the grid ghost image still stands from the ghost's path
    /// The player's engine velocity at the latest start-line crossing, units/s.
    std::optional<eng::Vec2> finishVelocity;

    std::string opponentTime;  ///< "OpTime" as read at build ("" when absent)
    int nitroCount = 0;        ///< boosts left ("Nos")
    int coinCountShown = 0;    ///< what the HUD coin count shows
    int winCounter = 0;        ///< wins towards the next free nitro
    bool resultsShown = false;
    bool paused = false;
    bool goToMenu = true;  ///< false once a new opponent's avatar is being fetched

    [[nodiscard]] bool finished() const { return player.crossings > 2; }
    /// The race runs: started and the player not yet past the finish.
    [[nodiscard]] bool racing() const { return raceStarted && player.crossings < 3; }
};

/// Counts kept for the bot, the tests and the benchmark; the game shows none.
struct RaceStats {
    int hits = 0;        ///< crash effects of the player's car (hits 200 ms apart)
    int rescues = 0;     ///< stuck rescues
    int boosts = 0;      ///< nitro boosts fired
    int raceFrames = 0;  ///< frames since the fourth light
    int finishFrame = 0; ///< race frame of the third crossing (0: not yet)
};

}  // namespace race

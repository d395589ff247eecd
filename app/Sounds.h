#pragma once

#include <array>
#include <string>

#include "engine/audio/Sound.h"

namespace app {

struct AppState;

/// A sound loaded at start-up: its file, how it loads, and the audio handle.
struct SoundHandle {
    explicit SoundHandle(const char* f, bool isStreamed = false) : file(f), streamed(isStreamed) {}
    const char* file;
    bool streamed;
    eng::Sound sound;  ///< silent when the file could not be loaded
};

/// Every sound of the game, loaded once at start-up and kept for the process.
struct Sounds {
    SoundHandle music{"audio/music.wav"};
    SoundHandle EngineSound{"audio/engine.wav"};
    SoundHandle SkidSound{"audio/skid.wav", true};
    SoundHandle JetSound{"audio/jet.wav"};
    SoundHandle JetStart{"audio/jetstart.mp3"};
    SoundHandle buttonSound{"audio/button.mp3"};
    SoundHandle whooshSound{"audio/whoosh.mp3"};
    SoundHandle ScrapeSound{"audio/scrape.mp3", true};
    SoundHandle CrashSound{"audio/crash.mp3", true};
    SoundHandle TickSound{"audio/tick.mp3", true};
    SoundHandle PrizeSound{"audio/rally.mp3", true};
    SoundHandle coinSound{"audio/coins.wav"};
    SoundHandle enginemenu{"audio/enginemenu.mp3"};
    SoundHandle cheerSound{"audio/cheer.mp3"};
    SoundHandle drumSound{"audio/drum.mp3"};
    SoundHandle coinwinSound{"audio/coinwin.mp3"};
    std::array<SoundHandle, 2> LightSound{SoundHandle{"audio/light1.mp3"}, SoundHandle{"audio/light2.mp3"}};

    /// In the order start-up loads them.
    template <class F>
    void forEach(F&& f) {
        for (SoundHandle* s : {&music, &EngineSound, &SkidSound, &JetSound, &JetStart, &buttonSound, &whooshSound,
                               &ScrapeSound, &CrashSound, &TickSound, &PrizeSound, &coinSound, &enginemenu,
                               &cheerSound, &drumSound, &coinwinSound, &LightSound[0], &LightSound[1]}) {
            f(*s);
        }
    }
};

/// Loads every sound; a missing or broken file is logged and stays silent.
void loadSounds(AppState& app);
/// Plays a sound once on a channel (loops: 0 once, -1 forever).
void playSound(AppState& app, const SoundHandle& sound, int channel, int loops = 0);
/// The click of a button: stop the channel, then play buttonSound once on it.
void playButtonSound(AppState& app, int channel);
void stopChannel(AppState& app, int channel);

}  // namespace app

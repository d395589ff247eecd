/*
 * Fills the app's sound handles from the asset folder and plays them on numbered channels.
 * loadSounds comes first, since the play functions only pass on what it stored in each handle.
 */
#include "app/Sounds.h"

#include <filesystem>

#include "app/AppState.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace app {

void loadSounds(AppState& app) {
    const std::filesystem::path assets = app.runtime.config().assetDir;
    app.sounds.forEach([&](SoundHandle& s) {
        const std::filesystem::path file = assets / s.file;
        s.sound = s.streamed ? app.audio.loadStream(file) : app.audio.loadSound(file);
        // A failed load does not stop the loop, so one bad file costs only its own sound.
        if (s.sound.isSilent()) {
            eng::log("Sound not loaded, left silent: " + std::string(s.file));
        }
    });
}

void playSound(AppState& app, const SoundHandle& sound, int channel, int loops) {
    eng::PlayOptions options;
    options.loops = loops;
    (void)app.audio.play(sound.sound, channel, options);
}

void playButtonSound(AppState& app, int channel) {
    app.audio.stop(channel);
    playSound(app, app.sounds.buttonSound, channel);
}

void stopChannel(AppState& app, int channel) { app.audio.stop(channel); }

}  // namespace app

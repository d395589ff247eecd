/*
 * Plays generated tones through eng::Audio and measures the mixed samples for loudness and pitch,
 * so no sound card or listener is needed for most tests. wav() writes a tone file, play() starts
 * it on a channel, and runFor() moves the clock while the onMixed callback collects the left
 * speaker in m_left. Since restart() sets the clock and the samples to zero together, a time in
 * milliseconds leads straight to a sample, and rms() and hertz() take their windows in that time.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/TestWav.h"

namespace fs = std::filesystem;

namespace {

// 8 samples for each millisecond, which keeps the mixes small and still carries the highest tone
// used here, 800 Hz.
constexpr int rate = 8000;
constexpr double frameMs = 1000.0 / 60.0;

// Everything here runs on the clocked mix: update() mixes exactly what the
// clock moved on, and the test reads back the samples of the left speaker.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("skidlark-audio-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        // Set before restart(), so that lines logged while the mixer is created are caught too.
        m_oldSink = eng::setLogSink([this](std::string_view line) { m_log += std::string(line) + "\n"; });
        eng::setLogQuiet(true);
        restart();
    }
    void TearDown() override {
        // The mixer goes first: its callback points into this fixture, and streamed files should
        // be closed before their folder is deleted.
        m_audio.reset();
        eng::setLogSink(std::move(m_oldSink));
        eng::setLogQuiet(false);
        fs::remove_all(m_dir);
    }

    // Replaces the mixer with a new one at time 0. Sounds loaded from the old mixer have to be
    // loaded again.
    void restart() {
        m_audio.reset();
        m_left.clear();
        m_now = 0;
        eng::AudioConfig config;
        config.output = eng::AudioOutput::Clocked;
        config.sampleRate = rate;
        config.onMixed = [this](std::span<const float> mixed) {
            // The mix is stereo with left and right samples alternating, so each second value
            // belongs to the left speaker.
            for (std::size_t i = 0; i < mixed.size(); i += 2) {
                m_left.push_back(mixed[i]);
            }
        };
        m_audio = eng::Audio::create(config);
        ASSERT_TRUE(m_audio->isClocked());
        // Gives the mixer its starting time, from which the next update measures how much to mix.
        m_audio->update(0);
    }

    // Writes a mono file whose segments, pairs of frequency in hertz and length in seconds, follow
    // one another.
    fs::path wav(const std::string& name, const std::vector<std::pair<double, double>>& segments) {
        const fs::path path = m_dir / name;
        testwav::write(path, testwav::tones(segments, rate), rate, 1);
        return path;
    }

    // Runs frames of 1/60 s, as the runtime does, up to `ms` from now.
    void runFor(double ms) {
        const double until = m_now + ms;
        // The last step is cut short so that the clock lands on the end exactly. The small margin
        // keeps a rounding remainder from causing one more, almost empty step.
        while (m_now < until - 1e-9) {
            m_now = std::min(m_now + frameMs, until);
            m_audio->update(m_now);
        }
    }

    // Index of the sample at a time since restart(), held to the samples there are: 100 ms is
    // sample 800.
    [[nodiscard]] std::size_t at(double ms) const {
        return std::min(m_left.size(), static_cast<std::size_t>(ms * rate / 1000.0));
    }

    // Loudness of a window as root mean square. An empty window gives 0, so a test for silence has
    // to run the clock past the end of its window first.
    [[nodiscard]] double rms(double fromMs, double toMs) const {
        double sum = 0;
        const std::size_t from = at(fromMs);
        const std::size_t to = at(toMs);
        for (std::size_t i = from; i < to; ++i) {
            sum += static_cast<double>(m_left[i]) * m_left[i];
        }
        return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
    }

    // Frequency from the rising zero crossings of the window.
    [[nodiscard]] double hertz(double fromMs, double toMs) const {
        // One rising crossing is one full wave. For 440 Hz over 260 ms about 114 are counted,
        // which gives 438; one wave more or less shifts the result by about 4 Hz, and the
        // tolerances allow for that.
        int crossings = 0;
        for (std::size_t i = at(fromMs) + 1; i < at(toMs); ++i) {
            crossings += m_left[i - 1] < 0 && m_left[i] >= 0 ? 1 : 0;
        }
        return crossings * 1000.0 / (toMs - fromMs);
    }

    fs::path m_dir;
    std::unique_ptr<eng::Audio> m_audio;
    std::vector<float> m_left;
    double m_now = 0;
    std::string m_log;
    eng::LogSink m_oldSink;
};

TEST_F(AudioTest, WholeSoundPlaysOnceThenTheChannelIsFree) {
    const auto sound = m_audio->loadSound(wav("tone.wav", {{440, 0.3}}));
    ASSERT_FALSE(sound.isSilent()) << m_log;
    EXPECT_FALSE(m_audio->isPlaying(1));
    ASSERT_TRUE(m_audio->play(sound, 1));
    runFor(100);
    EXPECT_TRUE(m_audio->isPlaying(1));
    runFor(500);
    EXPECT_FALSE(m_audio->isPlaying(1));
    // The windows keep 20 ms away from the start and end of the 300 ms tone, so the edges do not
    // disturb the measurement.
    EXPECT_GT(rms(20, 280), 0.1);
    EXPECT_NEAR(hertz(20, 280), 440, 15);
    EXPECT_LT(rms(320, 600), 1e-4) << "nothing after the end";
    EXPECT_LT(rms(0, 0.1), 1e-4) << "nothing before the play";
}

// The loop count is the number of extra plays: 100 ms of sound with 2 loops ends at 300 ms, with
// 12 loops at 1300 ms. -1 goes on until stopped.
TEST_F(AudioTest, LoopsPlayTheSoundAgainOrForEver) {
    struct Case {
        int loops;
        double endsMs;  // 0: still playing at the end
    };
    for (const Case c : {Case{0, 100}, Case{2, 300}, Case{12, 1300}, Case{-1, 0}}) {
        restart();
        const auto sound = m_audio->loadSound(wav("short.wav", {{500, 0.1}}));
        ASSERT_TRUE(m_audio->play(sound, 3, {c.loops}));
        runFor(1600);
        const double lastMs = c.endsMs > 0 ? c.endsMs : 1600;
        EXPECT_GT(rms(lastMs - 80, lastMs - 20), 0.1) << "loops " << c.loops;
        // A window in the middle of the run would come out quieter if a repeat were missing.
        EXPECT_GT(rms(lastMs / 2 - 30, lastMs / 2 + 30), 0.1) << "loops " << c.loops << ": a gap";
        if (c.endsMs > 0) {
            EXPECT_LT(rms(c.endsMs + 20, 1600), 1e-4) << "loops " << c.loops;
            EXPECT_FALSE(m_audio->isPlaying(3)) << "loops " << c.loops;
        } else {
            EXPECT_TRUE(m_audio->isPlaying(3));
            m_audio->stop(3);
            EXPECT_FALSE(m_audio->isPlaying(3));
            // The sample count is turned back into milliseconds, and 20 ms are left for the sound
            // to die away.
            const std::size_t stoppedAt = m_left.size();
            runFor(200);
            EXPECT_LT(rms(stoppedAt * 1000.0 / rate + 20, m_now), 1e-4) << "stop silences at once";
        }
    }
}

TEST_F(AudioTest, ChannelAndMasterVolumeScaleTheOutput) {
    const auto sound = m_audio->loadSound(wav("tone.wav", {{440, 0.25}}));
    // Looped, because the tone lasts 250 ms and the measurements go on to 1200 ms.
    ASSERT_TRUE(m_audio->play(sound, 2, {-1}));
    runFor(400);
    const double full = rms(100, 400);
    m_audio->setVolume(2, 0.5f);
    // Each measurement starts 100 ms after a change, so the new level has settled.
    runFor(400);
    const double half = rms(500, 800);
    m_audio->setMasterVolume(0.5f);
    runFor(400);
    // Channel and master volume multiply: 0.5 * 0.5 leaves a quarter of the full level.
    const double quarter = rms(900, 1200);
    EXPECT_NEAR(half / full, 0.5, 0.03);
    EXPECT_NEAR(quarter / full, 0.25, 0.03);

    // Volumes outside 0 to 1 are moved to the nearer end, and the channel reports the value
    // actually used.
    m_audio->setVolume(2, 3.0f);
    EXPECT_EQ(m_audio->volume(2), 1.0f);
    m_audio->setVolume(2, -1.0f);
    EXPECT_EQ(m_audio->volume(2), 0.0f);
    EXPECT_TRUE(m_audio->isPlaying(2)) << "volume 0 is not a stop";
}

TEST_F(AudioTest, FadesRampOnTheClockAndFadeOutStops) {
    const auto sound = m_audio->loadSound(wav("music.wav", {{440, 0.5}}));
    // The second option is the fade-in time: the level rises from 0 over the first 400 ms.
    ASSERT_TRUE(m_audio->play(sound, 2, {-1, 400}));
    runFor(600);
    double previous = 0;
    for (int window = 0; window < 4; ++window) {
        const double level = rms(window * 100, window * 100 + 100);
        EXPECT_GT(level, previous + 0.02) << "fade-in window " << window;
        previous = level;
    }
    const double full = rms(450, 600);
    // Between 350 and 400 ms of a 400 ms ramp the level runs from 0.875 to 1, about 0.94 on
    // average.
    EXPECT_NEAR(rms(350, 400) / full, 0.94, 0.06);
    EXPECT_EQ(m_audio->volume(2), 1.0f);

    // The fade starts at 600 ms and ends at 900. The check at 750 finds the volume halfway, and
    // the windows below follow the fall down to silence.
    m_audio->fadeOut(2, 300);
    runFor(150);
    EXPECT_TRUE(m_audio->isPlaying(2));
    EXPECT_NEAR(m_audio->volume(2), 0.5f, 0.06f);
    runFor(250);
    EXPECT_GT(rms(600, 650), rms(700, 750));
    EXPECT_GT(rms(700, 750), rms(820, 870));
    EXPECT_LT(rms(910, 1000), 1e-4);
    EXPECT_FALSE(m_audio->isPlaying(2));
    EXPECT_EQ(m_audio->volume(2), 0.0f) << "a fade-out leaves the channel at 0";

    // Needed before the channel is used again: play() does not raise the volume that the fade-out
    // left at 0.
    m_audio->setVolume(2, 1.0f);
    ASSERT_TRUE(m_audio->play(sound, 2));
    runFor(200);
    EXPECT_NEAR(rms(1050, 1150) / full, 1.0, 0.05);
}

TEST_F(AudioTest, PitchOfAPlayingSourceChangesItsSpeed) {
    const auto sound = m_audio->loadSound(wav("engine.wav", {{400, 0.5}}));
    ASSERT_TRUE(m_audio->play(sound, 1, {-1}));
    runFor(300);
    // Pitch scales the playing speed, so 400 Hz is heard as 800 at 2.0 and as 200 at 0.5. The
    // windows begin 50 ms after each change.
    m_audio->setPitch(1, 2.0f);
    runFor(300);
    m_audio->setPitch(1, 0.5f);
    runFor(300);
    EXPECT_NEAR(hertz(50, 300), 400, 15);
    EXPECT_NEAR(hertz(350, 600), 800, 25);
    EXPECT_NEAR(hertz(650, 900), 200, 15);
    EXPECT_EQ(m_audio->pitch(1), 0.5f);
}

TEST_F(AudioTest, StreamedSoundPlaysInOrderAndLoops) {
    // Longer than the stream's buffers, so it must be refilled while playing;
    // each second has its own pitch so order and gaps show.
    const std::vector<std::pair<double, double>> seconds = {{300, 1}, {400, 1}, {500, 1},
                                                            {600, 1}, {700, 1}, {800, 1}};
    const auto sound = m_audio->loadStream(wav("long.wav", seconds));
    ASSERT_FALSE(sound.isSilent());
    // One extra loop makes two laps of 6 s, so this channel ends at 12 s.
    ASSERT_TRUE(m_audio->play(sound, 14, {1}));
    // A second channel streams the same file at the same time from its own start.
    runFor(2000);
    // Starts 2 s later and plays a single lap, so it ends at 8 s while channel 14 goes on.
    ASSERT_TRUE(m_audio->play(sound, 15));
    runFor(11000);
    EXPECT_FALSE(m_audio->isPlaying(14));
    EXPECT_FALSE(m_audio->isPlaying(15));
    // Loudness in each of the twelve seconds shows that no refill came too late. The pitch checks
    // below show the order: 8 to 9 s is the third second of lap two, hence 500 Hz.
    for (int lap = 0; lap < 2; ++lap) {
        for (int s = 0; s < 6; ++s) {
            const double start = lap * 6000 + s * 1000;
            EXPECT_GT(rms(start + 100, start + 900), 0.1) << "second " << start / 1000;
        }
    }
    // Channels 14 and 15 add up from 2 s to 8 s; alone again from 8 s to 12 s.
    EXPECT_NEAR(hertz(8100, 8900), 500, 15) << "the second lap starts over";
    EXPECT_NEAR(hertz(11100, 11900), 800, 15);
    EXPECT_LT(rms(12050, 13000), 1e-4);
}

TEST_F(AudioTest, UnplayableFilesGiveSilentHandles) {
    ASSERT_TRUE(eng::writeFile(m_dir / "text.wav", "not a sound at all"));
    testwav::write(m_dir / "empty.wav", {}, rate, 1);
    // 800 frames of three channels, a layout that is refused although the file itself is well
    // formed.
    testwav::write(m_dir / "surround.wav", std::vector<float>(3 * 800, 0.1f), rate, 3);
    for (const char* name : {"missing.wav", "text.wav", "empty.wav", "surround.wav"}) {
        // Cleared for each file, so that the name found below cannot come from an earlier one.
        m_log.clear();
        for (const bool streamed : {false, true}) {
            const auto sound = streamed ? m_audio->loadStream(m_dir / name) : m_audio->loadSound(m_dir / name);
            if (streamed && std::string(name) == "empty.wav") {
                continue;  // a stream finds out that it is empty only when played
            }
            EXPECT_TRUE(sound.isSilent()) << name;
            EXPECT_FALSE(m_audio->play(sound, 1)) << name;
        }
        EXPECT_NE(m_log.find(name), std::string::npos) << "the reason names the file: " << m_log;
    }
    // A default-made Sound counts as silent too, and play() refuses it.
    EXPECT_FALSE(m_audio->play(eng::Sound(), 1));
    runFor(100);
    EXPECT_FALSE(m_audio->isPlaying(1));
    EXPECT_LT(rms(0, 100), 1e-6);
}

// Channels run from 1 to 32. Calls with a number outside that range must do nothing but log, and
// the last valid one still has to work afterwards.
TEST_F(AudioTest, ChannelsOutsideTheRangeAreRefused) {
    const auto sound = m_audio->loadSound(wav("tone.wav", {{440, 0.1}}));
    for (int channel : {0, -1, 33}) {
        EXPECT_FALSE(m_audio->play(sound, channel)) << channel;
        m_audio->stop(channel);
        m_audio->setVolume(channel, 0.5f);
        m_audio->setPitch(channel, 2.0f);
        m_audio->fadeOut(channel, 100);
        EXPECT_FALSE(m_audio->isPlaying(channel));
    }
    EXPECT_NE(m_log.find("no channel 33"), std::string::npos);
    EXPECT_TRUE(m_audio->play(sound, 32));
}

TEST_F(AudioTest, TwoMixersKeepTheirOwnSounds) {
    std::vector<float> otherLeft;
    eng::AudioConfig config;
    config.output = eng::AudioOutput::Clocked;
    config.sampleRate = rate;
    // Keeps both speakers, unlike the fixture's callback, since here each sample has to be exactly
    // zero.
    config.onMixed = [&](std::span<const float> mixed) { otherLeft.insert(otherLeft.end(), mixed.begin(), mixed.end()); };
    auto other = eng::Audio::create(config);
    other->update(0);
    const auto sound = m_audio->loadSound(wav("tone.wav", {{440, 0.5}}));
    ASSERT_TRUE(m_audio->play(sound, 1));
    // The second mixer is moved over the same 300 ms by itself, as each one has its own clock.
    for (double t = frameMs; t < 300; t += frameMs) {
        other->update(t);
    }
    runFor(300);
    EXPECT_GT(rms(50, 250), 0.1);
    // Without samples the loop below would check nothing and pass.
    ASSERT_FALSE(otherLeft.empty());
    for (float s : otherLeft) {
        ASSERT_EQ(s, 0.0f);
    }
}

TEST_F(AudioTest, DeviceOutputWithoutASoundCardGoesOnSilently) {
    // The default configuration asks for real device output instead of the clocked mix.
    auto device = eng::Audio::create({});
    ASSERT_TRUE(device->hasOutput());
    const auto sound = device->loadSound(wav("tone.wav", {{440, 0.2}}));
    ASSERT_FALSE(sound.isSilent());
    EXPECT_TRUE(device->play(sound, 1));
    device->update(0);
    device->update(frameMs);
    EXPECT_TRUE(device->isPlaying(1));
    device->fadeOut(1, 10);
    // Even with device output the fade follows the time given to update(): 10 ms from about 17 are
    // over by 100, and the channel is free.
    device->update(100);
    EXPECT_FALSE(device->isPlaying(1));
}

}  // namespace

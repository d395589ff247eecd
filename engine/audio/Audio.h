#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"

namespace eng {

namespace detail {
class Channel;
class OpenAlOutput;
struct LoadedSound;
}  // namespace detail

/// Where the mix goes.
enum class AudioOutput {
    /// The system's sound device; without one, audio goes on silent (mixed on
    /// the clock and thrown away) so everything else behaves the same.
    Device,
    /// No device: update() mixes exactly as many samples as the clock moved
    /// on, so sounds start, end and fade on the runtime's (virtual) clock.
    Clocked,
};

/// How Audio is made.
struct AudioConfig {
    AudioOutput output = AudioOutput::Device;
    int sampleRate = 44100;  ///< of the clocked mix
    /// Clocked only: hears every stereo frame mixed (left, right, left, …).
    std::function<void(std::span<const float> interleaved)> onMixed;
};

/// Options of one play.
struct PlayOptions {
    int loops = 0;     ///< extra plays after the first; -1 for ever
    int fadeInMs = 0;  ///< ramp the channel from silence up to its volume
};

/// Sound on numbered channels 1..32 over OpenAL Soft. Each channel is one
/// OpenAL source with a volume 0..1 and a pitch; the master volume scales
/// them all. Fades are gain ramps on the runtime's clock, advanced by
/// update(nowMs), which the runtime calls once a frame; streamed sounds are
/// refilled there too. As on the platform the game was made for, a fade
/// changes the channel's volume itself: after fadeOut the channel's volume
/// is 0 until set again. Made by Audio::create, which never fails: with no
/// way to make sound it stays silent and says why in the log.
class Audio {
public:
    static constexpr int channelCount = 32;

    [[nodiscard]] static std::unique_ptr<Audio> create(const AudioConfig& config = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Decodes the whole file into memory now.
    [[nodiscard]] Sound loadSound(const std::filesystem::path& path);
    /// Checks the file now; decodes it bit by bit while it plays.
    [[nodiscard]] Sound loadStream(const std::filesystem::path& path);

    /// Stops what the channel plays and starts the sound. False (logged for a
    /// bad channel) when nothing starts: a silent sound, a channel outside 1..32.
    bool play(Sound sound, int channel, PlayOptions options = {});
    void stop(int channel);
    [[nodiscard]] bool isPlaying(int channel) const;

    /// Ends any fade on the channel. Clamped to 0..1.
    void setVolume(int channel, float volume);
    [[nodiscard]] float volume(int channel) const;
    /// Ramps the channel's volume to 0 over ms, then stops it.
    void fadeOut(int channel, int ms);
    /// Playback speed and pitch of the channel's source (1 is as recorded).
    void setPitch(int channel, float pitch);
    [[nodiscard]] float pitch(int channel) const;

    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return m_masterVolume; }

    /// Advances fades and streams to nowMs (and, when clocked, mixes up to it).
    void update(double nowMs);

    /// False when audio goes on silent for want of any output.
    [[nodiscard]] bool hasOutput() const { return m_output != nullptr; }
    /// True when the mix follows update() rather than a device.
    [[nodiscard]] bool isClocked() const;

private:
    explicit Audio(const AudioConfig& config);

    /// The channel, with its context current; nothing for a bad number or no output.
    [[nodiscard]] detail::Channel* channelAt(int channel) const;
    Sound load(const std::filesystem::path& path, bool streamed);
    void advanceChannels(double nowMs);
    void mixUpTo(double nowMs);
    /// Now, or -1 (a fade then starts at the first update) before any update.
    [[nodiscard]] double fadeStartMs() const;

    AudioConfig m_config;
    std::unique_ptr<detail::OpenAlOutput> m_output;
    std::vector<std::unique_ptr<detail::LoadedSound>> m_sounds;
    std::vector<std::unique_ptr<detail::Channel>> m_channels;
    float m_masterVolume = 1.0f;
    double m_nowMs = 0;
    bool m_timeKnown = false;
    bool m_clockStarted = false;
    double m_clockOriginMs = 0;
    long long m_framesMixed = 0;
    std::vector<float> m_mix;
};

}  // namespace eng

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/Decoder.h"

namespace eng::detail {

/// A sound as loaded: a whole OpenAL buffer, or the file to stream from.
struct LoadedSound {
    std::filesystem::path path;
    bool streamed = false;
    unsigned int buffer = 0;  ///< ALuint of a whole sound
    LoadedSound() = default;
    LoadedSound(const LoadedSound&) = delete;
    LoadedSound& operator=(const LoadedSound&) = delete;
    ~LoadedSound();  ///< needs its context current and no source using it
};

/// One numbered channel: an OpenAL source playing a whole sound (queued once
/// per play) or a stream (decoded into a few buffers, refilled on update),
/// with the channel's volume, fade and pitch. Made by Audio, with its
/// context current.
class Channel {
public:
    Channel();
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool play(const LoadedSound& sound, PlayOptions options, double nowMs);
    void stop();
    [[nodiscard]] bool isPlaying() const { return m_active; }

    void setVolume(float volume);
    [[nodiscard]] float volume() const { return m_volume; }
    void fadeOut(int ms, double nowMs);
    void setPitch(float pitch);
    [[nodiscard]] float pitch() const { return m_pitch; }

    /// Advances the fade and keeps the source fed; notices the end.
    void update(double nowMs);

private:
    /// A volume ramp on the clock.
    struct Fade {
        bool active = false;
        double startMs = 0;
        double durationMs = 0;
        float from = 0;
        float to = 0;
        bool stopAtEnd = false;
    };

    void applyGain() const;
    void detachBuffers() const;
    void startFade(float from, float to, int ms, bool stopAtEnd, double nowMs);
    /// Queues more copies of a whole sound; false when none are left to queue.
    void topUpWhole();
    /// Decodes into free stream buffers and queues them.
    void refillStream();
    [[nodiscard]] std::size_t decodeChunk();

    unsigned int m_source = 0;
    std::array<unsigned int, 4> m_streamBuffers{};
    bool m_active = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    Fade m_fade;

    // A whole sound: how many more plays are still to be queued.
    unsigned int m_wholeBuffer = 0;
    int m_playsToQueue = 0;
    int m_queuedCopies = 0;

    // A stream: its own decoder, so one file can play on several channels.
    std::unique_ptr<Decoder> m_decoder;
    int m_loopsLeft = 0;
    bool m_decoderDone = false;
    std::vector<std::int16_t> m_pcm;
};

}  // namespace eng::detail

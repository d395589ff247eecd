/*
 * Loads sounds, hands them to numbered channels and drives those channels from a clock. Handles
 * and channel numbers count from 1 and are turned into vector indexes here; calls that reach
 * OpenAL first make the output's context current. update() is the heartbeat: on a loopback output
 * it mixes the frames the clock has moved on by, and on either output it then advances fades and
 * streams. Without an output the channel list stays empty, loads give silent handles and the other
 * calls do nothing or return defaults.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/detail/Channel.h"
#include "engine/audio/detail/Decoder.h"
#include "engine/audio/detail/OpenAlOutput.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int mixSlicesPerSecond = 200;   // fades and streams move on between slices of 5 ms
constexpr double longestCatchUpSec = 10;  // a longer stall of the clock is skipped, not mixed

}  // namespace

std::unique_ptr<Audio> Audio::create(const AudioConfig& config) {
    return std::unique_ptr<Audio>(new Audio(config));
}

// Tries the device if asked for, then falls back to loopback, so a missing device still leaves
// sounds that start and end on the clock. The channels come last because they create OpenAL
// sources, which need the output's context.
Audio::Audio(const AudioConfig& config) : m_config(config) {
    std::string error;
    if (config.output == AudioOutput::Device) {
        m_output = detail::OpenAlOutput::openDevice(error);
        if (!m_output) {
            log("Audio", error + "; sound goes on silent");
        }
    }
    if (!m_output) {
        m_output = detail::OpenAlOutput::openLoopback(config.sampleRate, error);
        if (!m_output) {
            log("Audio", error + "; no sound at all");
            return;
        }
    }
    m_channels.reserve(channelCount);
    for (int i = 0; i < channelCount; ++i) {
        m_channels.push_back(std::make_unique<detail::Channel>());
    }
}

Audio::~Audio() {
    if (m_output) {
        m_output->makeCurrent();
    }
    m_channels.clear();  // sources first: a buffer in use cannot be deleted
    m_sounds.clear();
}

// Also true when a device was asked for but could not be opened, since the fallback is a loopback
// output.
bool Audio::isClocked() const { return m_output && m_output->isLoopback(); }

Sound Audio::loadSound(const std::filesystem::path& path) { return load(path, false); }

Sound Audio::loadStream(const std::filesystem::path& path) { return load(path, true); }

Sound Audio::load(const std::filesystem::path& path, bool streamed) {
    if (!m_output) {
        return Sound();
    }
    m_output->makeCurrent();
    std::string error;
    // Opened for streams too, as a check of the file. This decoder is then dropped, and each play
    // of a stream opens its own from the path.
    auto decoder = detail::Decoder::open(path, error);
    if (!decoder) {
        log("Audio", "cannot load " + error + "; it stays silent");
        return Sound();
    }
    auto sound = std::make_unique<detail::LoadedSound>();
    sound->path = path;
    sound->streamed = streamed;
    if (!streamed) {
        const auto channels = static_cast<std::size_t>(decoder->channels());
        std::vector<std::int16_t> pcm;
        constexpr std::size_t chunk = 16384;
        for (;;) {
            // Grows by a full chunk, reads into the new part, then shrinks to what arrived. For
            // stereo a chunk is 16384 frames, or 32768 samples. A read of 0 frames ends the loop
            // with the size exact.
            const std::size_t old = pcm.size();
            pcm.resize(old + chunk * channels);
            const std::size_t got = decoder->read(pcm.data() + old, chunk);
            pcm.resize(old + got * channels);
            if (got == 0) {
                break;
            }
        }
        if (pcm.empty()) {
            log("Audio", "cannot load " + path.string() + ": no samples; it stays silent");
            return Sound();
        }
        // Clears any earlier error, so the check below reports on this upload alone.
        alGetError();
        alGenBuffers(1, &sound->buffer);
        alBufferData(sound->buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), decoder->sampleRate());
        if (const ALenum failed = alGetError(); failed != AL_NO_ERROR) {
            log("Audio", "cannot load " + path.string() + ": OpenAL error " + std::to_string(failed) +
                             "; it stays silent");
            // Returning drops the LoadedSound, whose destructor deletes the buffer if one was
            // made.
            return Sound();
        }
    }
    m_sounds.push_back(std::move(sound));
    // The size after the push is the 1-based index: the first sound gets 1, which leaves 0 to mean
    // silent.
    return Sound(static_cast<int>(m_sounds.size()));
}

detail::Channel* Audio::channelAt(int channel) const {
    if (!m_output || channel < 1 || channel > static_cast<int>(m_channels.size())) {
        return nullptr;
    }
    m_output->makeCurrent();
    return m_channels[static_cast<std::size_t>(channel - 1)].get();
}

bool Audio::play(Sound sound, int channel, PlayOptions options) {
    if (!m_output) {
        return false;
    }
    detail::Channel* target = channelAt(channel);
    if (!target) {
        log("Audio", "no channel " + std::to_string(channel) + " (channels are 1 to 32)");
        return false;
    }
    // The upper bound catches a handle whose number is beyond what this Audio has loaded.
    if (sound.isSilent() || sound.m_id > static_cast<int>(m_sounds.size())) {
        return false;
    }
    return target->play(*m_sounds[static_cast<std::size_t>(sound.m_id - 1)], options, fadeStartMs());
}

void Audio::stop(int channel) {
    if (detail::Channel* target = channelAt(channel)) {
        target->stop();
    }
}

bool Audio::isPlaying(int channel) const {
    const detail::Channel* target = channelAt(channel);
    return target && target->isPlaying();
}

void Audio::setVolume(int channel, float volume) {
    if (detail::Channel* target = channelAt(channel)) {
        target->setVolume(volume);
    }
}

float Audio::volume(int channel) const {
    const detail::Channel* target = channelAt(channel);
    return target ? target->volume() : 0.0f;
}

void Audio::fadeOut(int channel, int ms) {
    if (detail::Channel* target = channelAt(channel)) {
        target->fadeOut(ms, fadeStartMs());
    }
}

void Audio::setPitch(int channel, float pitch) {
    if (detail::Channel* target = channelAt(channel)) {
        target->setPitch(pitch);
    }
}

float Audio::pitch(int channel) const {
    const detail::Channel* target = channelAt(channel);
    return target ? target->pitch() : 1.0f;
}

void Audio::setMasterVolume(float volume) {
    // Kept even without an output, so masterVolume() still returns what was set.
    m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_output) {
        m_output->makeCurrent();
        alListenerf(AL_GAIN, m_masterVolume);
    }
}

// Channel::update() replaces a negative start with the first time it is given.
double Audio::fadeStartMs() const { return m_timeKnown ? m_nowMs : -1.0; }

void Audio::advanceChannels(double nowMs) {
    for (auto& channel : m_channels) {
        channel->update(nowMs);
    }
}

void Audio::mixUpTo(double nowMs) {
    const double rate = m_output->sampleRate();
    if (!m_clockStarted) {
        // The first call fixes the origin and mixes nothing; later calls count frames from there.
        m_clockStarted = true;
        m_clockOriginMs = nowMs;
        return;
    }
    // Measured from the origin rather than from the last call, so rounding does not build up. At
    // 44100 Hz, 16 ms gives 705 frames and 32 ms gives 1411, so the second call mixes 706. A clock
    // that stands still or steps back leaves nothing due.
    const auto target = static_cast<long long>(std::floor((nowMs - m_clockOriginMs) * rate / 1000.0));
    long long due = target - m_framesMixed;
    const auto longest = static_cast<long long>(rate * longestCatchUpSec);
    if (due > longest) {
        log("Audio", "clock jumped " + std::to_string(due / rate) + " s; skipping the mix of the gap");
        // Counts the gap as mixed, so that just the last 10 s remain: 441000 frames at 44100 Hz.
        m_framesMixed = target - longest;
        due = longest;
    }
    while (due > 0) {
        // At 44100 Hz a slice is 220 frames, so 705 due frames go as 220, 220, 220 and 45. The
        // floor of 1 keeps the loop moving at very low rates.
        const auto slice = static_cast<long long>(std::max(1.0, rate / mixSlicesPerSecond));
        const int frames = static_cast<int>(std::min(due, slice));
        // Channels move to the time at which the slice begins, so its gain and queued data are in
        // place before it is rendered.
        advanceChannels(m_clockOriginMs + static_cast<double>(m_framesMixed) * 1000.0 / rate);
        m_mix.resize(static_cast<std::size_t>(frames) * 2);
        m_output->render(m_mix.data(), frames);
        if (m_config.onMixed) {
            m_config.onMixed(std::span<const float>(m_mix.data(), m_mix.size()));
        }
        m_framesMixed += frames;
        due -= frames;
    }
}

void Audio::update(double nowMs) {
    if (!m_output) {
        return;
    }
    m_output->makeCurrent();
    if (m_output->isLoopback()) {
        mixUpTo(nowMs);
    }
    // On a device this is the one advance per update. On loopback it brings the channels from the
    // start of the last slice up to nowMs.
    advanceChannels(nowMs);
    m_nowMs = nowMs;
    m_timeKnown = true;
}

}  // namespace eng

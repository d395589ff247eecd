/*
 * Plays one sound at a time on one OpenAL source and keeps that source fed. play() stops what was
 * there, then takes one of three routes: a stream decoded into four rotating buffers, an endless
 * whole sound looped by OpenAL, or a counted whole sound queued once per play. update() moves the
 * fade, refills the queue and then looks at the source's state, in that order, to tell a real end
 * from a queue that ran dry. stop() resets the playback state but keeps volume and pitch for the
 * next sound. The OpenAL calls need the owning context to be current.
 */
#include "engine/audio/detail/Channel.h"

#include <AL/al.h>

#include <algorithm>

namespace eng::detail {
namespace {

constexpr int wholeCopiesAhead = 8;        // queued plays of a looping whole sound
constexpr std::size_t streamChunkFrames = 8192;  // per stream buffer: ~0.19 s at 44.1 kHz, 4 buffers

ALint sourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

ALenum formatFor(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

LoadedSound::~LoadedSound() {
    if (buffer != 0) {
        alDeleteBuffers(1, &buffer);
    }
}

Channel::Channel() {
    alGetError();
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR) {
        // A source of 0 leaves the channel inert: play() returns false, while volume and pitch are
        // still remembered.
        m_source = 0;
        return;
    }
    alGenBuffers(static_cast<ALsizei>(m_streamBuffers.size()), m_streamBuffers.data());
    if (alGetError() != AL_NO_ERROR) {
        // Without stream buffers the channel can still play whole sounds; play() refuses streams
        // by testing the first buffer.
        m_streamBuffers.fill(0);
    }
}

Channel::~Channel() {
    if (m_source != 0) {
        // Stop, detach, delete the source, then delete the buffers: OpenAL refuses to delete a
        // buffer that a source still holds.
        alSourceStop(m_source);
        detachBuffers();
        alDeleteSources(1, &m_source);
    }
    if (m_streamBuffers[0] != 0) {
        alDeleteBuffers(static_cast<ALsizei>(m_streamBuffers.size()), m_streamBuffers.data());
    }
}

// Setting buffer 0 empties the whole queue, played or not. OpenAL allows it on a stopped source
// but not on a playing one, so callers stop first.
void Channel::detachBuffers() const { alSourcei(m_source, AL_BUFFER, 0); }

void Channel::applyGain() const {
    if (m_source != 0) {
        alSourcef(m_source, AL_GAIN, m_volume);
    }
}

bool Channel::play(const LoadedSound& sound, PlayOptions options, double nowMs) {
    stop();
    if (m_source == 0) {
        return false;
    }
    const int loops = std::max(options.loops, -1);
    if (sound.streamed) {
        if (m_streamBuffers[0] == 0) {
            return false;
        }
        std::string error;
        m_decoder = Decoder::open(sound.path, error);
        if (!m_decoder) {
            return false;  // the file was fine when loaded; it has gone since
        }
        m_loopsLeft = loops;
        m_decoderDone = false;
        // Streams loop by rewinding the decoder. OpenAL's own looping would repeat the queued
        // pieces instead.
        alSourcei(m_source, AL_LOOPING, AL_FALSE);
        refillStream();
        if (sourceInt(m_source, AL_BUFFERS_QUEUED) == 0) {
            m_decoder.reset();
            return false;
        }
    } else if (loops < 0) {
        // m_wholeBuffer stays 0 on this route, so update() has nothing to top up and the sound
        // runs until stopped.
        alSourcei(m_source, AL_LOOPING, AL_TRUE);
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(sound.buffer));
    } else {
        alSourcei(m_source, AL_LOOPING, AL_FALSE);
        m_wholeBuffer = sound.buffer;
        // loops counts the extra plays: 9 means 10 plays, of which 8 are queued now and 2 wait for
        // topUpWhole().
        m_playsToQueue = loops + 1;
        m_queuedCopies = 0;
        topUpWhole();
    }
    if (options.fadeInMs > 0) {
        // The current volume is the fade's target, so it has to be read before the next line sets
        // it to 0.
        startFade(0.0f, m_volume, options.fadeInMs, false, nowMs);
        m_volume = 0.0f;
    }
    applyGain();
    alSourcePlay(m_source);
    m_active = true;
    return true;
}

void Channel::stop() {
    m_fade.active = false;
    if (m_source == 0) {
        return;
    }
    alSourceStop(m_source);
    detachBuffers();
    m_decoder.reset();
    m_wholeBuffer = 0;
    m_playsToQueue = 0;
    m_queuedCopies = 0;
    m_active = false;
}

void Channel::setVolume(float volume) {
    // Dropping the fade also drops its stop at the end, so a channel that was fading out plays on
    // at the new volume.
    m_fade.active = false;
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void Channel::fadeOut(int ms, double nowMs) {
    if (!m_active) {
        return;
    }
    // Ends at once, which also keeps a duration of 0 away from the division in update().
    if (ms <= 0) {
        m_volume = 0.0f;
        applyGain();
        stop();
        return;
    }
    // Starts from the volume as it is now, so a fade-in cut short falls from the level it had
    // reached.
    startFade(m_volume, 0.0f, ms, true, nowMs);
}

void Channel::startFade(float from, float to, int ms, bool stopAtEnd, double nowMs) {
    m_fade = Fade{true, nowMs, static_cast<double>(ms), from, to, stopAtEnd};
}

void Channel::setPitch(float pitch) {
    // OpenAL takes no negative pitch; a stopped speed of 0 is allowed.
    m_pitch = std::max(pitch, 0.0f);
    if (m_source != 0) {
        alSourcef(m_source, AL_PITCH, m_pitch);
    }
}

void Channel::topUpWhole() {
    ALint processed = sourceInt(m_source, AL_BUFFERS_PROCESSED);
    // Copies already played must leave the queue before they are counted off, which makes room for
    // the next ones.
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(m_source, 1, &done);
        --m_queuedCopies;
    }
    while (m_playsToQueue > 0 && m_queuedCopies < wholeCopiesAhead) {
        alSourceQueueBuffers(m_source, 1, &m_wholeBuffer);
        --m_playsToQueue;
        ++m_queuedCopies;
    }
}

std::size_t Channel::decodeChunk() {
    const auto channels = static_cast<std::size_t>(m_decoder->channels());
    m_pcm.resize(streamChunkFrames * channels);
    std::size_t filled = 0;
    bool rewoundEmpty = false;
    // Fills the chunk across the end of the file, so a loop has no gap. A 5000-frame file with one
    // loop left gives 5000 + 3192 frames, then a last chunk of 1808.
    while (filled < streamChunkFrames) {
        const std::size_t got = m_decoder->read(m_pcm.data() + filled * channels, streamChunkFrames - filled);
        filled += got;
        if (got > 0) {
            rewoundEmpty = false;
            continue;
        }
        // The end of the file: go round again while loops remain.
        if (m_loopsLeft == 0 || rewoundEmpty || !m_decoder->rewind()) {
            m_decoderDone = true;
            break;
        }
        // A count of -1 is left alone and so never runs out.
        if (m_loopsLeft > 0) {
            --m_loopsLeft;
        }
        rewoundEmpty = true;  // a file with no frames must not loop for ever here
    }
    return filled;
}

void Channel::refillStream() {
    ALint processed = sourceInt(m_source, AL_BUFFERS_PROCESSED);
    std::vector<ALuint> free;
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(m_source, 1, &done);
        free.push_back(done);
    }
    // Nothing queued and nothing handed back means no buffer is in use yet, so all four can be
    // filled.
    if (sourceInt(m_source, AL_BUFFERS_QUEUED) == 0 && free.empty()) {
        free.assign(m_streamBuffers.begin(), m_streamBuffers.end());  // a fresh play
    }
    for (ALuint buffer : free) {
        if (m_decoderDone) {
            break;
        }
        const std::size_t frames = decodeChunk();
        if (frames == 0) {
            break;
        }
        const int channels = m_decoder->channels();
        alBufferData(buffer, formatFor(channels), m_pcm.data(),
                     static_cast<ALsizei>(frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t)),
                     m_decoder->sampleRate());
        alSourceQueueBuffers(m_source, 1, &buffer);
    }
}

void Channel::update(double nowMs) {
    if (m_fade.active && m_fade.startMs < 0) {
        m_fade.startMs = nowMs;  // started before the clock was known
    }
    if (m_fade.active) {
        // The clamp holds the starting level if nowMs is before the start. Fading from 0.8 to 0
        // over 1000 ms, 250 ms in gives 0.6.
        const double t = std::clamp((nowMs - m_fade.startMs) / m_fade.durationMs, 0.0, 1.0);
        m_volume = m_fade.from + (m_fade.to - m_fade.from) * static_cast<float>(t);
        applyGain();
        if (t >= 1.0) {
            m_fade.active = false;
            if (m_fade.stopAtEnd) {
                stop();
                return;
            }
        }
    }
    if (!m_active) {
        return;
    }
    // Read before refilling, because the refill may queue the last data and set m_decoderDone.
    // That data must still be played if the source has run dry.
    const bool moreToCome = m_decoder ? !m_decoderDone : m_playsToQueue > 0;
    if (m_decoder) {
        refillStream();
    } else if (m_wholeBuffer != 0) {
        topUpWhole();
    }
    if (sourceInt(m_source, AL_SOURCE_STATE) == AL_STOPPED) {
        if (moreToCome && sourceInt(m_source, AL_BUFFERS_QUEUED) > 0) {
            alSourcePlay(m_source);  // ran dry before we refilled it; carry on
        } else {
            // Releases the buffers and decoder and makes isPlaying() false, so the end of a sound
            // is noticed here, on an update.
            stop();
        }
    }
}

}  // namespace eng::detail

#pragma once

#include <memory>
#include <string>

// OpenAL's own names for its handles, so this header needs no OpenAL.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace eng::detail {

/// The OpenAL device and context that the channels play on: the system's
/// sound device (mixed by OpenAL's own thread), or a loopback device whose
/// samples are mixed only when asked for. Made by openDevice or openLoopback.
class OpenAlOutput {
public:
    [[nodiscard]] static std::unique_ptr<OpenAlOutput> openDevice(std::string& error);
    [[nodiscard]] static std::unique_ptr<OpenAlOutput> openLoopback(int sampleRate, std::string& error);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    [[nodiscard]] bool isLoopback() const { return m_render != nullptr; }
    [[nodiscard]] int sampleRate() const { return m_sampleRate; }
    /// OpenAL calls go to the current context; several outputs may exist.
    void makeCurrent() const;
    /// Loopback only: mixes `frames` stereo frames of floats into out.
    void render(float* out, int frames) const;

private:
    using RenderFn = void (*)(ALCdevice_struct*, void*, int);

    OpenAlOutput(ALCdevice_struct* device, ALCcontext_struct* context, RenderFn renderFn, int sampleRate)
        : m_device(device), m_context(context), m_render(renderFn), m_sampleRate(sampleRate) {}

    ALCdevice_struct* m_device;
    ALCcontext_struct* m_context;
    RenderFn m_render;
    int m_sampleRate;
};

}  // namespace eng::detail

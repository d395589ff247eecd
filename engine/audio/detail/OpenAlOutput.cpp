/*
 * Opens OpenAL either on the default sound device or on a loopback device that mixes into memory,
 * and owns the device and context until destruction. Both ways of opening release what they
 * already hold when a later step fails, put the reason in error, and otherwise make the new
 * context current. The render function pointer tells the two kinds apart: it is null for a real
 * device, which makes render do nothing.
 */
#include "engine/audio/detail/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace eng::detail {
namespace {

// Reading the error also clears it in OpenAL, so this has to run right after the failing call and
// before the device is closed.
std::string alcError(ALCdevice* device, const char* what) {
    const ALCchar* text = alcGetString(device, alcGetError(device));
    return std::string(what) + (text ? std::string(": ") + text : std::string());
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDevice(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        error = alcError(device, "no OpenAL context");
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    auto output = std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, nullptr, rate));
    output->makeCurrent();
    return output;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    // These functions belong to an extension, so they are looked up by name at run time and may
    // come back null.
    auto openLoop =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoop || !isSupported || !render) {
        error = "OpenAL loopback functions missing";
        return nullptr;
    }
    ALCdevice* device = openLoop(nullptr);
    if (!device) {
        error = "no OpenAL loopback device";
        return nullptr;
    }
    if (!isSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "loopback cannot mix stereo floats at " + std::to_string(sampleRate) + " Hz";
        alcCloseDevice(device);
        return nullptr;
    }
    // This is the format that render later delivers: two floats per frame, so 512 frames need room
    // for 1024 floats. The 0 ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        error = alcError(device, "no OpenAL loopback context");
        alcCloseDevice(device);
        return nullptr;
    }
    auto output = std::unique_ptr<OpenAlOutput>(
        new OpenAlOutput(device, context, reinterpret_cast<RenderFn>(render), sampleRate));
    output->makeCurrent();
    return output;
}

OpenAlOutput::~OpenAlOutput() {
    // OpenAL does not destroy a context that is still current. Only our own is let go, since
    // another output may be the current one.
    if (alcGetCurrentContext() == m_context) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void OpenAlOutput::makeCurrent() const {
    if (alcGetCurrentContext() != m_context) {
        alcMakeContextCurrent(m_context);
    }
}

void OpenAlOutput::render(float* out, int frames) const {
    if (m_render) {
        m_render(m_device, out, frames);
    }
}

}  // namespace eng::detail

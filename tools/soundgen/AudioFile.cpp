/*
 * Turns rendered samples into audio files, choosing WAV or MP3 by the extension of the target
 * path. Either way the output is built in a temporary sibling and renamed over the target only
 * after every earlier step has succeeded, so a failure before that leaves an existing target as it
 * was. MP3 goes through an intermediate WAV, which a separate encoder process reads. The helpers
 * print the reason where a failure is found and return false, so their callers only clean up and
 * pass the result on.
 */
#include "tools/soundgen/AudioFile.h"

#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so the encoder
// inherits our environment.
extern char** environ;

namespace soundgen {

namespace {

void report(const std::filesystem::path& path, const std::string& reason) {
    std::fprintf(stderr, "soundgen: %s: %s\n", path.c_str(), reason.c_str());
}

// Appends to the full name instead of replacing the extension: "a/crash.mp3" with ".part" gives
// "a/crash.mp3.part". Staying in the target's directory lets the later rename replace the target
// in one step.
std::filesystem::path besideTarget(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path temp = path;
    temp += suffix;
    return temp;
}

bool moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        report(to, "cannot rename into place: " + error.message());
        // The message has been built by now, so `error` can be reused for the cleanup.
        std::filesystem::remove(from, error);
        return false;
    }
    return true;
}

bool writePcm(const std::filesystem::path& path, const Samples& samples, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        report(path, sf_strerror(nullptr));
        return false;
    }
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float x) {
        // Clamping has to come before scaling, or a sample of 1.5 would not fit 16 bits. Full
        // scale maps to 32767 and -32767, and 0.5 becomes 16383.5, rounded to 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    });
    const auto wanted = static_cast<sf_count_t>(pcm.size());
    const sf_count_t written = sf_write_short(file, pcm.data(), wanted);
    // Closes before the check so the handle is released on both paths, and so an error while
    // finishing the file counts as a failed write.
    const bool closed = sf_close(file) == 0;
    if (written != wanted || !closed) {
        report(path, "short write");
        return false;
    }
    return true;
}

bool runEncoder(const std::string& encoder, const std::filesystem::path& in,
                const std::filesystem::path& out) {
    // No shell: the paths are passed as plain arguments.
    std::vector<std::string> args = {encoder, "--quiet", "--noreplaygain", "-m", "m", "-V", "3",
                                     "-q", "2", in.string(), out.string()};
    // These pointers refer into `args`, which must stay alive and unchanged until the spawn. The
    // list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, encoder.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        report(out, "cannot run " + encoder + ": " + std::strerror(spawned));
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the encoder is still running; only other errors end
    // the loop.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            report(out, std::string("waiting for the encoder: ") + std::strerror(errno));
            return false;
        }
    }
    // Death by a signal counts as failure too. The exit status means something only once WIFEXITED
    // holds, hence the order of the tests.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report(out, encoder + " failed");
        return false;
    }
    return true;
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const Samples& samples, int rate) {
    const std::filesystem::path temp = besideTarget(path, ".part");
    if (!writePcm(temp, samples, rate)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return moveIntoPlace(temp, path);
}

bool writeMp3(const std::filesystem::path& path, const Samples& samples, int rate,
              const std::string& encoder) {
    const std::filesystem::path source = besideTarget(path, ".source.wav");
    const std::filesystem::path temp = besideTarget(path, ".part");
    std::error_code ignored;
    // The encoder is skipped when the WAV could not be written. The intermediate file is removed
    // on success and failure alike, the partial MP3 only on failure.
    const bool encoded = writePcm(source, samples, rate) && runEncoder(encoder, source, temp);
    std::filesystem::remove(source, ignored);
    if (!encoded) {
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return moveIntoPlace(temp, path);
}

bool writeSound(const std::filesystem::path& path, const Samples& samples, int rate,
                const std::string& encoder) {
    // The comparison is exact, so ".WAV" in capitals ends up as an unknown format.
    const std::filesystem::path extension = path.extension();
    if (extension == ".wav") {
        return writeWav(path, samples, rate);
    }
    if (extension == ".mp3") {
        return writeMp3(path, samples, rate, encoder);
    }
    report(path, "unknown sound format");
    return false;
}

}  // namespace soundgen

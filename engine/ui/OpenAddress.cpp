/*
 * Checks a web address and hands it to xdg-open in a child process. A headless run stops after the
 * check and a log line. Otherwise a detached thread waits for the child, so the caller is not held
 * up, and true means the opener was started; a failure after that is only logged.
 */
#include "engine/ui/OpenAddress.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

extern char** environ;

namespace eng {
namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold for bytes
               // above 127, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool isOpenableAddress(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') {
        return false;  // no host
    }
    // Broken UTF-8 and control characters (line breaks included) come out of cleanLine shorter.
    return url.find(' ') == std::string_view::npos && cleanLine(url) == url;
}

bool openAddress(std::string_view url, bool headless) {
    const std::string address(url);
    if (!isOpenableAddress(url)) {
        // A refused address may contain line breaks, so its cleaned form is logged.
        log("Address not opened: not an http or https address: " + cleanLine(url));
        return false;
    }
    if (headless) {
        log("Address to open (headless, not opened): " + address);
        return true;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv takes pointers to mutable characters, so both strings are local copies.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns its error number instead of setting errno.
        log("Address not opened: xdg-open: " + std::string(std::strerror(rc)) + ": " + address);
        return false;
    }
    // Reap the opener when it is done (it hands the address to the browser and exits).
    std::thread([pid, address] {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            log("Address not opened: xdg-open failed (status " + std::to_string(status) + "): " + address);
        }
    }).detach();
    return true;
}

}  // namespace eng

/*
 * Lets a test call the race command as a function and read back its exit code and both output
 * streams as strings.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/RaceCommand.h"

namespace race_testing {

/// `skidlark race` run in this process: its exit code, output and errors.
struct RaceCommandRun {
    int code = 0;
    std::string out;
    std::string err;
};

// Takes the arguments by value because argv needs writable characters that outlive the call. The
// program name goes first, as in a real argv.
inline RaceCommandRun runRaceCommand(std::vector<std::string> args) {
    std::string program("race");
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RaceCommandRun ran;
    ran.code = app::runRaceCommand(static_cast<int>(argv.size()), argv.data());
    ran.out = testing::internal::GetCapturedStdout();
    ran.err = testing::internal::GetCapturedStderr();
    return ran;
}

}  // namespace race_testing

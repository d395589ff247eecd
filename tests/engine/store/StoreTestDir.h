/*
 * Shared ground for store tests: it hands out a path for the database file and collects log text
 * in m_log for tests to search.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"

/// A fresh folder per test for store files, removed afterwards; log lines are
/// captured instead of printed.
class StoreTestDir : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("skidlark-store-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id left. The folder is not created
        // here, so a test that writes the file directly must make it first.
        std::filesystem::remove_all(m_dir);
        m_oldSink = eng::setLogSink([this](std::string_view line) { m_log += std::string(line) + "\n"; });
        eng::setLogQuiet(true);
    }
    void TearDown() override {
        // The sink points into this fixture, so it must not outlive it.
        eng::setLogSink(std::move(m_oldSink));
        eng::setLogQuiet(false);
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path file() const { return m_dir / "store.db"; }

    std::filesystem::path m_dir;
    std::string m_log;
    eng::LogSink m_oldSink;
};

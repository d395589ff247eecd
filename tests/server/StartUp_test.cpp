// What the server says when it cannot open its SQLite file: the operator
// must be able to tell a permission problem from a second server.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "server/storage/Storage.h"
#include "tests/server/support/TestServer.h"

namespace {

using testing_support::TempFolder;

TEST(StartUp, ASecondServerOnTheFileIsToldAnotherProcessUsesIt) {
    TempFolder folder;
    const std::string target = "sqlite:" + folder.path() + "/race.db";
    std::string error;
    auto first = server::openStorage(target, 1, false, error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(server::openStorage(target, 1, false, error));
    EXPECT_NE(error.find("another process uses"), std::string::npos) << error;
}

TEST(StartUp, AFileTheServerMayNotWriteIsReportedAsSuch) {
    TempFolder folder;
    std::string target;
    if (::geteuid() == 0) {
        // Permissions do not bind root; sysfs refuses it a new file all the same.
        target = "sqlite:/sys/skidlark-start-up-test.db";
    } else {
        const std::string path = folder.path() + "/race.db";
        std::ofstream(path) << "";
        ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
        target = "sqlite:" + path;
    }
    std::string error;
    EXPECT_FALSE(server::openStorage(target, 1, false, error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_EQ(error.find("another process"), std::string::npos) << error;
    ::chmod(folder.path().c_str(), 0700);
}

}  // namespace

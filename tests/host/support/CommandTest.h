// A test of the tessaline program: a folder of the test's own, the program run in it, and what a
// failure must look like.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace host_test {

class CommandTest : public testing::Test {
protected:
    // PREFIX starts the folder's name.
    explicit CommandTest(const std::string& prefix) : folder_(prefix), dir_(folder_.Path()) {}

    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary folder"; }

    ProgramRun Run(std::vector<std::string> args, std::vector<std::string> extraEnv = {}) {
        return RunProgram(TESSALINE_EXE, std::move(args), dir_, std::move(extraEnv));
    }

    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    // Exit status 1 (failed), or STATUS, and one line on the error stream that says WHAT.
    static void ExpectOneLineError(const ProgramRun& run, const std::string& what, int status = 1) {
        EXPECT_EQ(run.status, status) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(what), std::string::npos) << run.err;
    }

    // Exit status 2: the command line is wrong.
    static void ExpectUsageError(const ProgramRun& run, const std::string& what) {
        ExpectOneLineError(run, what, 2);
    }

    // The same, naming FILE, and nothing on the output stream.
    static void ExpectOneLineError(const ProgramRun& run, const std::string& file,
                                   const std::string& what) {
        ExpectOneLineError(run, what);
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }

private:
    test_support::TempFolder folder_; // made before dir_, which names it

protected:
    const std::filesystem::path dir_;
};

// With a new menu of the default settings at menu_ (m.tsl in the folder).
class MenuCommandTest : public CommandTest {
protected:
    using CommandTest::CommandTest;

    void SetUp() override {
        CommandTest::SetUp();
        menu_ = File("m.tsl");
        ASSERT_EQ(Run({"new", menu_}).status, 0);
    }

    std::string menu_;
};

} // namespace host_test

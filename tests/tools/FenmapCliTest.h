#pragma once

// The fixture of fenmap-cli's tests, which run the program as a process
// (exit statuses, what it prints, the files it writes) and are split by
// command over several files (header only: the test programs take only
// *Test.cpp files).

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ScriptedDialogs.h"
#include "model/GameData.h"
#include "support/GameFolder.h"
#include "support/TestImage.h"

namespace fenmap::test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

class FenmapCliTest : public ::testing::Test {
  public:
    void SetUp() override {
        dir = MakeTempDir(std::string("cli-") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A copy of the demo game to run in, as a user would.
        std::filesystem::copy(FENMAP_DEMO_DIR, dir, std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs fenmap-cli with arguments in the game folder (or in cwd).
    Outcome Run(const std::vector<std::string>& arguments, const std::string& cwd = "") {
        // No command may wait for ever (on a FIFO, say): it is stopped after
        // ten seconds, which fails the test.
        std::string command =
            "cd " + Quote(cwd.empty() ? dir : cwd) + " && timeout 10 " + Quote(FENMAP_CLI);
        for (const std::string& argument : arguments) {
            command += " " + Quote(argument);
        }
        const std::string out = dir + "/.out";
        const std::string err = dir + "/.err";
        command += " >" + Quote(out) + " 2>" + Quote(err) + " </dev/null";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = ReadText(out);
        outcome.err = ReadText(err);
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return outcome;
    }

    // The demo game loaded in this process, as the program loads it.
    void LoadDemo(GameData& game) { ASSERT_TRUE(GameFolder::LoadDemo(game, dialogs, dir)); }

    std::string dir;
    ScriptedDialogs dialogs;
};

}  // namespace fenmap::test

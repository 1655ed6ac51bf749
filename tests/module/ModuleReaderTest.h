/*
 * Gives the data.yaml tests a shared fixture that turns YAML text into a filled module. Read
 * writes the text into the test's own temporary folder and runs a new reader over it, while
 * module, dialogs and trace collect the results. These three keep their contents from one Read to
 * the next within a test, so a test that reads repeatedly has to clear whatever an earlier read
 * would spoil.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "module/GameModule.h"
#include "module/ModuleReader.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"

namespace fenmap::test {

// The data.yaml reader's tests, one file per topic (header only: the test
// programs take only *Test.cpp files from this folder).

inline constexpr const char* kEnds = "Now YAML reading ends.\nl";
inline constexpr const char* kEndedSomehow = "Now YAML reading ended somehow.\nl";

// A sequence of count numbers in flow style, value(i) for entry i.
template <typename Value>
std::string FlowSequence(size_t count, Value value) {
    // Numbers are written in decimal: with value(i) = 2 * i, count 3 gives "[0, 2, 4]", and count
    // 0 gives "[]".
    std::string text = "[";
    for (size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(value(i));
    }
    return text + "]";
}

class ModuleReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = MakeTempDir(std::string("modulereader-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes yaml as data.yaml and reads it into module.
    bool Read(const std::string& yaml) {
        const std::string path = dir_ + "/data.yaml";
        WriteFile(path, yaml);
        // The callback copies each text, because a string_view doesn't own its characters.
        ModuleReader reader(module, dialogs,
                            [this](std::string_view text) { trace.emplace_back(text); });
        return reader.ReadDataYaml(path);
    }

    size_t TraceCount(const std::string& text) const {
        return static_cast<size_t>(std::count(trace.begin(), trace.end(), text));
    }

    // Expect the unrecognised-scalar warning count times.
    void ExpectWarnings(size_t count, BoxAnswer answer) {
        for (size_t i = 0; i < count; ++i) {
            dialogs.ExpectMessage(ModuleReader::kUnrecognisedText, answer);
        }
    }
    void CheckWarnings(const std::vector<std::string>& captions) {
        // Stops this helper before it indexes a missing box; the calling test itself runs on.
        ASSERT_EQ(dialogs.messages.size(), captions.size());
        for (size_t i = 0; i < captions.size(); ++i) {
            const MessageBoxRequest& box = dialogs.messages[i];
            EXPECT_EQ(box.caption, captions[i]);
            // Spelled out instead of using kUnrecognisedText, so a changed wording fails here.
            EXPECT_EQ(box.text,
                      "YAML content recognized as neither key or value. (Check spelling and "
                      "letter case!). Press Cancel to quit.");
            EXPECT_EQ(box.icon, BoxIcon::Warning);
            EXPECT_EQ(box.buttons, BoxButtons::OkCancel);
        }
    }
    void CheckErrorBox(const std::string& text) {
        // Exactly one box may be recorded, so callers clear messages between two checks.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].caption, "Error");
        EXPECT_EQ(dialogs.messages[0].text, text);
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
        EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::Ok);
    }

    std::string dir_;
    GameModule module;
    CheckedDialogs dialogs;
    std::vector<std::string> trace;
};

}  // namespace fenmap::test

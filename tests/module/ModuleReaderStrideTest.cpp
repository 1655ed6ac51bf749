// The warning about a pointer table whose entries overlap (pointerPad below 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/ModuleReader.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

// Reads yaml from memory, so these tests need neither a folder nor the shared fixture. The result
// is false once a warning has been answered with Cancel.
bool ReadYaml(GameModule& module, Dialogs& dialogs, const std::string& yaml) {
    const std::vector<uint8_t> bytes(yaml.begin(), yaml.end());
    ModuleReader reader(module, dialogs);
    return reader.ReadDataYamlBytes(&bytes, "data.yaml");
}

// The stride is printed in decimal after the handler's name: Warning("pahPal", 1) starts with
// "pahPal: pointerPad 1".
std::string Warning(const char* handler, uint32_t stride) {
    return std::string(handler) + ": pointerPad " + std::to_string(stride) +
           ModuleReader::kSmallStrideText;
}

// An entry is two bytes, so with stride 1 entry 1 begins on the second byte of entry 0. Stride 2
// is the smallest that passes silently, and the warnings come in the order of the handlers in the
// file.
TEST(ModuleReaderStrideTest, StridesBelowTwoAreWarnedAboutAndKept) {
    const std::string yaml =
        "levelPointerArrayHandlers:\n"
        "  pahPal:\n"
        "    pointerPad: 1\n"
        "  pahTile32:\n"
        "    pointerPad: 2\n"
        "otherPointerArrayHandlers:\n"
        "  pahMapAreaMovement:\n"
        "    pointerPad: 0\n";
    GameModule module;
    test::CheckedDialogs dialogs;
    dialogs.ExpectMessage(Warning("pahPal", 1), BoxAnswer::Ok);
    dialogs.ExpectMessage(Warning("pahMapAreaMovement", 0), BoxAnswer::Ok);

    EXPECT_TRUE(ReadYaml(module, dialogs, yaml));

    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].caption, "pointerPad");
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Warning);
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::OkCancel);
    // The strides stay as read; the default of the others is not warned about.
    EXPECT_EQ(module.pahPal.stride, 1u);
    EXPECT_EQ(module.pahMapAreaMovement.stride, 0u);
    EXPECT_EQ(module.pahTile32.stride, 2u);
    EXPECT_EQ(module.pahUnit.stride, 2u);
    EXPECT_TRUE(dialogs.exitCodes.empty());
}

// Cancel makes the read return false and records one exit code; Ok, as in the test above, lets
// reading go on with the small stride.
TEST(ModuleReaderStrideTest, CancelAtTheWarningQuits) {
    GameModule module;
    test::CheckedDialogs dialogs;
    dialogs.ExpectMessage(Warning("pahMapLayout", 1), BoxAnswer::Cancel);

    EXPECT_FALSE(ReadYaml(module, dialogs,
                          "levelPointerArrayHandlers:\n  pahMapLayout:\n    pointerPad: 1\n"));

    EXPECT_EQ(dialogs.exitCodes, std::vector<int>{ModuleReader::kQuitExitCode});
}

}  // namespace
}  // namespace fenmap

#include "core/PrintingDialogs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fenmap {
namespace {

// Boxes are printed and answered so that the work goes on; file dialogs are
// cancelled; ending the program is only recorded.
TEST(PrintingDialogsTest, PrintsBoxesAndAnswersToGoOn) {
    std::ostringstream stream;
    PrintingDialogs dialogs(stream);
    EXPECT_EQ(
        dialogs.ShowMessage({"Error", "Can't open \"module.cfg\"!", BoxIcon::Stop, BoxButtons::Ok}),
        BoxAnswer::Ok);
    EXPECT_EQ(
        dialogs.ShowMessage({"rooms", "YAML content...", BoxIcon::Warning, BoxButtons::OkCancel}),
        BoxAnswer::Ok);
    EXPECT_EQ(
        dialogs.ShowMessage({"Fenmap", "Open it anyway?", BoxIcon::Warning, BoxButtons::YesNo}),
        BoxAnswer::Yes);
    EXPECT_EQ(
        stream.str(),
        "Error: Can't open \"module.cfg\"!\nrooms: YAML content...\nFenmap: Open it anyway?\n");
    EXPECT_FALSE(dialogs.ChooseOpenFile("Choose a ROM file", "", "").has_value());
    EXPECT_FALSE(dialogs.ChooseSaveFile("Save", "", "x").has_value());
    EXPECT_FALSE(dialogs.Ended());
    dialogs.EndProgram(0xC0DE);
    dialogs.EndProgram(0);
    EXPECT_TRUE(dialogs.Ended());
    EXPECT_EQ(dialogs.ExitCode(), 0xC0DE);
}

}  // namespace
}  // namespace fenmap

/*
 * Checks the scroll bar, message box and file dialog helpers without a real window. The scroll
 * tests hand a ScrollState to the helper, which moves it in place, so both the returned value and
 * the position left in the bar matter. The dialog tests first queue the expected boxes with their
 * answers, then call the helper, then read back the recorded requests.
 */
#include "core/WindowTools.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

using namespace WindowTools;

TEST(WindowToolsTest, ScrollStepTable) {
    // Range 0 to 99 with a page of 20: the thumb reaches 99 - 20 + 1 = 80.
    struct Case {
        int32_t code;
        int32_t start;
        int32_t position;  // from the notification
        // -1 stands for a code that gives no new position and leaves the bar where it was.
        int32_t result;
        int32_t after;  // the bar's position afterwards
    };
    // With the line step of 4 passed below and the page of 20, 10 - 4 gives 6, 3 - 4 stops at 0,
    // 78 + 4 stops at 80 and 70 + 20 stops at 80.
    const Case cases[] = {
        {kLineUp, 10, 0, 6, 6},
        {kLineUp, 3, 0, 0, 0},
        {kLineDown, 10, 0, 14, 14},
        {kLineDown, 78, 0, 80, 80},
        {kLineDown, 80, 0, 80, 80},  // at the last position: stays and is returned
        {kPageUp, 50, 0, 30, 30},
        {kPageUp, 15, 0, 0, 0},
        {kPageDown, 50, 0, 70, 70},
        {kPageDown, 70, 0, 80, 80},
        {kThumbTrack, 10, 55, 55, 55},
        {kThumbTrack, 10, 95, 95, 95},  // not clamped
        {kThumbPosition, 10, 55, -1, 10},
        {kTop, 10, 0, -1, 10},
        {kBottom, 10, 0, -1, 10},
        {kEndScroll, 10, 0, -1, 10},
        {9, 10, 0, -1, 10},
        {-1, 10, 0, -1, 10},
    };
    for (const Case& c : cases) {
        ScrollState bar{0, 99, 20, c.start};
        EXPECT_EQ(ScrollStep(c.code, c.position, bar, 4), c.result)
            << "code " << c.code << " from " << c.start;
        // A result of -1 alone would not show that the bar stayed put.
        EXPECT_EQ(bar.position, c.after) << "code " << c.code << " from " << c.start;
        EXPECT_EQ(bar.maximum, 99);
        EXPECT_EQ(bar.page, 20);
    }
}

TEST(WindowToolsTest, ScrollStepLimitFollowsThePage) {
    // Without a page the last position is the maximum plus one.
    ScrollState bar{0, 10, 0, 9};
    // The last position is 10 - 0 + 1 = 11, so 9 + 16 = 25 is cut to 11.
    EXPECT_EQ(ScrollStep(kLineDown, 0, bar, 16), 11);
    // A page as large as the whole range leaves only position 0.
    ScrollState full{0, 15, 16, 0};
    // Here the last position is 15 - 16 + 1 = 0.
    EXPECT_EQ(ScrollStep(kPageDown, 0, full, 16), 0);
}

TEST(WindowToolsTest, SliderPositionOnlyForTrackCodes) {
    // The bar's 17 differs from the notification's 40, so the result shows which of the two is
    // returned.
    ScrollState slider{0, 63, 8, 17};
    EXPECT_EQ(SliderPosition(kThumbTrack, 40, slider), 17);
    EXPECT_EQ(SliderPosition(kEndScroll, 40, slider), 17);
    for (int32_t code : {0, 1, 2, 3, 4, 6, 7, 9}) {
        EXPECT_EQ(SliderPosition(code, 40, slider), -1) << code;
    }
}

TEST(WindowToolsTest, ShowErrorUsesTheDefaultCaptionAndStopIcon) {
    test::CheckedDialogs dialogs;
    dialogs.ExpectMessage("Something failed.");
    ShowError(dialogs, "Something failed.");
    // Stops the test here on a wrong count, since the lines below index the first message.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::Ok);
}

TEST(WindowToolsTest, AskOkCancel) {
    test::CheckedDialogs dialogs;
    // A nonzero third argument suppresses the question: the result is -1 and no box is shown.
    EXPECT_EQ(AskOkCancel(dialogs, "Quiet?", 1), -1);
    EXPECT_EQ(AskOkCancel(dialogs, "Quiet?", -5, "Caption"), -1);
    EXPECT_TRUE(dialogs.messages.empty());

    // Both boxes have the same text, so the order of the answers matters: Ok gives 0 to the first
    // call, Cancel gives 1 to the second.
    dialogs.ExpectMessage("Go on?", BoxAnswer::Ok);
    dialogs.ExpectMessage("Go on?", BoxAnswer::Cancel);
    EXPECT_EQ(AskOkCancel(dialogs, "Go on?", 0), 0);
    EXPECT_EQ(AskOkCancel(dialogs, "Go on?", 0, "Unit placement"), 1);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[1].caption, "Unit placement");
    for (const MessageBoxRequest& box : dialogs.messages) {
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.buttons, BoxButtons::OkCancel);
    }
}

TEST(WindowToolsTest, FileDialogsAppendTheChoiceOrLeaveTheName) {
    test::CheckedDialogs dialogs;
    const std::string filter = "Bitmaps (*.bmp)|*.bmp||";
    dialogs.ExpectOpenFile("Open it", std::string("/data/a.nes"));
    dialogs.ExpectOpenFile("Open it", std::nullopt);
    dialogs.ExpectSaveFile("Save it", std::string("/data/b"));
    dialogs.ExpectSaveFile("Save it", std::nullopt);

    // The prefix shows that a chosen path is appended to the string, not assigned over it.
    std::string name = "pre:";
    EXPECT_EQ(ChooseOpenFile(dialogs, name, "Open it", filter), 0);
    EXPECT_EQ(name, "pre:/data/a.nes");
    EXPECT_EQ(ChooseOpenFile(dialogs, name, "Open it", filter), -1);
    EXPECT_EQ(name, "pre:/data/a.nes");

    std::string saved;
    EXPECT_EQ(ChooseSaveFile(dialogs, saved, "Save it", filter, "/data/start.nes"), 0);
    EXPECT_EQ(saved, "/data/b");
    EXPECT_EQ(ChooseSaveFile(dialogs, saved, "Save it", filter, "/data/start.nes"), -1);
    EXPECT_EQ(saved, "/data/b");

    // Cancelled dialogs are recorded too, so index 2 is the first save request.
    ASSERT_EQ(dialogs.fileRequests.size(), 4u);
    EXPECT_FALSE(dialogs.fileRequests[0].save);
    EXPECT_EQ(dialogs.fileRequests[0].filter, filter);
    EXPECT_EQ(dialogs.fileRequests[0].initialName, "");
    EXPECT_TRUE(dialogs.fileRequests[2].save);
    EXPECT_EQ(dialogs.fileRequests[2].title, "Save it");
    EXPECT_EQ(dialogs.fileRequests[2].filter, filter);
    EXPECT_EQ(dialogs.fileRequests[2].initialName, "/data/start.nes");
}

}  // namespace
}  // namespace fenmap

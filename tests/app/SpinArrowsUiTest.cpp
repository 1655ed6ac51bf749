/*
 * Drives the spin control with simulated mouse and key input and checks the code and position
 * pairs it emits. The fixture appends each Scrolled signal to one list, so the tests can compare
 * order as well as content, and clear the list between phases.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/SpinArrows.h"
#include "core/WindowTools.h"

namespace fenmap {
namespace {

using Reports = std::vector<std::pair<int, int>>;

class SpinArrowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        spin.resize(18, 30);
        spin.SetRange(0, 3);
        QObject::connect(&spin, &SpinArrows::Scrolled,
                         [this](int code, int position) { reports.emplace_back(code, position); });
        spin.show();
    }

    SpinArrows spin;
    Reports reports;
};

constexpr int kStep = WindowTools::kThumbPosition;
constexpr int kEnd = WindowTools::kEndScroll;

TEST_F(SpinArrowsTest, EachStepReportsItsPositionAndTheReleaseEndsScrolling) {
    QTest::mouseClick(&spin, Qt::LeftButton, {}, spin.ArrowRect(1).center());
    QTest::mouseClick(&spin, Qt::LeftButton, {}, spin.ArrowRect(1).center());
    QTest::mouseClick(&spin, Qt::LeftButton, {}, spin.ArrowRect(-1).center());
    // Each click gives two reports, the step with its new position and then the end with that same
    // position: up to 1, up to 2, back down to 1.
    EXPECT_EQ(reports,
              (Reports{{kStep, 1}, {kEnd, 1}, {kStep, 2}, {kEnd, 2}, {kStep, 1}, {kEnd, 1}}));

    // At an end of the range the position stays, and the release still ends
    // scrolling.
    reports.clear();
    spin.SetPosition(0);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, spin.ArrowRect(-1).center());
    EXPECT_EQ(reports, (Reports{{kStep, 0}, {kEnd, 0}}));
    // A position beyond the range is clamped, so 7 becomes 3.
    spin.SetPosition(7);
    EXPECT_EQ(spin.Position(), 3);
}

TEST_F(SpinArrowsTest, HoldingRepeatsOnlyWhileThePointerIsOnTheArrow) {
    // With the fixture's maximum of 3 the held arrow could stop at the end of the range, which
    // would look like a pause.
    spin.SetRange(0, 100);
    const QPoint up = spin.ArrowRect(1).center();
    QTest::mousePress(&spin, Qt::LeftButton, {}, up);
    QTest::qWait(SpinArrows::kRepeatDelayMs + 4 * SpinArrows::kRepeatIntervalMs);
    const int held = spin.Position();
    EXPECT_GT(held, 2);
    for (const auto& [code, position] : reports) {
        EXPECT_EQ(code, kStep);
    }

    // Off the arrow (onto the other one) the repeat pauses.
    QTest::mouseMove(&spin, spin.ArrowRect(-1).center());
    QTest::qWait(6 * SpinArrows::kRepeatIntervalMs);
    const int paused = spin.Position();
    // One more repeat may fire between reading held and the pointer leaving the arrow; the second
    // wait then shows that the position has settled.
    EXPECT_LE(paused, held + 1);
    QTest::qWait(6 * SpinArrows::kRepeatIntervalMs);
    EXPECT_EQ(spin.Position(), paused);

    // Releasing over the other arrow still ends the scrolling, at the paused position and without
    // a step down.
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, spin.ArrowRect(-1).center());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), std::make_pair(kEnd, paused));
    // No repeat after the release.
    const size_t count = reports.size();
    QTest::qWait(SpinArrows::kRepeatDelayMs + 2 * SpinArrows::kRepeatIntervalMs);
    EXPECT_EQ(reports.size(), count);
}

TEST_F(SpinArrowsTest, AnEmptyRangeReportsNothing) {
    // A maximum below the minimum makes the range empty, so neither mouse nor keyboard may report
    // even an end code.
    spin.SetRange(0, -1);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, spin.ArrowRect(1).center());
    spin.setFocus();
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(spin.Position(), 0);
}

}  // namespace
}  // namespace fenmap

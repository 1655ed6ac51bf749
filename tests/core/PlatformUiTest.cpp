/*
 * Checks the Qt side of the core library on real widgets: file filters, a hexadecimal line edit,
 * scroll bars, child geometry, label drawing and bitmaps shown in a QLabel. Widget tests drive the
 * object as a user or the program would and then read its state back. Drawing tests work on plain
 * arrays of 32-bit pixels wrapped in a PixelSurface, so results can be compared exactly. DrawLabel
 * is also compared with test::DrawPlainLabel, a second implementation that serves as its
 * reference. The widgets need a running QApplication.
 */
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BitmapHandle.h"
#include "core/QtDialogs.h"
#include "core/ScrollAdapter.h"
#include "core/SurfaceTools.h"
#include "core/ValueEdit.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"
#include "support/qt/PlainLabel.h"

namespace fenmap {
namespace {

TEST(QtDialogsTest, PipeFilterBecomesQtFilter) {
    // Input is pairs of name and pattern split by bars and closed by two bars. A name that already
    // shows its pattern does not get it twice.
    EXPECT_EQ(QtDialogs::ToQtFilter("NES roms (*.nes)|*.nes|All Files (*.*)|*.*||"),
              QString("NES roms (*.nes);;All Files (*.*)"));
    // Here the name has no pattern, so it is added in parentheses, with the semicolon turned into
    // the space Qt expects.
    EXPECT_EQ(QtDialogs::ToQtFilter("Pictures|*.bmp;*.png||"), QString("Pictures (*.bmp *.png)"));
}

TEST(ValueEditTest, ProgramUpdatesAreFlaggedAndUserTypingIsNot) {
    ValueEdit edit;
    std::vector<bool> seen;
    // The flag is read while the signal is being delivered, which is when a listener has to tell a
    // program update from typing; after SetNumber returns it is false again.
    QObject::connect(&edit, &QLineEdit::textChanged,
                     [&](const QString&) { seen.push_back(edit.settingText); });
    edit.SetNumber(255);
    EXPECT_EQ(edit.text(), QString("ff"));
    // Negative numbers show as their 32-bit two's complement, hence eight digits.
    edit.SetNumber(-1);
    EXPECT_EQ(edit.text(), QString("ffffffff"));
    EXPECT_FALSE(edit.settingText);
    edit.clear();
    // Real key events, so the changes take the path of user typing. The prefix "0x" is accepted,
    // and 10 is read as hexadecimal, giving 16.
    QTest::keyClicks(&edit, "0x10");
    EXPECT_EQ(edit.GetNumber(), 16u);
    // Guards the indexing below; the first two entries come from the two SetNumber calls, the last
    // from the final key.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[1]);
    EXPECT_FALSE(seen.back());

    // The letter g is no hexadecimal digit and adds nothing to the value.
    edit.SetText("g1");
    EXPECT_EQ(edit.GetNumber(), 1u);
    // GetText returns at most 255 characters, however long the text given to SetText was.
    edit.SetText(std::string(300, 'a'));
    EXPECT_EQ(edit.GetText().size(), 255u);
    char buffer[8];
    edit.SetText("abc");
    edit.GetText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
    // The array was never initialised and the text ends at index 3, so a zero here shows that
    // GetText also writes the last byte.
    EXPECT_EQ(buffer[7], 0);
}

TEST(ValueEditTest, SetTextKeepsTheSelection) {
    ValueEdit edit;
    edit.SetText("1234");
    // Start 1 and length 2 select "23". A plain QLineEdit::setText would drop the selection;
    // SetText puts it back over the new characters at the same places.
    edit.setSelection(1, 2);
    edit.SetText("abcd");
    EXPECT_EQ(edit.selectionStart(), 1);
    EXPECT_EQ(edit.selectedText(), QString("bc"));
}

TEST(ValueEditTest, SetTextKeepingEndKeepsACaretAtTheEndThere) {
    ValueEdit edit;
    // In an empty field position 0 is also the end, so the caret has to move behind the new digit.
    edit.SetText();
    edit.SetNumberKeepingEnd(0);
    EXPECT_EQ(edit.text(), QString("0"));
    EXPECT_EQ(edit.cursorPosition(), 1);
    edit.SetText("08");
    // The caret is at the end of two characters and the new text has one, so the end is now 1.
    edit.setCursorPosition(2);
    edit.SetTextKeepingEnd("8");
    EXPECT_EQ(edit.cursorPosition(), 1);
    // Elsewhere the caret and the selection are kept as SetText keeps them.
    edit.SetText("1234");
    // Position 1 of 4 is not the end, so the caret stays at 1 although the text grows.
    edit.setCursorPosition(1);
    edit.SetTextKeepingEnd("abcdef");
    EXPECT_EQ(edit.cursorPosition(), 1);
    // This selects everything and leaves the caret at the end, yet the selection wins:
    // selectionStart would be -1 if it had been dropped.
    edit.setSelection(0, 6);
    edit.SetTextKeepingEnd("xyz");
    EXPECT_EQ(edit.selectionStart(), 0);
    EXPECT_FALSE(edit.settingText);
}

TEST(ScrollAdapterTest, ActionsArriveAsCodesAndTheHandlerDecidesThePosition) {
    QScrollBar bar(Qt::Horizontal);
    std::vector<std::pair<int, int>> calls;
    // Declared before it is created because the callback captures it by reference; the callback
    // may run just after the assignment.
    ScrollAdapter* adapter = nullptr;
    adapter = new ScrollAdapter(&bar, [&](int code, int position) {
        calls.emplace_back(code, position);
        // Moving is left to the handler: ScrollStep changes the adapter's state, and a line step
        // here is 16 positions.
        WindowTools::ScrollStep(code, position, adapter->State(), 16);
    });
    // Positions 0 to 100 with a page of 16: the thumb reaches 85.
    adapter->SetRange(0, 100, 16);
    // The last position is 100 - 16 + 1 = 85, where the page covers 85 to 100.
    EXPECT_EQ(bar.maximum(), 85);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One action makes two calls, first its own code and then the end of scrolling.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, WindowTools::kLineDown);
    EXPECT_EQ(calls[1].first, WindowTools::kEndScroll);
    EXPECT_EQ(adapter->Position(), 16);
    EXPECT_EQ(bar.value(), 16);
    // More page steps than the range has room for, so the position has to stop at 85.
    for (int i = 0; i < 10; ++i) {
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    EXPECT_EQ(adapter->Position(), 85);
    EXPECT_EQ(bar.value(), 85);
    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    // Code 6 does not move the thumb: ScrollStep leaves the position alone.
    EXPECT_EQ(calls[calls.size() - 2].first, WindowTools::kTop);
    EXPECT_EQ(adapter->Position(), 85);
}

TEST(ScrollAdapterTest, PositionsOutsideTheRangeStopAtItsEnds) {
    QScrollBar bar(Qt::Horizontal);
    // The callback does nothing, so the positions below come from SetPosition alone.
    ScrollAdapter adapter(&bar, [](int, int) {});
    adapter.SetRange(0, 100, 16);
    adapter.SetPosition(200);
    EXPECT_EQ(adapter.Position(), 85);
    EXPECT_EQ(bar.value(), 85);
    adapter.SetPosition(-5);
    EXPECT_EQ(adapter.Position(), 0);
    adapter.SetPosition(40);
    EXPECT_EQ(adapter.Position(), 40);
}

TEST(WindowToolsUiTest, HitTestChildEdges) {
    QWidget parent;
    QLabel child(&parent);
    // The child covers x 10 to 39 and y 20 to 59; the points below lie on both sides of these
    // edges.
    child.setGeometry(10, 20, 30, 40);
    QPoint local;
    EXPECT_TRUE(WindowTools::HitTestChild(QPoint(10, 20), &parent, &child, &local));
    EXPECT_EQ(local, QPoint(0, 0));
    EXPECT_FALSE(WindowTools::HitTestChild(QPoint(40, 30), &parent, &child, &local));
    // The local position is filled in on a miss too: 40 - 10 and 30 - 20.
    EXPECT_EQ(local, QPoint(30, 10));
    // The last argument may be left out when the local position is not wanted.
    EXPECT_TRUE(WindowTools::HitTestChild(QPoint(39, 59), &parent, &child));
    EXPECT_FALSE(WindowTools::HitTestChild(QPoint(39, 60), &parent, &child));
}

TEST(WindowToolsUiTest, PlaceBesideUsesTheAnchorsOffset) {
    QWidget parent;
    QLabel anchor(&parent);
    QScrollBar bar(&parent);
    anchor.setGeometry(10, 20, 100, 50);
    bar.resize(17, 33);
    // The offset 100, 0 is added to the anchor's corner at 10, 20. A width of -1 keeps the bar's
    // 17, while the height becomes 50.
    WindowTools::PlaceBeside(&bar, &anchor, 100, 0, -1, 50);
    EXPECT_EQ(bar.geometry(), QRect(110, 20, 17, 50));
}

TEST(DrawLabelTest, DrawsInsideTheBoxOnlyAndKeepsTheFourthByteClear) {
    SurfaceBuffer picture;
    CommonTools::CreateSurfaceBuffer(picture, 40, 120);
    // A background that is neither black nor white, so the counts below take in label pixels
    // alone.
    CommonTools::FillSurface(picture, 0x204060);
    WindowTools::DrawLabel("Room", picture, 10, 4, 10, 15, 0xFFFFFF, WindowTools::kLabelHalo);
    const PixelSurface& s = picture.surface;
    int white = 0;
    int black = 0;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            uint32_t p = s.At(x, y);
            // The top byte of a pixel stays unused in these surfaces, so drawing must not leave an
            // alpha value there.
            EXPECT_EQ(p >> 24, 0u);
            if (p == 0xFFFFFF) {
                ++white;
            }
            if (p == 0x000000) {
                ++black;
            }
            // Nothing is drawn above the box (the halo only moves it down by
            // less than its own height and left by a little).
            if (y < 10 - 2) {
                EXPECT_EQ(p, 0x204060u) << x << "," << y;
            }
        }
    }
    // A loose bound, since the exact number of pixels depends on the font. The halo surrounds the
    // letters and so covers more than they do.
    EXPECT_GT(white, 10);
    EXPECT_GT(black, white);
}

// DrawLabel against every pass drawn with its own drawText: texts with line
// breaks, tabs, mnemonics, length variants, right-to-left script, accents
// and none at all, boxes cut at the surface's edges, every flag.
TEST(DrawLabelTest, EqualsOneDrawTextPerPassForEveryKindOfText) {
    struct Box {
        // The order follows DrawLabel, with y before x.
        int32_t width, height, y, x, charWidth, charHeight;
    };
    const std::vector<std::string> texts = {
        "0",
        "1f",
        "ff",
        "Room",
        "Area 2 Indoor",
        "",
        " ",
        "two\nlines",
        "three\nshort\nlines",
        "cr\rand lf\r\n",
        "tab\there",
        "A&B &&",
        "\x9c",
        "one\x9ctwo",
        "\xc3\x84\xc3\xb6 caf\xc3\xa9",
        "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12",
        "abc \xd7\xa9\xd7\x9c def",
        "trailing   ",
        "a rather long name that runs past the right edge of the picture"};
    // The third box starts left of its surface at x -5, the fourth above it at y -8, and the last
    // surface, 9 by 7, is smaller than a single 18 by 24 cell.
    const std::vector<Box> boxes = {
        {34, 54, 6, 6, 18, 24},    {230, 230, 3, 4, 10, 15}, {60, 20, 12, -5, 7, 9},
        {200, 90, -8, 20, 30, 40}, {9, 7, 0, 0, 18, 24},
    };
    for (const std::string& text : texts) {
        for (const Box& b : boxes) {
            // The values 0 to 3 are all combinations of the two lowest flag bits.
            for (uint32_t flags = 0; flags < 4; ++flags) {
                SCOPED_TRACE(testing::Message()
                             << "\"" << text << "\" in " << b.width << "x" << b.height << " at "
                             << b.x << "," << b.y << ", cell " << b.charWidth << "x" << b.charHeight
                             << ", flags " << flags);
                std::vector<uint32_t> fast(static_cast<size_t>(b.width) * b.height);
                for (size_t i = 0; i < fast.size(); ++i) {
                    // Neighbouring pixels differ, such as 0x010307 and then 0x02060E, so a wrong
                    // blend or a shifted copy of the background shows up.
                    fast[i] = static_cast<uint32_t>(i * 0x010307u) & 0x00FFFFFFu;
                }
                // Copied before either drawing, so both start from the same pixels.
                std::vector<uint32_t> plain = fast;
                PixelSurface fastSurface{b.width, b.height, fast.data()};
                PixelSurface plainSurface{b.width, b.height, plain.data()};
                WindowTools::DrawLabel(text, fastSurface, b.y, b.x, b.charWidth, b.charHeight,
                                       0x30C0F0, flags);
                test::DrawPlainLabel(text, plainSurface, b.y, b.x, b.charWidth, b.charHeight,
                                     0x30C0F0, flags);
                // Compares whole surfaces, so a pixel touched outside the text counts as well.
                ASSERT_EQ(fast, plain);
            }
        }
    }
}

TEST(BitmapHandleTest, BitmapHoldsTheSurfacePixels) {
    std::vector<uint32_t> pixels = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF};
    BitmapHandle handle;
    QLabel label;
    PixelSurface surface{3, 2, pixels.data()};
    handle.Show(&label, surface);
    EXPECT_EQ(label.size(), QSize(3, 2));
    QImage image = handle.Bitmap().toImage();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The image reports opaque pixels with 0xFF on top, which the surface does not have,
            // so just the three colour bytes are compared.
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFFu, pixels[y * 3 + x]);
        }
    }
    handle.Release();
    EXPECT_TRUE(handle.Bitmap().isNull());
}

// Widths below, at and past the four-pixel steps of the copy; the stored
// bits are the surface's with the top byte set, whatever it held before.
TEST(BitmapHandleTest, LabelShowsExactlyTheSurfaceAtEveryWidth) {
    // 1 and 3 stay below one step of four, 4, 8 and 448 end exactly on one, and 5 and 13 leave a
    // single pixel over.
    for (const int32_t width : {1, 3, 4, 5, 8, 13, 448}) {
        SCOPED_TRACE(width);
        const int32_t height = 3;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        // A simple generator that wraps around in unsigned arithmetic: it fills the top byte with
        // varied values, and a failing width gives the same pixels on each run.
        uint32_t value = 0x12345678u + static_cast<uint32_t>(width);
        for (uint32_t& pixel : pixels) {
            value = value * 1664525u + 1013904223u;
            pixel = value;
        }
        BitmapHandle handle;
        QLabel label;
        handle.Show(&label, PixelSurface{width, height, pixels.data()});
        // Taken from the label, not from the handle, so this checks what is actually displayed.
        // Format_RGB32 gives 32-bit pixels that can be read directly.
        const QImage shown = label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // Must hold before the raw reads below, which rely on the width and height.
        ASSERT_EQ(shown.size(), QSize(width, height));
        for (int32_t y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(shown.constScanLine(y));
            for (int32_t x = 0; x < width; ++x) {
                ASSERT_EQ(line[x], pixels[static_cast<size_t>(y * width + x)] | 0xFF000000u)
                    << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace fenmap

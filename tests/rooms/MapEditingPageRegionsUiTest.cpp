#include "rooms/MapEditingPage.h"
#include "support/qt/LabelPixels.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "rooms/MapDisplayOverlay.h"
#include "rooms/MapEditingPageTestFixture.h"

namespace fenmap {
namespace {

using test::MapEditingPageUiTest;
using test::Pixels;
using test::Shown;

const QString kCellsType = QStringLiteral("application/x-fenmap-cells");

// The value at map cell (column, row) of the page's view.
TSA ValueAt(const MapEditor& editor, int32_t column, int32_t row) {
    const RoomMapView::Place place = editor.View().PlaceOf(column, row);
    return editor.View().Screen(place.k).At(place.tileRow, place.tileColumn);
}

class MapEditingPageRegionsUiTest : public MapEditingPageUiTest {
  protected:
    void SetUp() override {
        // Nothing another test left on the clipboard is pasted here.
        QGuiApplication::clipboard()->clear();
        test::BuildRegionRooms(game);
        Open();
    }
    // A drag with Ctrl held from one place of the page to another.
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(page.get(), Qt::LeftButton, Qt::ControlModifier, from);
        Move(to, Qt::LeftButton);
        QTest::mouseRelease(page.get(), Qt::LeftButton, Qt::ControlModifier, to);
    }
};

TEST_F(MapEditingPageRegionsUiTest, CtrlDragSelectsAndTheMapScrollsByItselfAtTheEdge) {
    // Ticks of 2 ms instead of the page's own, so that the test runs fast.
    page->AutoScrollTimer()->setInterval(2);
    QTest::mousePress(page.get(), Qt::LeftButton, Qt::ControlModifier, OnMapCell(2, 3));
    EXPECT_TRUE(Editor().Selecting());
    // Escape is for the page now (the window's focus goes there).
    EXPECT_EQ(page->focusWidget(), page.get());
    // Held past the right edge, the map goes on scrolling a line per tick up
    // to the end of the map (768 - 320), and the scroll bar follows.
    Move(OnMap(MapEditor::kDisplayWidth + 20, 200), Qt::LeftButton);
    EXPECT_EQ(Editor().ScrollX(), 16);
    EXPECT_TRUE(page->AutoScrollTimer()->isActive());
    for (int i = 0; i < 300 && page->AutoScrollTimer()->isActive(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(page->AutoScrollTimer()->isActive());
    EXPECT_EQ(Editor().ScrollX(), 448);
    EXPECT_EQ(page->HorizontalBar()->value(), 448);
    QTest::mouseRelease(page.get(), Qt::LeftButton, Qt::NoModifier,
                        OnMap(MapEditor::kDisplayWidth + 20, 200));
    EXPECT_FALSE(Editor().Selecting());
    EXPECT_EQ(Editor().Selection().Region(), (MapRegion{2, 3, 46, 7}));
    EXPECT_EQ(page->StatusText()->text(), "Selected 46 x 7 cells.");
    const std::vector<uint32_t> outlined = Shown(page->MapDisplay());
    EXPECT_EQ(outlined, Pixels(Editor().MapPicture().image.surface));

    // Escape ends it: the display is the plain map at that scroll position.
    QTest::keyClick(page.get(), Qt::Key_Escape);
    EXPECT_FALSE(Editor().Selection().Active());
    MapEditor plain(game);
    plain.InitPage();
    ASSERT_TRUE(plain.ShowRoom());
    plain.ScrollTo(false, 448);
    EXPECT_NE(Shown(page->MapDisplay()), outlined);
    EXPECT_EQ(Shown(page->MapDisplay()), Pixels(plain.MapPicture().image.surface));
}

TEST_F(MapEditingPageRegionsUiTest, CopyPutsThePngOfTheRegionAndItsCellsOnTheClipboard) {
    ChooseMode(MapEditor::kModePhysics);
    Drag(OnMapCell(1, 2), OnMapCell(6, 5));
    page->CopyCells();
    EXPECT_EQ(page->StatusText()->text(), "Copied 6 x 4 cells.");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The picture is the region as the map display draws it in the mode, at
    // 1:1 and without outline.
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    ASSERT_EQ(png.size(), QSize(96, 64));
    SurfaceBuffer whole;
    ASSERT_TRUE(Editor().DrawWholeMap(whole));
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            ASSERT_EQ(png.pixel(x, y) & 0xFFFFFFu, whole.surface.At(16 + x, 32 + y))
                << x << " " << y;
        }
    }
    EXPECT_EQ(data->imageData().value<QImage>().size(), QSize(96, 64));
    // The cells as data of the editor's own type: the physics of each.
    const QByteArray bytes = data->data(kCellsType);
    MapClipboardCells cells;
    ASSERT_TRUE(MapClipboardCells::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                             static_cast<size_t>(bytes.size()), cells));
    ASSERT_EQ(cells.Columns(), 6);
    ASSERT_EQ(cells.Rows(), 4);
    EXPECT_EQ(cells.Parts(), MapEditMode::kPartPhysics);
    EXPECT_EQ(cells.At(5, 3).value, (TSA{0, 0, ValueAt(Editor(), 6, 5).physics}));
}

TEST_F(MapEditingPageRegionsUiTest, PasteFloatsUnderThePointerAClickPlacesItARightClickDropsIt) {
    Drag(OnMapCell(1, 2), OnMapCell(3, 3));
    page->CopyCells();
    const TSA copied = ValueAt(Editor(), 1, 2);
    // Another program takes the clipboard: the page's own copy is pasted.
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    Move(OnMapCell(5, 8), Qt::NoButton);
    page->PasteCells();
    ASSERT_TRUE(Editor().FloatingPaste().Active());
    EXPECT_FALSE(Editor().Selection().Active());
    EXPECT_EQ(Editor().FloatingPaste().Column(), 5);
    EXPECT_EQ(Editor().FloatingPaste().Row(), 8);
    EXPECT_EQ(page->StatusText()->text().toStdString(), MapEditor::kPastingText);
    Move(OnMapCell(7, 9), Qt::NoButton);
    EXPECT_EQ(Editor().FloatingPaste().Column(), 7);
    EXPECT_EQ(Shown(page->MapDisplay()), Pixels(Editor().MapPicture().image.surface));
    Click(OnMapCell(7, 9));
    EXPECT_EQ(page->StatusText()->text(), "Pasted 6 cells.");
    EXPECT_EQ(ValueAt(Editor(), 7, 9), copied);
    EXPECT_TRUE(Editor().EditMark());
    EXPECT_TRUE(Editor().FloatingPaste().Active());
    EXPECT_EQ(page->PageEditName(), "Paste cells");
    // A right click drops it and copies nothing into the chooser.
    const int32_t group = Editor().Picker(MapEditor::kTileChooser).SelectedIndex();
    Click(OnMapCell(10, 1), Qt::RightButton);
    EXPECT_FALSE(Editor().FloatingPaste().Active());
    EXPECT_EQ(Editor().Picker(MapEditor::kTileChooser).SelectedIndex(), group);

    // Cells of the editor's own type on the clipboard come first.
    MapClipboardCells other(2, 1, MapEditMode::kAllParts);
    other.At(0, 0) = {{0x44, 1, 2}, true};
    other.At(1, 0) = {{0x48, 3, 4}, true};
    const std::vector<uint8_t> bytes = other.ToBytes();
    auto* foreign = new QMimeData;
    foreign->setData(kCellsType, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(foreign);
    page->PasteCells();
    EXPECT_EQ(Editor().FloatingPaste().Cells(), other);
    QTest::keyClick(page.get(), Qt::Key_Escape);
    EXPECT_FALSE(Editor().FloatingPaste().Active());
    EXPECT_EQ(page->StatusText()->text(), "");
}

TEST_F(MapEditingPageRegionsUiTest, TheGridLiesOverTheDisplayAndOffItIsAsBefore) {
    const std::vector<uint32_t> before = Shown(page->MapDisplay());
    page->SetGridShown(true);
    const std::vector<uint32_t> grid = Shown(page->MapDisplay());
    EXPECT_EQ(grid, Pixels(Editor().MapPicture().image.surface));
    const int width = MapEditor::kDisplayWidth;
    auto at = [width](const std::vector<uint32_t>& pixels, int x, int y) {
        return pixels[static_cast<size_t>(y * width + x)];
    };
    auto darkened = [](uint32_t colour, uint32_t keep) {
        return (((colour >> 16) & 0xFF) * keep / 256) << 16 |
               (((colour >> 8) & 0xFF) * keep / 256) << 8 | ((colour & 0xFF) * keep / 256);
    };
    // 320 x 320 map pixels on 448 x 420: map x 16 begins at display x 23, x 32
    // at 45, the second screen column (x 256) at 359; map y 16 at display y
    // 21, the second screen row (y 240) at 315.
    const uint32_t border = MapDisplayOverlay::kScreenBorderColour;
    EXPECT_EQ(at(grid, 0, 100), border);
    EXPECT_EQ(at(grid, 359, 50), border);
    EXPECT_EQ(at(grid, 100, 315), border);
    EXPECT_EQ(at(grid, 23, 100), darkened(at(before, 23, 100), MapDisplayOverlay::kTileLineKeep));
    EXPECT_EQ(at(grid, 45, 100), darkened(at(before, 45, 100), MapDisplayOverlay::kBlockLineKeep));
    EXPECT_EQ(at(grid, 100, 21), darkened(at(before, 100, 21), MapDisplayOverlay::kTileLineKeep));
    EXPECT_EQ(at(grid, 24, 100), at(before, 24, 100));
    EXPECT_EQ(at(grid, 358, 50), at(before, 358, 50));
    page->SetGridShown(false);
    EXPECT_EQ(Shown(page->MapDisplay()), before);
}

}  // namespace
}  // namespace fenmap

/*
 * Exports the tiles of a Room to a PNG, changes its colours and imports it again through real
 * clicks in the File menu, then checks the map picture, the image bytes, the status line and the
 * undo steps. ExportAndRecolour produces the changed file. ExpectImport then reads that file to
 * work out the questions to come, so it must run after the export and before the click on the
 * import item. Both get their expected values by calling the graphics classes directly on the same
 * game. The tests are compiled only where FENMAP_DEMO_DIR is defined.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/GraphicsCommands.h"
#include "app/MainDialog.h"
#include "app/MainStatusBar.h"
#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "rooms/GraphicsExport.h"
#include "rooms/GraphicsImport.h"
#include "rooms/MapEditingPage.h"
#include "support/TestImage.h"
#include "support/qt/DemoWindowTest.h"
#include "support/qt/LabelPixels.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

using Kind = GraphicsSheet::Kind;

// File > Export Graphics... and Import Graphics... in the main window over the
// demo game, clicked as a user clicks them.
class MainDialogGraphicsUiTest : public test::DemoWindowTest {
  protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        dir = test::MakeTempDir("graphics-window");
    }
    void TearDown() override {
        DemoWindowTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Finds the menu by its exact text, including the ampersand of the shortcut. A null result is
    // caught by ClickFileItem, which asserts on it.
    QMenu* FileMenu() const {
        for (QAction* entry : window->MenuBar()->actions()) {
            if (entry->text() == QStringLiteral("&File")) {
                return entry->menu();
            }
        }
        return nullptr;
    }
    // Opens the File menu and clicks the item: the press opens the undo step
    // of what the item does.
    void ClickFileItem(const QString& text) {
        QMenu* menu = FileMenu();
        // A failed ASSERT leaves only this helper. The calling test goes on and fails at its own
        // checks.
        ASSERT_NE(menu, nullptr);
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        // The menu must be on screen before the click, which is aimed at the middle of the
        // rectangle the item occupies there.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                // Delivers events that are still queued, so the caller sees the finished result of
                // the command.
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    // The entry for the Room's slots has an index equal to the number of background tile banks:
    // with 8 banks it is entry 8.
    int SlotsItem() const { return static_cast<int>(game.module.bgTileBanks); }

    // Exports the current Room's slots through the menu into tiles.png and
    // gives every pixel of it another colour; the file's name.
    std::string ExportAndRecolour() {
        const std::string path = dir + "/tiles.png";
        // The two numbers answer the two choices of the dialog: the sheet, and then the palette,
        // where 0 goes with the kNeutral palette used for the expected bytes below.
        dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::vector<int>{SlotsItem(), 0});
        dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, path);
        ClickFileItem(QStringLiteral("Export Graphics..."));
        std::vector<uint8_t> expected;
        std::string error;
        // Encodes the same sheet and palette without the menu, so the exported file can be
        // compared byte for byte.
        EXPECT_TRUE(GraphicsExport::Encode(game, GraphicsSheet(game, Kind::RoomSlots),
                                           GraphicsPalette(game, GraphicsPalette::kNeutral),
                                           expected, error));
        EXPECT_EQ(*CommonTools::ReadWholeFile(path), expected);
        EXPECT_EQ(window->StatusBar()->currentMessage().toStdString(), "Exported " + path);
        PngPicture picture;
        EXPECT_TRUE(PngFile::ReadPicture(path, picture, error)) << error;
        for (uint8_t& index : picture.indices) {
            // Flipping the lowest bit swaps neighbouring colours: 0 becomes 1, 1 becomes 0, 2
            // becomes 3. Every pixel changes, yet each index stays within its pair and so inside
            // any palette with an even number of colours.
            index ^= 1;
        }
        EXPECT_TRUE(PngFile::WriteIndexed(path, picture, error)) << error;
        return path;
    }
    // What Import Graphics... of path asks: the choice, the file and (Yes)
    // the question about the Rooms that share the changed groups.
    void ExpectImport(const std::string& path) {
        // A separate import object prepares the same file to learn which Rooms the question will
        // name. The recoloured file must therefore already exist.
        GraphicsImport preview(game, GraphicsSheet(game, Kind::RoomSlots),
                               GraphicsPalette(game, GraphicsPalette::kNeutral));
        ASSERT_TRUE(preview.PrepareFile(path));
        const std::vector<uint32_t> sharing = preview.SharingRooms();
        // The queued question lists these Rooms, so an empty list would leave it with nothing to
        // ask about.
        ASSERT_FALSE(sharing.empty());
        dialogs.ExpectChoice(GraphicsCommands::kImportTitle, std::vector<int>{SlotsItem(), 0});
        dialogs.ExpectOpenFile(GraphicsCommands::kImportTitle, path);
        dialogs.ExpectMessage(
            CommonTools::JoinStrings(
                GraphicsCommands::kSharedText, "\n",
                GraphicsImport::RoomList(game, sharing, GraphicsCommands::kRoomsNamed), "\n",
                GraphicsCommands::kSharedQuestion),
            BoxAnswer::Yes);
    }
    void Undo(QWidget* target) {
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QString UndoText() const { return window->History()->UndoText(); }

    std::string dir;
};

TEST_F(MainDialogGraphicsUiTest, RecolouredTilesShowOnTheMapEditingPageAsOneUndoStep) {
    window->ChangeRoom(0);
    auto* page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    ASSERT_TRUE(page->Editor().View().valid);
    // Picture and bytes are both kept, because the undo at the end has to restore the one as well
    // as the other.
    const std::vector<uint32_t> before = test::Shown(page->MapDisplay());
    const std::vector<uint8_t> image = game.image.bytes;

    const std::string path = ExportAndRecolour();
    ExpectImport(path);
    ClickFileItem(QStringLiteral("Import Graphics..."));
    const std::vector<uint32_t> after = test::Shown(page->MapDisplay());
    EXPECT_NE(after, before);
    EXPECT_NE(game.image.bytes, image);
    // The same pointer also means that page may still be used after the import.
    EXPECT_EQ(window->CurrentPage(), page) << "the page is shown again, not made anew";
    EXPECT_EQ(window->StatusBar()->currentMessage().toStdString(), "Imported " + path);
    EXPECT_TRUE(window->windowTitle().endsWith(QString::fromLatin1(MainDialog::kUnsavedMark)));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo ") + QString::fromLatin1(GraphicsImport::kStepName));
    // A page made now draws what the page shows.
    window->ShowPage(MainDialog::kMapAllocationPage);
    // Leaving the tab and coming back makes another page object, so the old pointer must be
    // replaced before it is used again.
    page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    EXPECT_EQ(test::Shown(page->MapDisplay()), after);

    // A single undo has to bring back everything, which shows that the import was recorded as one
    // step.
    Undo(page);
    EXPECT_EQ(game.image.bytes, image);
    EXPECT_EQ(test::Shown(page->MapDisplay()), before);
}

// Showing the page again would drop unconverted map paint: the page asks
// first, and the conversion is an undo step of its own before the import's.
TEST_F(MainDialogGraphicsUiTest, UnconvertedPaintIsOfferedForConversionAsAStepOfItsOwn) {
    window->ChangeRoom(0);
    auto* page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    MapEditor& editor = page->Editor();
    ASSERT_TRUE(editor.View().valid);
    const std::vector<uint8_t> image = game.image.bytes;
    // The export runs before anything is painted, so no question about converting the map has to
    // be queued for it.
    const std::string path = ExportAndRecolour();
    // Paint one tile of a screen after Screen 0.
    editor.PickChooser(35 * 5 + 18, 35 * 3 + 18);
    bool painted = false;
    // Tries points 16 pixels apart, at 8, 24, 40 and so on, until one click leaves an edit mark.
    // Both loops test painted, so the first success ends the inner and the outer one.
    for (int y = 8; y < page->MapDisplay()->height() && !painted; y += 16) {
        for (int x = 8; x < page->MapDisplay()->width() && !painted; x += 16) {
            const MapEditor::Cell cell = editor.Locate(x, y);
            // Takes only cells inside the layout whose screen number is above 0 and below the
            // screen count of the view, which leaves Screen 0 unpainted.
            if (cell.inLayout && cell.k > 0 && cell.k < editor.View().ScreenCount()) {
                editor.LeftOnMap(x, y);
                painted = editor.EditMark();
            }
        }
    }
    // Without paint there is nothing to convert, and the question queued next would not belong to
    // anything.
    ASSERT_TRUE(painted);

    // Queued ahead of the answers for the import, in the order in which the questions come.
    dialogs.ExpectMessage(std::string(MapEditor::kConfirmText), BoxAnswer::Yes);
    ExpectImport(path);
    ClickFileItem(QStringLiteral("Import Graphics..."));
    EXPECT_FALSE(editor.EditMark());
    EXPECT_EQ(UndoText(), QStringLiteral("Undo ") + QString::fromLatin1(GraphicsImport::kStepName));
    // The newest step goes first: this takes back the import and leaves the conversion as the next
    // step to undo.
    Undo(page);
    // The name is passed with its length, so it does not need a terminating zero.
    EXPECT_EQ(UndoText(),
              QStringLiteral("Undo ") +
                  QString::fromLatin1(MapEditor::kConvertName.data(),
                                      static_cast<qsizetype>(MapEditor::kConvertName.size())));
    EXPECT_NE(game.image.bytes, image) << "the conversion is still there";
    Undo(page);
    // Two undo steps lead back to the bytes copied before the paint, so conversion and import
    // together left nothing else behind.
    EXPECT_EQ(game.image.bytes, image);
}

#endif

}  // namespace
}  // namespace fenmap

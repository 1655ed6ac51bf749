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
        ASSERT_NE(menu, nullptr);
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    int SlotsItem() const { return static_cast<int>(game.module.bgTileBanks); }

    std::string dir;
};

TEST_F(MainDialogGraphicsUiTest, RecolouredTilesShowOnTheMapEditingPageAsOneUndoStep) {
    window->ChangeRoom(0);
    auto* page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    ASSERT_TRUE(page->Editor().View().valid);
    const std::vector<uint32_t> before = test::Shown(page->MapDisplay());
    const std::vector<uint8_t> image = game.image.bytes;

    const std::string path = dir + "/tiles.png";
    dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::vector<int>{SlotsItem(), 0});
    dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, path);
    ClickFileItem(QStringLiteral("Export Graphics..."));
    std::vector<uint8_t> expected;
    std::string error;
    const GraphicsSheet sheet(game, Kind::RoomSlots);
    const GraphicsPalette neutral(game, GraphicsPalette::kNeutral);
    ASSERT_TRUE(GraphicsExport::Encode(game, sheet, neutral, expected, error));
    EXPECT_EQ(*CommonTools::ReadWholeFile(path), expected);
    EXPECT_EQ(window->StatusBar()->currentMessage().toStdString(), "Exported " + path);

    // Every pixel of every slot gets another colour.
    PngPicture picture;
    ASSERT_TRUE(PngFile::ReadPicture(path, picture, error)) << error;
    for (uint8_t& index : picture.indices) {
        index ^= 1;
    }
    ASSERT_TRUE(PngFile::WriteIndexed(path, picture, error)) << error;
    GraphicsImport preview(game, sheet, neutral);
    ASSERT_TRUE(preview.PrepareFile(path));
    const std::vector<uint32_t> sharing = preview.SharingRooms();
    ASSERT_FALSE(sharing.empty());

    dialogs.ExpectChoice(GraphicsCommands::kImportTitle, std::vector<int>{SlotsItem(), 0});
    dialogs.ExpectOpenFile(GraphicsCommands::kImportTitle, path);
    dialogs.ExpectMessage(
        CommonTools::JoinStrings(
            GraphicsCommands::kSharedText, "\n",
            GraphicsImport::RoomList(game, sharing, GraphicsCommands::kRoomsNamed), "\n",
            GraphicsCommands::kSharedQuestion),
        BoxAnswer::Yes);
    ClickFileItem(QStringLiteral("Import Graphics..."));
    const std::vector<uint32_t> after = test::Shown(page->MapDisplay());
    EXPECT_NE(after, before);
    EXPECT_NE(game.image.bytes, image);
    EXPECT_EQ(window->CurrentPage(), page) << "the page is shown again, not made anew";
    EXPECT_EQ(window->StatusBar()->currentMessage().toStdString(), "Imported " + path);
    EXPECT_TRUE(window->windowTitle().endsWith(QString::fromLatin1(MainDialog::kUnsavedMark)));
    EXPECT_EQ(window->History()->UndoText(),
              QStringLiteral("Undo ") + QString::fromLatin1(GraphicsImport::kStepName));
    // A page made now draws what the page shows.
    window->ShowPage(MainDialog::kMapAllocationPage);
    page = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    EXPECT_EQ(test::Shown(page->MapDisplay()), after);

    QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(game.image.bytes, image);
    EXPECT_EQ(test::Shown(page->MapDisplay()), before);
}

#endif

}  // namespace
}  // namespace fenmap

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MainDialog.h"
#include "app/PageTabCtrl.h"
#include "app/RoomSelectorDialog.h"
#include "core/CommonTools.h"
#include "core/RomFileCommands.h"
#include "core/SpinArrows.h"
#include "core/WindowToolsQt.h"
#include "rooms/MapEditingPage.h"
#include "rooms/MapEditor.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "tests/app/AppUiTestTools.h"
#include "world/AreaEditorDialog.h"
#include "world/MainMapEditorDialog.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

using test::FindMenuItem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kConvert = "Convert and Write 16x16 Map Data to ROM first?";

Bytes FileBytes(const std::string& path) {
    return CommonTools::ReadWholeFile(path).value_or(Bytes());
}

// The main window over a copy of the demo game with its real pages, on the
// Map editing page of a Room with a few tiles painted and not yet converted.
class MainDialogMapEditsTest : public ::testing::Test {
  public:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(FENMAP_DEMO_DIR) + "/demo.nes")) {
            GTEST_SKIP() << "the demo game has not been written";
        }
        dir = test::MakeTempDir("mainwin-mapedits");
        romPath = dir + "/game.nes";
        original = FileBytes(std::string(FENMAP_DEMO_DIR) + "/demo.nes");
        ASSERT_FALSE(original.empty());
    }
    void TearDown() override {
        Close();
        std::filesystem::remove_all(dir);
    }

    // A fresh game from the file, the window on the Map editing page of the
    // Room chosen, the paint made.
    void OpenAndPaint() {
        Open();
        if (HasFatalFailure()) {
            return;
        }
        Paint();
    }

    // A fresh game from the file, the window on the Map editing page of the
    // Room chosen.
    void Open() {
        Close();
        test::WriteFile(romPath, std::string(original.begin(), original.end()));
        game = std::make_unique<GameData>();
        dialogs = std::make_unique<test::CheckedDialogs>();
        ASSERT_TRUE(test::GameFolder::LoadDemo(*game, *dialogs, FENMAP_DEMO_DIR));
        ASSERT_TRUE(game->image.Load(romPath));
        game->ParseImage();
        window = std::make_unique<MainDialog>(*game, *dialogs);
        window->show();
        if (room < 0) {
            room = FindPaintableRoom();
            ASSERT_GE(room, 0) << "no demo Room has a screen to paint";
        }
        window->ChangeRoom(static_cast<uint32_t>(room));
        QTabBar* bar = window->Tabs()->TabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->tabRect(MainDialog::kMapEditingPage).center());
        ASSERT_EQ(window->CurrentPageIndex(), MainDialog::kMapEditingPage);
    }

    void Paint() {
        MapEditingPage* page = Page();
        ASSERT_NE(page, nullptr);
        // Mode 1 (the tile only): a tile group, then three cells of the map.
        QTest::mouseClick(page->ModeButton(MapEditor::kModeGfxOnly), Qt::LeftButton);
        const QPoint group =
            page->ChooserLabel(MapEditor::kTileChooser)->pos() + QPoint(18 + 35 * 5, 18 + 35 * 6);
        QTest::mouseClick(page, Qt::LeftButton, {}, group);
        for (const QPoint& cell : cells) {
            QTest::mouseClick(page, Qt::LeftButton, {}, page->MapDisplay()->pos() + cell);
        }
        ASSERT_TRUE(page->Editor().EditMark());
        ASSERT_EQ(game->image.bytes, original);
    }

    // The first Room whose map shows at least three cells of screens after
    // Screen 0 (which the page does not paint), with those cells.
    int FindPaintableRoom() {
        for (uint32_t id = 0; id < game->RoomCount(); ++id) {
            game->currentRoom = static_cast<uint8_t>(id);
            game->SelectRoom();
            MapEditor probe(*game);
            if (!probe.ShowRoom()) {
                continue;
            }
            cells.clear();
            for (int32_t dy = 14; dy < MapEditor::kDisplayHeight && cells.size() < 3; dy += 56) {
                for (int32_t dx = 14; dx < MapEditor::kDisplayWidth && cells.size() < 3; dx += 56) {
                    const MapEditor::Cell cell = probe.Locate(dx, dy);
                    if (cell.inLayout && cell.k > 0 && cell.k < probe.View().ScreenCount()) {
                        cells.push_back(QPoint(dx, dy));
                    }
                }
            }
            if (cells.size() == 3) {
                return static_cast<int>(id);
            }
        }
        return -1;
    }

    MapEditingPage* Page() const { return qobject_cast<MapEditingPage*>(window->CurrentPage()); }

    void Trigger(const char* menu, const char* item) {
        QAction* action = FindMenuItem(window->MenuBar(), menu, item);
        ASSERT_NE(action, nullptr) << menu << " " << item;
        action->trigger();
    }

    void Close() {
        window.reset();
        dialogs.reset();
        game.reset();
    }

    // The image as the converted paint leaves it: worked out once by
    // converting through the page's own button.
    const Bytes& Painted() {
        if (painted.empty()) {
            OpenAndPaint();
            QTest::mouseClick(Page()->ConvertButton(), Qt::LeftButton);
            painted = game->image.bytes;
            EXPECT_NE(painted, original) << "the paint changes nothing";
            Close();
        }
        return painted;
    }

    std::string dir;
    std::string romPath;
    Bytes original;
    Bytes painted;
    int room = -1;
    std::vector<QPoint> cells;
    std::unique_ptr<GameData> game;
    std::unique_ptr<test::CheckedDialogs> dialogs;
    std::unique_ptr<MainDialog> window;
};

// Every way of leaving the page or the window with paint pending, and every
// answer: the image in memory and the file on disk afterwards.
TEST_F(MainDialogMapEditsTest, EveryWayOfLeavingAsksAboutThePaintFirst) {
    using Run = std::function<void(MainDialogMapEditsTest&)>;
    struct Way {
        const char* name;
        Run leave;
        // What follows the conversion question: the close's or Open ROM's
        // question about unsaved changes, or the Save As file dialog.
        enum { Close, OpenRom, SaveAs, Dialog } kind;
    };
    const std::vector<Way> ways{
        {"exit", [](MainDialogMapEditsTest& t) { t.Trigger("&File", "E&xit"); }, Way::Close},
        {"close box", [](MainDialogMapEditsTest& t) { t.window->close(); }, Way::Close},
        {"escape",
         [](MainDialogMapEditsTest& t) { QTest::keyClick(t.window->RoomList(), Qt::Key_Escape); },
         Way::Close},
        {"ok",
         [](MainDialogMapEditsTest& t) { QTest::keyClick(t.window->RoomList(), Qt::Key_Return); },
         Way::Close},
        {"open rom", [](MainDialogMapEditsTest& t) { t.Trigger("&File", "&Open ROM.."); },
         Way::OpenRom},
        {"save as", [](MainDialogMapEditsTest& t) { t.Trigger("&File", "Save &As.."); },
         Way::SaveAs},
        {"area editor",
         [](MainDialogMapEditsTest& t) {
             test::WhenShown<AreaEditorDialog>([](AreaEditorDialog& editor) { editor.reject(); });
             t.Trigger("&Tools", "&Area Editor");
         },
         Way::Dialog},
        {"main map editor",
         [](MainDialogMapEditsTest& t) {
             test::WhenShown<MainMapEditorDialog>(
                 [](MainMapEditorDialog& editor) { editor.CloseButton()->click(); });
             t.Trigger("&Tools", "Main &Map Editor");
         },
         Way::Dialog},
    };
    const Bytes& converted = Painted();
    const std::string copyPath = dir + "/copy.nes";
    for (const Way& way : ways) {
        for (const BoxAnswer convert : {BoxAnswer::Yes, BoxAnswer::No}) {
            // A close or Open ROM asks about saving only when the image now
            // differs from the file, that is after Yes.
            const bool asksToSave =
                convert == BoxAnswer::Yes && (way.kind == Way::Close || way.kind == Way::OpenRom);
            const std::vector<std::optional<BoxAnswer>> saveAnswers =
                asksToSave ? std::vector<std::optional<BoxAnswer>>{BoxAnswer::Yes, BoxAnswer::No,
                                                                   BoxAnswer::Cancel}
                           : std::vector<std::optional<BoxAnswer>>{std::nullopt};
            for (const std::optional<BoxAnswer>& save : saveAnswers) {
                const std::string name =
                    std::string(way.name) + (convert == BoxAnswer::Yes ? ", convert" : ", drop") +
                    (save ? ", save answer " + std::to_string(static_cast<int>(*save))
                          : std::string());
                SCOPED_TRACE(name);
                std::filesystem::remove(copyPath);
                OpenAndPaint();
                dialogs->ExpectMessage(kConvert, convert);
                if (save) {
                    dialogs->ExpectMessage(MainDialog::kSaveChangesText, *save);
                }
                const bool opens = way.kind == Way::OpenRom && save != BoxAnswer::Cancel;
                if (opens) {
                    dialogs->ExpectOpenFile(RomFileCommands::kOpenTitle, std::nullopt);
                }
                if (way.kind == Way::SaveAs) {
                    dialogs->ExpectSaveFile(RomFileCommands::kSaveAsTitle, copyPath);
                }
                way.leave(*this);
                EXPECT_TRUE(dialogs->AllExpectationsMet());
                EXPECT_EQ(dialogs->messages.size(), save ? 2u : 1u);

                const Bytes& inMemory = convert == BoxAnswer::Yes ? converted : original;
                EXPECT_EQ(game->image.bytes, inMemory);
                const bool closes = way.kind == Way::Close && save != BoxAnswer::Cancel;
                EXPECT_EQ(window->isVisible(), !closes);
                EXPECT_EQ(FileBytes(romPath), save == BoxAnswer::Yes ? converted : original);
                if (way.kind == Way::SaveAs) {
                    EXPECT_EQ(FileBytes(copyPath), inMemory);
                    EXPECT_EQ(game->image.path, copyPath);
                    EXPECT_FALSE(game->image.IsModified());
                }
                if (!closes) {
                    // The page is there and has nothing more to ask.
                    ASSERT_NE(Page(), nullptr);
                    EXPECT_FALSE(Page()->Editor().EditMark());
                }
                Close();
            }
        }
    }
}

// A close cancelled at the second question keeps the converted paint: a
// second close asks only about saving, and Yes writes the paint.
TEST_F(MainDialogMapEditsTest, YesThenYesOnCloseSavesThePaintAfterACancel) {
    const Bytes& converted = Painted();
    OpenAndPaint();
    dialogs->ExpectMessage(kConvert, BoxAnswer::Yes);
    dialogs->ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::Cancel);
    window->close();
    ASSERT_TRUE(window->isVisible());
    dialogs->ExpectMessage(MainDialog::kSaveChangesText, BoxAnswer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs->AllExpectationsMet());
    EXPECT_EQ(FileBytes(romPath), converted);
}

TEST_F(MainDialogMapEditsTest, RevertDropsThePaintWithoutAQuestion) {
    OpenAndPaint();
    Trigger("&File", "&Revert");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(game->image.bytes, original);
    ASSERT_NE(Page(), nullptr);
    EXPECT_FALSE(Page()->Editor().EditMark());
    // Nothing is left to ask on the way out.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(FileBytes(romPath), original);
}

// The title's mark follows the paint, and leaves once the paint is converted
// and saved.
TEST_F(MainDialogMapEditsTest, TitleMarksPendingPaintUntilSaved) {
    const Bytes& converted = Painted();
    Open();
    const std::string title = "Tarvel - v4 - " + romPath;
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    Paint();
    QCoreApplication::processEvents();
    // Only the page holds the paint so far.
    EXPECT_EQ(window->windowTitle().toStdString(), title + " *");
    dialogs->ExpectMessage(kConvert, BoxAnswer::Yes);
    window->RoomList()->setFocus();
    QTest::keyClick(window->RoomList(), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    EXPECT_EQ(FileBytes(romPath), converted);
}

// On a 1024 x 600 screen the main window fits and scrolls; every control of
// the Map editing page can be reached, its conversion button included, and
// works from there.
TEST_F(MainDialogMapEditsTest, MainWindowFitsASmallScreenAndEveryControlIsReachable) {
    const Bytes& converted = Painted();
    OpenAndPaint();
    // The test screen is large: nothing was changed.
    EXPECT_EQ(window->FittedArea(), nullptr);
    const QSize natural = window->size();
    ASSERT_GT(natural.height(), 600);

    const QRect small(0, 0, 1024, 600);
    QScrollArea* area = WindowTools::FitToArea(window.get(), window->Client(), small);
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    EXPECT_LE(window->width(), small.width());
    EXPECT_LT(window->height(), small.height());
    EXPECT_EQ(window->pos(), small.topLeft());
    // The menu stays above the scrolled controls.
    EXPECT_EQ(window->MenuBar()->parentWidget(), window.get());
    EXPECT_EQ(window->MenuBar()->y(), 0);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(test::CheckEveryControlReachable(area, window->Client()), 20);

    QPushButton* convert = Page()->ConvertButton();
    area->ensureWidgetVisible(convert, 0, 0);
    QTest::mouseClick(convert, Qt::LeftButton);
    EXPECT_FALSE(Page()->Editor().EditMark());
    EXPECT_EQ(game->image.bytes, converted);
}

// The Room Selector the same way: every thumbnail and "Back" reachable, and a
// thumbnail clicked after scrolling chooses its Room.
TEST_F(MainDialogMapEditsTest, RoomSelectorFitsASmallScreen) {
    Open();
    RoomSelectorDialog selector(*game, *dialogs, window->Pictures(), window.get());
    EXPECT_EQ(selector.sizeHint(), QSize(WindowTools::DialogX(665), WindowTools::DialogY(390)));
    QScrollArea* area =
        WindowTools::FitToArea(&selector, selector.Client(), QRect(0, 0, 1024, 600));
    ASSERT_NE(area, nullptr);
    selector.setRoomId(0);
    test::WhenShown<RoomSelectorDialog>([area](RoomSelectorDialog& shown) {
        EXPECT_LE(shown.width(), 1024);
        EXPECT_LT(shown.height(), 600);
        EXPECT_EQ(test::CheckEveryControlReachable(area, shown.Client()), 10);
        QLabel* last = shown.Thumbnail(7);
        area->ensureWidgetVisible(last, 0, 0);
        QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(100, 100));
    });
    selector.exec();
    EXPECT_EQ(selector.roomId(), 7u);
}

#endif

}  // namespace
}  // namespace fenmap

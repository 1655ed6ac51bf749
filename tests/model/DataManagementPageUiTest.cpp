/*
 * Drives the data management page through its real Qt widgets and checks what it shows against the
 * ROM image and the dialogs. The fixture builds a small game of 32 Rooms and a page on it; most
 * tests then open the page, choose a Room, script the expected message boxes and click or type.
 * The scripting has to come before the click, since the boxes are answered while the click is
 * handled. A further test, built only when FENMAP_DEMO_DIR is defined, edits a copy of the demo
 * game, saves and reopens it, and compares the drawn pictures of its Rooms.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "core/CommonTools.h"
#include "core/SurfaceBuffer.h"
#include "core/SurfaceTools.h"
#include "core/ValueEdit.h"
#include "model/DataAllocation.h"
#include "model/DataManagementPage.h"
#include "rooms/MapAllocationList.h"
#include "rooms/PaletteRecord.h"
#include "rooms/RoomPictureCaches.h"
#include "rooms/ScreenRenderer.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;
using Kind = DataCategory::Kind;

// 32 palettes of 32 bytes fill the 0x400-byte palette area exactly, which the tests of a full area
// rely on. Ids above 9 also make the hexadecimal Room lists differ from decimal ones.
constexpr uint32_t kRooms = 32;

std::string Text(const QLabel* label) {
    return label->text().toStdString();
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The texts of one group as the page shows them.
struct Shown {
    std::string pointer;
    std::string shared;
    std::string sharing;
    std::string freeSpace;
};

// The pointer is an edit field and the other three are labels, so they are read in different ways.
Shown ShownIn(const DataManagementPage::Group& group) {
    return {group.pointer->text().toStdString(), Text(group.shared), Text(group.sharing),
            Text(group.freeSpace)};
}

// The game is written straight into the image, with known sharing and known free space, and each
// test starts from a fresh one. The page is built but not yet set up, so that a test can look at
// its initial state; the others call Open first.
class DataManagementPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TinyGame::Configure(game, kRooms);
        GameModule& m = game.module;
        for (uint32_t r = 0; r < kRooms; ++r) {
            // One screen each, a 3 x 1 layout each, a palette each; the
            // Tile32 set and the tile allocation shared by all.
            TinyGame::SetRecord(game, m.pahMapAlloc, r,
                                static_cast<uint16_t>(TinyGame::kMapAllocData + 4 * r),
                                {0x00, 0x80, 0xFF, 0xFF});
            // The first byte is the Room's number, so no two layouts are equal until a test makes
            // them so.
            TinyGame::SetRecord(game, m.pahMapLayout, r,
                                static_cast<uint16_t>(TinyGame::kLayoutData + 3 * r),
                                {static_cast<uint8_t>(r), 1, 2});
            // Table byte 2 is the layout's width and byte 3 its height.
            m.pahMapLayout.SetTableByte(game.image, 2, 3, r);
            m.pahMapLayout.SetTableByte(game.image, 3, 1, r);
            TinyGame::SetRecord(game, m.pahPal, r,
                                static_cast<uint16_t>(TinyGame::kPaletteData + 32 * r),
                                std::vector<uint8_t>(32, static_cast<uint8_t>(r)));
            TinyGame::SetRecord(game, m.pahTile32, r, TinyGame::kTile32Data,
                                std::vector<uint8_t>(1024, 0));
            TinyGame::SetRecord(game, m.pahTileLoad, r, TinyGame::kTileLoadData,
                                std::vector<uint8_t>(96, 1));
        }
        for (uint32_t r = 0; r < kRooms + 2; ++r) {
            TinyGame::SetRecord(game, m.pahTileLoadType2, r, TinyGame::kVramListData, {0xFF});
        }
        // Room 5's palette is shared by Rooms 3 and 26 (0x1a).
        const uint16_t shared = m.pahPal.Pointer(game.image, 0, 5);
        // The records that Rooms 3 and 26 had before stay in the area with no Room pointing at
        // them. They are the two chunks of 32 bytes that Delete unused data finds later.
        m.pahPal.SetPointer(game.image, shared, 3);
        m.pahPal.SetPointer(game.image, shared, 26);
        // The records and pointers were written directly, so the game has to read the image again
        // before the page uses it.
        game.ParseImage();
        // Building the test data should not count as an unsaved change.
        game.image.MarkSaved();
        page = std::make_unique<DataManagementPage>(PageContext{game, dialogs, fonts, pictures});
        page->resize(900, 520);
    }
    // The page goes first, while the game, dialogs, fonts and pictures it was built from still
    // exist.
    void TearDown() override { page.reset(); }

    // Set up and shown as the main window does.
    void Open() {
        // InitPage fills the Room (B) lists and ShowRoom fills in the texts of the current Room;
        // until then the groups show placeholders.
        page->InitPage();
        page->ShowRoom();
        page->show();
    }
    // The order matters: the game must have switched to the new Room before the page reads its
    // data.
    void ChangeRoom(uint8_t room) {
        game.currentRoom = room;
        game.SelectRoom();
        page->ShowRoom();
    }
    const DataManagementPage::Group& Group(Kind kind) const { return page->GroupAt(kind); }
    // Reads the pointer from the image, so a test can tell what was written from what the page
    // shows.
    uint16_t PointerOf(Kind kind, uint32_t room) const {
        return DataCategory(kind).Handler(game).Pointer(game.image, 0, room);
    }
    // The texts the core gives for every group, as the page must show them.
    void ExpectEveryGroupShown() {
        // A separate editor works the texts out afresh from the game, so a group the page failed
        // to refresh shows up as a difference.
        DataManagementEditor editor(game, dialogs);
        for (DataCategory category : DataCategory::All()) {
            const DataManagementEditor::GroupTexts texts = editor.Texts(category);
            const Shown shown = ShownIn(Group(category.GetKind()));
            EXPECT_EQ(shown.pointer, texts.pointer);
            EXPECT_EQ(shown.shared, texts.shared);
            EXPECT_EQ(shown.sharing, texts.sharing);
            EXPECT_EQ(shown.freeSpace, texts.freeSpace);
        }
    }

    GameData game;
    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    // Declared last, so that it is also destroyed before the members above it.
    std::unique_ptr<DataManagementPage> page;
};

// The first part looks at the page as constructed, before Open, and therefore expects the
// placeholders "-----" and "Static".
TEST_F(DataManagementPageTest, GroupsCaptionsAndTextsBeforeTheFirstRefresh) {
    const std::array<const char*, 5> captions = {
        " Map allocation ", " Map layout", " 32x32 Tile data", " Tile Allocation", " Palette "};
    // The positions are multiplied before the integer division, which rounds down: 60 * 13 / 8 is
    // 97. Dividing first would turn 13 / 8 into 1.
    const std::array<int, 5> tops = {6, 60, 114, 167, 221};
    for (size_t i = 0; i < captions.size(); ++i) {
        // The captions and tops are in the order of the Kind values, because the index is cast to
        // a Kind.
        const DataManagementPage::Group& group = Group(static_cast<Kind>(i));
        EXPECT_EQ(group.box->title().toStdString(), captions[i]);
        EXPECT_EQ(group.box->y(), tops[i] * 13 / 8);
        EXPECT_EQ(group.box->size(), QSize(414 * 3 / 2, 53 * 13 / 8));
        EXPECT_EQ(Text(group.freeSpace), "-----");
        EXPECT_EQ(Text(group.sharing), "Static");
        EXPECT_TRUE(group.pointer->isReadOnly());
        EXPECT_EQ(group.allocate->text(), "Allocate unique data");
        EXPECT_EQ(group.deleteData->text(), "Delete data");
        EXPECT_EQ(group.setPointer->text(), "Set pointer to Room(B)");
        EXPECT_EQ(group.clone->text(), "Clone data of Room(B)");
        EXPECT_EQ(group.deleteUnused->text(), "Delete unused data");
        EXPECT_EQ(group.join->text(), "Join identical data");
    }
    EXPECT_EQ(page->OptionsBox()->title(), " Options ");
    EXPECT_EQ(page->OptionsBox()->x(), 434 * 3 / 2);
    EXPECT_EQ(page->DirectEditingBox()->text(), "Enable direct Pointer editing");
    EXPECT_FALSE(page->DirectEditingBox()->isChecked());

    // Set up: every Room (B) list names the Rooms in id order, the first
    // chosen.
    Open();
    for (DataCategory category : DataCategory::All()) {
        const QComboBox* list = Group(category.GetKind()).roomB;
        ASSERT_EQ(list->count(), static_cast<int>(kRooms));
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->itemText(0), "Room 0");
        EXPECT_EQ(list->itemText(31), "Room 31");
    }
}

// A Room's own id is left out of its list, so Room 5 shows 3 and 1a. The pointers follow from the
// fixture: palette 5 is at 0x8800 + 5 * 32 = 0x88a0 and layout 4 at 0x8400 + 4 * 3 = 0x840c.
TEST_F(DataManagementPageTest, SharingListsInHexadecimalAndARoomChangeRefreshesAll) {
    Open();
    ChangeRoom(5);
    EXPECT_EQ(Text(Group(Kind::Palette).shared), "Yes");
    EXPECT_EQ(Text(Group(Kind::Palette).sharing), "(3, 1a)");
    EXPECT_EQ(Text(Group(Kind::MapAllocation).shared), "No");
    EXPECT_EQ(Text(Group(Kind::MapAllocation).sharing), "()");
    EXPECT_EQ(Text(Group(Kind::Palette).freeSpace), "0x0");
    EXPECT_EQ(Group(Kind::Palette).pointer->text(), "88a0");
    ExpectEveryGroupShown();

    ChangeRoom(4);
    EXPECT_EQ(Text(Group(Kind::Palette).shared), "No");
    EXPECT_EQ(Text(Group(Kind::Palette).sharing), "()");
    EXPECT_EQ(Group(Kind::MapLayout).pointer->text(), "840c");
    ExpectEveryGroupShown();
}

TEST_F(DataManagementPageTest, PointerFieldsAreEditableOnlyWithDirectEditing) {
    Open();
    ChangeRoom(2);
    ValueEdit* field = Group(Kind::MapAllocation).pointer;
    const std::vector<uint8_t> before = game.image.bytes;
    field->setFocus();
    // The cursor is put at the end so that accepted keys would change the text; the field must
    // still show 8008, which is 0x8000 + 2 * 4.
    field->end(false);
    QTest::keyClicks(field, "12");
    EXPECT_EQ(field->text(), "8008");
    EXPECT_EQ(game.image.bytes, before);

    QTest::mouseClick(page->DirectEditingBox(), Qt::LeftButton);
    EXPECT_TRUE(page->Editor().DirectEditing());
    for (DataCategory category : DataCategory::All()) {
        EXPECT_FALSE(Group(category.GetKind()).pointer->isReadOnly());
    }

    // Every keystroke is applied and followed by a refresh.
    field->selectAll();
    // An empty field is applied as pointer 0, and the refresh then writes "0" back into it.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(PointerOf(Kind::MapAllocation, 2), 0);
    EXPECT_EQ(field->text(), "0");
    // Each key adds a digit at the end, so the pointer goes through 0x8, 0x80 and 0x801 before it
    // reaches 0x8010. This works only if the cursor is still at the end after the refresh has
    // rewritten the text.
    const std::array<std::pair<char, uint16_t>, 4> keys = {
        {{'8', 0x8}, {'0', 0x80}, {'1', 0x801}, {'0', 0x8010}}};
    for (const auto& [key, pointer] : keys) {
        QTest::keyClick(field, key);
        EXPECT_EQ(PointerOf(Kind::MapAllocation, 2), pointer);
        EXPECT_EQ(field->text().toStdString(), CommonTools::ToHexText(pointer));
    }
    // 0x8010 is where Room 4's list lies: the refresh shows the sharing.
    EXPECT_EQ(Text(Group(Kind::MapAllocation).sharing), "(4)");

    // Clearing the box must make the fields read-only again.
    QTest::mouseClick(page->DirectEditingBox(), Qt::LeftButton);
    for (DataCategory category : DataCategory::All()) {
        EXPECT_TRUE(Group(category.GetKind()).pointer->isReadOnly());
    }
}

TEST_F(DataManagementPageTest, AllocateAndDeleteThroughThePage) {
    Open();
    ChangeRoom(3);
    // The palette area is full: the refused allocation changes nothing.
    const std::vector<uint8_t> before = game.image.bytes;
    // No byte is free, since the 32 records fill the area, and the two unused ones among them
    // still count as used.
    dialogs.ExpectMessage(DataAllocation::kNotEnoughSpaceText);
    Click(Group(Kind::Palette).allocate);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::None);
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(game.image.bytes, before);
    // Room 3 still shares its palette, so the page shows no sign of the refused allocation.
    EXPECT_EQ(Text(Group(Kind::Palette).sharing), "(5, 1a)");

    // A fresh layout of its own: 3 x 1 at the first free byte.
    const int32_t free = game.module.pahMapLayout.FreeSpace;
    // The 32 layouts of 3 bytes end at 0x8460, where the new record goes. Room 3's old record
    // stays behind unused, so the free space drops by 3.
    Click(Group(Kind::MapLayout).allocate);
    EXPECT_EQ(PointerOf(Kind::MapLayout, 3), 0x8400 + 3 * kRooms);
    EXPECT_EQ(game.module.pahMapLayout.TableByte(game.image, 2, 3), 3);
    EXPECT_EQ(Text(Group(Kind::MapLayout).freeSpace), "0x" + CommonTools::ToHexText(free - 3));
    EXPECT_EQ(Group(Kind::MapLayout).pointer->text().toStdString(),
              CommonTools::ToHexText(0x8400 + 3 * kRooms));

    // Tile allocation: the pattern memory is reloaded from the new record.
    std::fill(game.PatternMemory.begin() + 4096, game.PatternMemory.end(), 0xAA);
    // The half from 4096 up was filled with 0xAA beforehand, so that patterns loaded earlier
    // cannot pass for a reload.
    Click(Group(Kind::TileAllocation).allocate);
    const auto reloaded = game.PatternMemory;
    // Loading once more must give the same bytes as the click did. The check against 0xAA rules
    // out that neither of the two loads wrote anything.
    game.LoadTileGroups();
    EXPECT_EQ(reloaded, game.PatternMemory);
    EXPECT_NE(reloaded[4096], 0xAA);
    // All Rooms shared one tile allocation record, so "No" shows that Room 3 now has its own.
    EXPECT_EQ(Text(Group(Kind::TileAllocation).shared), "No");

    // Deleting the new layout (the last record) shares the next Room's.
    Click(Group(Kind::MapLayout).deleteData);
    EXPECT_EQ(PointerOf(Kind::MapLayout, 3), PointerOf(Kind::MapLayout, 4));
    EXPECT_EQ(Text(Group(Kind::MapLayout).sharing), "(4)");
    // Only the pointer is taken over from Room 4; the width of the deleted layout is cleared
    // instead of copied.
    EXPECT_EQ(game.module.pahMapLayout.TableByte(game.image, 2, 3), 0);
}

TEST_F(DataManagementPageTest, RoomBOperationsAskTheirQuestions) {
    Open();
    ChangeRoom(2);
    // Map layout: Set pointer asks whether the size goes along.
    game.module.pahMapLayout.SetTableByte(game.image, 2, 5, 7);
    // Room 7 gets 5 x 2 so that its size differs from Room 2's 3 x 1; otherwise a copied size
    // could not be told from an untouched one.
    game.module.pahMapLayout.SetTableByte(game.image, 3, 2, 7);
    Group(Kind::MapLayout).roomB->setCurrentIndex(7);
    dialogs.ExpectMessage(DataAllocation::kCopySizeQuestion, BoxAnswer::Yes);
    Click(Group(Kind::MapLayout).setPointer);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(PointerOf(Kind::MapLayout, 2), PointerOf(Kind::MapLayout, 7));
    // The answer Yes copies both the width and the height along with the pointer.
    EXPECT_EQ(game.module.pahMapLayout.TableByte(game.image, 2, 2), 5);
    EXPECT_EQ(game.module.pahMapLayout.TableByte(game.image, 3, 2), 2);
    EXPECT_EQ(Text(Group(Kind::MapLayout).sharing), "(7)");

    // Clone of a Room that shares the record already.
    dialogs.ExpectMessage(DataAllocation::kSamePointerText);
    // Room 2 took over Room 7's pointer just before, so there is nothing to copy and a message
    // says so.
    Click(Group(Kind::MapLayout).clone);

    // Clone of a longer Map allocation list: the lengths question; Cancel
    // changes nothing.
    TinyGame::SetRecord(game, game.module.pahMapAlloc, 9, 0x8024,
                        {0x40, 0x80, 0x80, 0x80, 0xFF, 0xFF});
    // Room 9's list has grown from 4 to 6 bytes behind the handler's back, so the free space is
    // counted again.
    game.ComputeFreeSpace();
    // The list names the Rooms in id order, so the index is the Room's id.
    Group(Kind::MapAllocation).roomB->setCurrentIndex(9);
    const std::vector<uint8_t> before = game.image.bytes;
    dialogs.ExpectMessage(DataAllocation::kLengthsDifferQuestion, BoxAnswer::Cancel);
    Click(Group(Kind::MapAllocation).clone);
    EXPECT_EQ(dialogs.messages.back().buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(dialogs.messages.back().icon, BoxIcon::Question);
    EXPECT_EQ(game.image.bytes, before);

    // Yes with too little room to grow the list: refused, nothing changes.
    game.module.pahMapAlloc.FreeSpace = 1;
    // Room 2's list would have to grow from 4 to 6 bytes, and the one free byte is not enough for
    // the 2 it needs. The question comes first and the refusal after the answer.
    dialogs.ExpectMessage(DataAllocation::kLengthsDifferQuestion, BoxAnswer::Yes);
    dialogs.ExpectMessage(DataAllocation::kInsertionFailedText);
    Click(Group(Kind::MapAllocation).clone);
    EXPECT_EQ(game.image.bytes, before);
    EXPECT_EQ(game.module.pahMapAlloc.FreeSpace, 1);
    // Replaces the count of 1 that was set by hand with the real one.
    game.ComputeFreeSpace();

    // No: the first four bytes are copied.
    dialogs.ExpectMessage(DataAllocation::kLengthsDifferQuestion, BoxAnswer::No);
    // No keeps the length of Room 2's list. The four bytes copied are the entries 0x8040 and
    // 0x8080, so the second entry replaces the end mark.
    Click(Group(Kind::MapAllocation).clone);
    EXPECT_EQ(MapAllocationList(game, 2).Entry(0), 0x8040);
    EXPECT_EQ(MapAllocationList(game, 2).Entry(1), 0x8080);

    // Yes where the list must shrink but the free space is not known.
    ChangeRoom(9);
    // Now the current Room has the longer list: 6 bytes in Room 9 against 4 in Room 1, so Yes has
    // to remove 2 bytes.
    Group(Kind::MapAllocation).roomB->setCurrentIndex(1);
    // Set after the Room change and just before the click, so that the removal meets the unknown
    // count.
    game.module.pahMapAlloc.FreeSpace = -1;
    const std::vector<uint8_t> beforeShrinking = game.image.bytes;
    dialogs.ExpectMessage(DataAllocation::kLengthsDifferQuestion, BoxAnswer::Yes);
    dialogs.ExpectMessage(DataAllocation::kDeletionFailedText);
    Click(Group(Kind::MapAllocation).clone);
    EXPECT_EQ(game.image.bytes, beforeShrinking);
    EXPECT_EQ(game.module.pahMapAlloc.FreeSpace, -1);
}

TEST_F(DataManagementPageTest, DeleteUnusedAndJoinReport) {
    Open();
    ChangeRoom(1);
    // The records Rooms 3 and 26 left are unused.
    dialogs.ExpectMessage("64 (0x40) bytes removed in 2 chunks.");
    // Rooms 3 and 26 left 32 bytes each. Rooms 4 to 25 lie between the two records, so they are
    // reported as 2 chunks.
    Click(Group(Kind::Palette).deleteUnused);
    EXPECT_EQ(Text(Group(Kind::Palette).freeSpace), "0x40");
    dialogs.ExpectMessage(DataAllocation::kNoUnusedDataText);
    // A second run finds nothing, which shows that the first one closed both gaps.
    Click(Group(Kind::Palette).deleteUnused);

    // The palettes still differ from one another except where Rooms share a record already, and
    // those do not count.
    dialogs.ExpectMessage(DataAllocation::kNothingJoinedText);
    Click(Group(Kind::Palette).join);

    // Rooms 1 and 6 get equal layouts: joined to Room 1's record.
    game.currentRoom = 6;
    // SetDataByte writes to the current Room's record, so Room 6 has to be selected before Room
    // 1's bytes are copied into it.
    game.SelectRoom();
    for (uint32_t k = 0; k < 3; ++k) {
        game.module.pahMapLayout.SetDataByte(game.image, k,
                                             game.module.pahMapLayout.DataByte(game.image, k, 1));
    }
    // Back to Room 1, so that the page shows the Room whose sharing the join will change.
    ChangeRoom(1);
    dialogs.ExpectMessage(
        "Room \"Room 1\" and Room \"Room 6\" had identical data and has been joined to use the "
        "same data.");
    Click(Group(Kind::MapLayout).join);
    EXPECT_EQ(PointerOf(Kind::MapLayout, 6), PointerOf(Kind::MapLayout, 1));
    EXPECT_EQ(Text(Group(Kind::MapLayout).sharing), "(6)");
    // The join removes one 3-byte record, leaving 31 of the 32.
    EXPECT_EQ(Text(Group(Kind::MapLayout).freeSpace),
              "0x" + CommonTools::ToHexText(0x400 - 3 * 31));
}

// A damaged table: both buttons show the one refusal and the page and the
// image stay as they were.
TEST_F(DataManagementPageTest, DamagedTableIsRefusedThroughThePage) {
    Open();
    // The stride is changed after Open, when the page already shows its texts. Pointers are 2
    // bytes long, so at a stride of 1 each entry shares a byte with the next, and writing one
    // pointer would alter another.
    game.module.pahPal.stride = 1;
    const std::vector<uint8_t> before = game.image.bytes;
    // Kept to check that the refused commands leave the pointer and free space texts alone.
    const Shown shown = ShownIn(Group(Kind::Palette));
    const std::string damage =
        "The Palette table's entries overlap (pointerPad 1 in data.yaml); Join identical data "
        "needs entries of at least 2 bytes.";
    dialogs.ExpectMessage(damage);
    Click(Group(Kind::Palette).join);
    dialogs.ExpectMessage(
        "The Palette table's entries overlap (pointerPad 1 in data.yaml); Delete unused data "
        "needs entries of at least 2 bytes.");
    Click(Group(Kind::Palette).deleteUnused);

    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, damage);
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    EXPECT_EQ(game.image.bytes, before);
    const Shown after = ShownIn(Group(Kind::Palette));
    EXPECT_EQ(after.pointer, shown.pointer);
    EXPECT_EQ(after.freeSpace, shown.freeSpace);
}

}  // namespace
}  // namespace fenmap

#ifdef FENMAP_DEMO_DIR
namespace fenmap {
namespace {

// What every Room of a game looks like: its screens drawn with its own
// graphics and palette, and its sprite colours.
std::vector<std::vector<uint32_t>> RoomPictures(GameData& game) {
    // Drawing a Room needs it to be the current one, so the selection is remembered here and put
    // back at the end; callers can go on with the Room they had.
    const uint8_t current = game.currentRoom;
    std::vector<std::vector<uint32_t>> pictures;
    SurfaceBuffer screen;
    CommonTools::CreateSurfaceBuffer(screen, 240, 256);
    for (uint32_t room = 0; room < game.RoomCount(); ++room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
        std::vector<uint32_t> picture;
        for (uint16_t address : MapAllocationList(game).Entries()) {
            // Cleared before each screen, so that pixels of the previous one cannot get into the
            // picture.
            CommonTools::FillSurface(screen, 0);
            ScreenRenderer::DrawScreen(game, screen.surface, 0, 0, address);
            // The Room's screens are appended one after another in list order, 256 * 240 pixels
            // each, so a changed screen count also makes two pictures differ.
            picture.insert(picture.end(), screen.surface.pixels, screen.surface.pixels + 256 * 240);
        }
        const PaletteRecord palette(game);
        // The sprite colours go in as well, so that a palette change which shows in no screen is
        // still noticed.
        for (uint32_t p = 0; p < 4; ++p) {
            for (uint32_t colour : palette.SpriteColours(p)) {
                picture.push_back(colour);
            }
        }
        pictures.push_back(std::move(picture));
    }
    game.currentRoom = current;
    game.SelectRoom();
    return pictures;
}

// Takes the Room as a parameter and leaves the current Room alone, unlike RoomPictures.
std::vector<uint8_t> PaletteBytes(const GameData& game, uint32_t room) {
    const PaletteRecord record(game, room);
    std::vector<uint8_t> bytes;
    for (uint32_t k = 0; k < PaletteRecord::kLength; ++k) {
        bytes.push_back(record.Byte(k));
    }
    return bytes;
}

// On a copy of the demo game: a shared palette made unique and edited is
// saved for that Room alone; joining identical data afterwards changes no
// Room's picture, and once the palette is as it was it is shared again.
TEST(DataManagementPageDemoTest, UniquePaletteSurvivesSaveAndJoinKeepsEveryPicture) {
    namespace fs = std::filesystem;
    if (!fs::exists(std::string(FENMAP_DEMO_DIR) + "/demo.nes")) {
        GTEST_SKIP() << "the demo game has not been written";
    }
    const std::string dir = test::MakeTempDir("data-management-demo");
    // The test saves over demo.nes, so it works on a copy in a temporary folder.
    fs::copy(FENMAP_DEMO_DIR, dir, fs::copy_options::recursive);

    test::CheckedDialogs dialogs;
    AppFonts fonts;
    RoomPictureCaches pictures;
    fonts.Make();
    GameData game;
    ASSERT_TRUE(test::GameFolder::LoadDemo(game, dialogs, dir));
    const PointerArrayHandler& pal = game.module.pahPal;
    // Taken before any edit; the last comparison goes back to these pictures.
    const std::vector<std::vector<uint32_t>> original = RoomPictures(game);

    // A Room whose palette other Rooms share.
    DataManagementEditor editor(game, dialogs);
    // Looks for the first Room that shares its palette. The index is kept after the loop, and it
    // equals the Room count if no Room does.
    uint32_t room = 0;
    std::vector<uint32_t> sharers;
    for (; room < game.RoomCount(); ++room) {
        game.currentRoom = static_cast<uint8_t>(room);
        sharers = editor.SharingRooms(DataCategory(Kind::Palette));
        if (!sharers.empty()) {
            break;
        }
    }
    ASSERT_LT(room, game.RoomCount()) << "the demo shares no palette";
    // A palette of its own needs 32 free bytes, or the allocation below would be refused with a
    // message.
    ASSERT_GE(pal.FreeSpace, 32);
    std::vector<std::vector<uint8_t>> palettes;
    for (uint32_t r = 0; r < game.RoomCount(); ++r) {
        palettes.push_back(PaletteBytes(game, r));
    }

    {
        // The page lives in this block only, so it is gone before the palette is edited and saved.
        auto page =
            std::make_unique<DataManagementPage>(PageContext{game, dialogs, fonts, pictures});
        game.currentRoom = static_cast<uint8_t>(room);
        // The search loop set currentRoom alone; the Room is properly selected here, before the
        // page shows it.
        game.SelectRoom();
        page->InitPage();
        page->ShowRoom();
        EXPECT_EQ(page->GroupAt(Kind::Palette).shared->text(), "Yes");
        QTest::mouseClick(page->GroupAt(Kind::Palette).allocate, Qt::LeftButton);
        EXPECT_EQ(page->GroupAt(Kind::Palette).shared->text(), "No");
        EXPECT_EQ(page->GroupAt(Kind::Palette).sharing->text(), "()");
    }
    // The fresh record, edited as the Palette page does: through the palette
    // handler's record of the current Room.
    std::vector<uint8_t> edited = palettes[room];
    for (uint32_t k = 0; k < PaletteRecord::kLength; ++k) {
        // Adding 0x11 and keeping the low six bits changes every byte: 0x0F becomes 0x20, and 0x30
        // becomes 0x41 and then 0x01.
        edited[k] = static_cast<uint8_t>((edited[k] + 0x11) & 0x3F);
        // The write goes to the current Room's record, which since the allocation belongs to this
        // Room alone. Before it, the same write would have changed the sharing Rooms too.
        game.module.pahPal.SetDataByte(game.image, k, edited[k]);
    }
    ASSERT_TRUE(game.image.Save(dir + "/demo.nes"));

    // A second GameData is loaded from the saved file, so the checks below see what reached the
    // disk and nothing that stayed in memory.
    GameData reopened;
    ASSERT_TRUE(test::GameFolder::LoadDemo(reopened, dialogs, dir));
    const std::vector<std::vector<uint32_t>> afterEdit = RoomPictures(reopened);
    for (uint32_t r = 0; r < reopened.RoomCount(); ++r) {
        // The edited Room must have the new bytes and each other Room its old ones, those that
        // shared the palette included.
        EXPECT_EQ(PaletteBytes(reopened, r), r == room ? edited : palettes[r]) << "Room " << r;
        if (r != room) {
            EXPECT_EQ(afterEdit[r], original[r]) << "Room " << r;
        }
    }
    // Without this, an edit that changed nothing visible would let the comparisons around it pass
    // for no reason.
    EXPECT_NE(afterEdit[room], original[room]);

    // Joining finds nothing that changes a picture.
    auto page =
        std::make_unique<DataManagementPage>(PageContext{reopened, dialogs, fonts, pictures});
    page->InitPage();
    page->ShowRoom();
    ScriptedDialogs& script = dialogs;
    // How many Rooms the join reports depends on the demo's data, so messages that were not
    // scripted are let through here.
    script.onUnexpected = [](const std::string&) {};
    QTest::mouseClick(page->GroupAt(Kind::Palette).join, Qt::LeftButton);
    // Joining moves records and pointers, but each Room must still find equal data at the end of
    // its pointer.
    EXPECT_EQ(RoomPictures(reopened), afterEdit);

    // The palette put back as it was: the next join shares it again, and
    // every Room looks as it did at the start.
    reopened.currentRoom = static_cast<uint8_t>(room);
    // SetDataByte writes to the current Room's record, so the edited Room has to be selected
    // first.
    reopened.SelectRoom();
    for (uint32_t k = 0; k < PaletteRecord::kLength; ++k) {
        // The record then holds the same bytes as the one its former sharers use, though at
        // another address, which is just what the join looks for.
        reopened.module.pahPal.SetDataByte(reopened.image, k, palettes[room][k]);
    }
    // Messages from the first join are still in the list, so the search below starts behind them.
    const size_t shown = dialogs.messages.size();
    page->ShowRoom();
    QTest::mouseClick(page->GroupAt(Kind::Palette).join, Qt::LeftButton);
    ASSERT_GT(dialogs.messages.size(), shown);
    const std::string& name = reopened.resources.names.RoomName(room);
    bool joinedRoom = false;
    for (size_t i = shown; i < dialogs.messages.size(); ++i) {
        // The name is searched with its quotation marks, as the join message writes it. Without
        // them "Room 1" would also be found in "Room 10".
        joinedRoom =
            joinedRoom || dialogs.messages[i].text.find("\"" + name + "\"") != std::string::npos;
    }
    EXPECT_TRUE(joinedRoom);
    EXPECT_EQ(page->GroupAt(Kind::Palette).shared->text(), "Yes");
    EXPECT_EQ(RoomPictures(reopened), original);
    // The page is closed before its game and dialogs go out of scope.
    page.reset();
    // Drops whatever the unscripted join messages left in this list.
    dialogs.unexpected.clear();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fenmap
#endif

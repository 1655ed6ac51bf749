#include "model/TableDamage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/DataAllocation.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"

namespace fenmap {
namespace {

using test::TinyGame;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Kind = DataCategory::Kind;

// Four Rooms of a tiny game with palettes at 0x8800, 0x8820, 0x8840 and 0x8860
// (Rooms 0 and 2 equal, so Join identical data has something to do), and
// Map Allocation lists of one screen each, all ended.
void MakeSoundTables(GameData& game) {
    TinyGame::Configure(game, 4);
    for (uint32_t room = 0; room < 4; ++room) {
        const auto seed = static_cast<uint8_t>(room == 2 ? 0 : room * 0x20);
        std::vector<uint8_t> palette(32);
        for (uint32_t k = 0; k < 32; ++k) {
            palette[k] = static_cast<uint8_t>(seed + k);
        }
        TinyGame::SetRecord(game, game.module.pahPal, room,
                            static_cast<uint16_t>(TinyGame::kPaletteData + 0x20 * room), palette);
        TinyGame::SetRecord(game, game.module.pahMapAlloc, room,
                            static_cast<uint16_t>(TinyGame::kMapAllocData + 4 * room),
                            {0x00, 0x80, 0xFF, 0xFF});
    }
    game.ComputeFreeSpace();
}

// Moves the palette table to CPU address at in the data bank (bank 1),
// keeping every Room's pointer.
void MovePaletteTable(GameData& game, uint16_t at) {
    PointerArrayHandler& handler = game.module.pahPal;
    std::vector<uint16_t> pointers;
    for (uint32_t room = 0; room < 4; ++room) {
        pointers.push_back(handler.Pointer(game.image, 0, room));
    }
    handler.tableBank = 1;
    handler.tableStart = at;
    handler.tableEdge = static_cast<uint16_t>(at + 8);
    for (uint32_t room = 0; room < 4; ++room) {
        handler.SetPointer(game.image, pointers[room], room);
    }
}

struct DamagedShape {
    const char* name;
    Kind kind;
    std::function<void(GameData&)> damage;
    // The part of the message that names the problem.
    const char* problem;
    // Whether Delete data and Clone data of Room (B) on Room 0 refuse it
    // too: the table's own damage.
    bool tableWide;
    // The Room whose record is damaged, where only one is.
    int32_t room = -1;
};

const std::vector<DamagedShape>& DamagedShapes() {
    static const std::vector<DamagedShape> shapes = {
        {"stride 0", Kind::Palette, [](GameData& g) { g.module.pahPal.stride = 0; },
         "The Palette table's entries overlap (pointerPad 0 in data.yaml)", true},
        {"stride 1", Kind::Palette,
         [](GameData& g) {
             PointerArrayHandler& h = g.module.pahPal;
             h.stride = 1;
             h.tableEdge = static_cast<uint16_t>(h.tableStart + 4);
         },
         "The Palette table's entries overlap (pointerPad 1 in data.yaml)", true},
        {"table inside its data", Kind::Palette, [](GameData& g) { MovePaletteTable(g, 0x8900); },
         "The Palette table lies inside its own data (its entries from 0x8900 lie among the "
         "records from 0x8800 to the area's end at 0x8C00)",
         true},
        {"record over the table", Kind::Palette,
         [](GameData& g) {
             // The upper window reads bank 0, where the table lies.
             PointerArrayHandler& h = g.module.pahPal;
             h.banks[1] = 0;
             h.SetPointer(g.image, static_cast<uint16_t>(0xC000 | (h.tableStart & 0x3FFF)), 3);
         },
         "The Palette table lies inside its own data (the record of Room 3 at 0xC200, 32 bytes, "
         "covers the table's entries)",
         true},
        {"pointer outside its area", Kind::Palette,
         [](GameData& g) { g.module.pahPal.SetPointer(g.image, 0x7000, 1); },
         "the palette record pointer 0x7000 lies outside its data area (0x8000 to 0x8C00)", false,
         1},
        {"list without end mark", Kind::MapAllocation,
         [](GameData& g) {
             // Room 3's list is the last bytes of the area, with no end mark.
             const uint16_t at = TinyGame::kMapAllocData + 0x400 - 4;
             TinyGame::SetRecord(g, g.module.pahMapAlloc, 3, at, {0x00, 0x80, 0x40, 0x80});
         },
         "the Map Allocation list at 0x83FC is not ended inside its data area (up to 0x8400)",
         false, 3},
        {"table past the file", Kind::Palette, [](GameData& g) { g.module.pahPal.tableBank = 40; },
         "the pointer table of the palette records lies past the end of the file", true},
        {"too many entries", Kind::Palette,
         [](GameData& g) {
             PointerArrayHandler& h = g.module.pahPal;
             h.tableEdge = static_cast<uint16_t>(h.tableStart + 2 * 300);
         },
         "The Palette table holds 300 entries (pMemStart 0x8200 to pMemEdge 0x8458 in data.yaml)",
         true},
    };
    return shapes;
}

using Command = void (*)(GameData&, Dialogs&, DataCategory, const std::function<void()>&);

struct TableCommand {
    const char* name;
    Command run;
};

constexpr TableCommand kTableCommands[] = {
    {"Join identical data", DataAllocation::JoinIdenticalData},
    {"Delete unused data", DataAllocation::DeleteUnusedData},
};

// Without damage both commands do their work on the fixture: the refusals
// below come from the damage alone.
TEST(TableDamageTest, SoundFixtureIsNotRefused) {
    GameData game;
    MakeSoundTables(game);
    for (const Kind kind : {Kind::Palette, Kind::MapAllocation}) {
        EXPECT_FALSE(TableDamage::Find(game, DataCategory(kind)).has_value());
    }
    test::CheckedDialogs dialogs;
    dialogs.ExpectMessage(DataAllocation::JoinMessage(game, 0, 2));
    DataAllocation::JoinIdenticalData(game, dialogs, DataCategory(Kind::Palette), {});
    EXPECT_EQ(game.module.pahPal.Pointer(game.image, 0, 2), 0x8800);
}

TEST(TableDamageTest, DamagedTablesAreRefusedWithTheirProblemAndNothingChanges) {
    for (const DamagedShape& shape : DamagedShapes()) {
        for (const TableCommand& command : kTableCommands) {
            SCOPED_TRACE(std::string(shape.name) + ", " + command.name);
            GameData game;
            MakeSoundTables(game);
            shape.damage(game);
            const DataCategory category(shape.kind);
            const std::optional<TableDamage> damage = TableDamage::Find(game, category);
            ASSERT_TRUE(damage.has_value());
            const std::string text = damage->Message(command.name);
            EXPECT_THAT(text, StartsWith(std::string("The ") + category.Name() + " table"));
            EXPECT_THAT(text, HasSubstr(shape.problem));
            EXPECT_THAT(text, HasSubstr(std::string("; ") + command.name + " needs "));

            const std::vector<uint8_t> before = game.image.bytes;
            const int32_t free = category.Handler(game).FreeSpace;
            // The click opens a step (closing the fixture's own).
            game.image.BeginEdit("Click");
            const size_t steps = game.image.journal.UndoCount();
            test::CheckedDialogs dialogs;
            dialogs.ExpectMessage(text);
            int refreshes = 0;
            command.run(game, dialogs, category, [&] { ++refreshes; });

            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
            EXPECT_EQ(dialogs.messages[0].caption, Dialogs::kDefaultCaption);
            EXPECT_EQ(game.image.bytes, before);
            EXPECT_EQ(category.Handler(game).FreeSpace, free);
            EXPECT_EQ(refreshes, 0);
            EXPECT_FALSE(game.image.journal.CloseStep(game.image.bytes));
            EXPECT_EQ(game.image.journal.UndoCount(), steps);
        }
    }
}

// Delete data and Clone data of Room (B) move the current Room's record and
// fix every pointer: they refuse the table's own damage and the current
// Room's record out of place, and work as before when only other Rooms'
// records are.
TEST(TableDamageTest, OneRecordCommandsRefuseTheTablesDamageAndTheirRecords) {
    for (const DamagedShape& shape : DamagedShapes()) {
        std::vector<uint32_t> currents = {0};
        if (shape.room >= 0) {
            currents.push_back(static_cast<uint32_t>(shape.room));
        }
        for (const uint32_t current : currents) {
            SCOPED_TRACE(std::string(shape.name) + ", Room " + std::to_string(current));
            GameData game;
            MakeSoundTables(game);
            shape.damage(game);
            const DataCategory category(shape.kind);
            category.Handler(game).current = current;
            const std::vector<uint8_t> before = game.image.bytes;
            test::CheckedDialogs dialogs;
            const std::optional<TableDamage> damage =
                TableDamage::FindForRecord(game, category, current);
            const bool refused = shape.tableWide || current != 0;
            ASSERT_EQ(damage.has_value(), refused);
            if (refused) {
                EXPECT_THAT(damage->Message("Delete data"), HasSubstr(shape.problem));
                dialogs.ExpectMessage(damage->Message("Delete data"));
                dialogs.ExpectMessage(damage->Message("Clone data of Room(B)"));
                DataAllocation::DeleteData(game, dialogs, category, {});
                EXPECT_EQ(DataAllocation::CloneDataOfRoom(game, dialogs, category, 2, {}),
                          DataAllocation::kCloneNothing);
                EXPECT_EQ(game.image.bytes, before);
            } else {
                // Room 0's record is sound: deleting it removes its bytes.
                DataAllocation::DeleteData(game, dialogs, category, {});
                EXPECT_NE(game.image.bytes, before);
            }
        }
    }
}

TEST(TableDamageTest, DemoTablesAreSound) {
    test::CheckedDialogs loading;
    GameData game;
    if (!test::GameFolder::LoadDemo(game, loading, FENMAP_DEMO_DIR)) {
        GTEST_SKIP() << "no demo game in " << FENMAP_DEMO_DIR;
    }
    for (const DataCategory category : DataCategory::All()) {
        const std::optional<TableDamage> damage = TableDamage::Find(game, category);
        EXPECT_FALSE(damage.has_value()) << damage->Message("Join identical data");
    }
}

}  // namespace
}  // namespace fenmap

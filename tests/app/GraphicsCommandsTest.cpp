/*
 * Checks the commands that export tile graphics and palette records to files and import them
 * again. Two answers from a choice dialog, what to transfer and in which colours, select a sheet
 * or the palette record, and a file dialog then gives the path. Exported files are compared with
 * what the encoders produce directly; for imports, a test alters an exported file, brings it back
 * and looks at the image, the pattern memory and the undo name. Comparing the image with its saved
 * bytes, or with a copy taken beforehand, shows whether a command changed the ROM data.
 */
#include "app/GraphicsCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "rooms/GplPalette.h"
#include "rooms/GraphicsExport.h"
#include "rooms/GraphicsImport.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TestImage.h"
#include "tests/app/DemoCopyTest.h"

namespace fenmap {
namespace {

using Kind = GraphicsSheet::Kind;

class GraphicsCommandsTest : public test::DemoCopyTest {
  public:
    void SetUp() override {
        // The base class must run first, since the bank count is read from the game it prepares.
        // The count also fixes the dialog's layout: items 0 to banks - 1 are the background banks,
        // and the three further items follow directly.
        DemoCopyTest::SetUp();
        banks = static_cast<int>(game.module.bgTileBanks);
    }
    // The dialog's item of the Room's slots, the sprite bank and the
    // palette record.
    int SlotsItem() const { return banks; }
    int SpritesItem() const { return banks + 1; }
    int PaletteRecordItem() const { return banks + 2; }

    // Exports the Room's slots through the command into path.
    void ExportSlots(const std::string& path) {
        // The second answer, 0, selects the neutral tile palette.
        dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::vector<int>{SlotsItem(), 0});
        dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, path);
        // An ASSERT inside a helper leaves the helper alone, not the test that called it, so a
        // failed export still lets the caller go on.
        ASSERT_EQ(GraphicsCommands::ExportGraphics(game, dialogs), ExportCommands::Result::Written);
    }
    // Rewrites the indexed PNG at path with pixel index changed to value.
    void ChangePixel(const std::string& path, size_t index, uint8_t value) {
        PngPicture picture;
        std::string error;
        // The picture is read as palette indices, not as colours, so writing it back changes one
        // index and keeps the palette the import will see.
        ASSERT_TRUE(PngFile::ReadPicture(path, picture, error)) << error;
        picture.indices[index] = value;
        ASSERT_TRUE(PngFile::WriteIndexed(path, picture, error)) << error;
    }

    int banks = 0;
};

TEST_F(GraphicsCommandsTest, TheDialogOffersTheBanksTheRoomsSlotsTheSpriteBankAndThePalette) {
    ShowRoom(7);
    const ChoiceRequest request = GraphicsCommands::Request(game, GraphicsCommands::kImportTitle);
    EXPECT_EQ(request.title, GraphicsCommands::kImportTitle);
    ASSERT_EQ(request.questions.size(), 2u);
    const ChoiceRequest::Question& what = request.questions[0];
    EXPECT_EQ(what.label, GraphicsCommands::kWhatLabel);
    ASSERT_EQ(what.items.size(), static_cast<size_t>(banks + 3));
    EXPECT_EQ(what.items[0],
              "Background bank 0 (16 KB bank " + std::to_string(game.module.startGfxBg) + ")");
    EXPECT_EQ(what.items[SlotsItem()],
              "The 64 loaded slots of Room 0x07 (7) Saltmarsh Docks - Warehouse");
    EXPECT_EQ(what.items[SpritesItem()],
              "Sprite bank (16 KB bank " + std::to_string(game.module.startGfxType2) + ")");
    EXPECT_EQ(what.items[PaletteRecordItem()],
              "Palette record of Room 0x07 (7) Saltmarsh Docks - Warehouse (GIMP palette)");
    // The Room's slots are preselected, not the first item of the list.
    EXPECT_EQ(what.chosen, SlotsItem());
    const ChoiceRequest::Question& colours = request.questions[1];
    EXPECT_EQ(colours.label, GraphicsCommands::kColoursLabel);
    // The neutral palette comes first and the eight palettes follow, so an item's position is one
    // more than its palette number: item 3 is palette 2, and item 0 is palette -1.
    ASSERT_EQ(colours.items.size(), 9u);
    EXPECT_EQ(colours.items[0], "Neutral tile palette");
    EXPECT_EQ(colours.items[3], GraphicsPalette::ChoiceText(game, 2));
    EXPECT_EQ(colours.items[8], GraphicsPalette::ChoiceText(game, 7));
    EXPECT_EQ(colours.chosen, 0);

    struct Case {
        std::vector<int> chosen;
        bool paletteRecord;
        Kind kind;
        uint32_t bank;
        int palette;
        std::string name;
    };
    // The first row reads as background bank 1 with colours item 3, which is palette 2. The
    // colours do not appear in the suggested names, and the palette record gets the extension .gpl
    // where the sheets get .png.
    const std::vector<Case> cases = {
        {{1, 3}, false, Kind::BackgroundBank, 1, 2, dir + "/background-bank-1.png"},
        {{SlotsItem(), 0},
         false,
         Kind::RoomSlots,
         0,
         -1,
         dir + "/room-007-Saltmarsh-Docks-Warehouse-tiles.png"},
        {{SpritesItem(), 5}, false, Kind::SpriteBank, 0, 4, dir + "/sprite-bank.png"},
        {{PaletteRecordItem(), 0},
         true,
         Kind::RoomSlots,
         0,
         -1,
         dir + "/room-007-Saltmarsh-Docks-Warehouse-palette.gpl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphicsCommands::Choice choice = GraphicsCommands::ChoiceOf(game, c.chosen);
        EXPECT_EQ(choice.paletteRecord, c.paletteRecord);
        // For the palette record, the kind, bank and palette in the row are fillers and are not
        // compared.
        if (!c.paletteRecord) {
            EXPECT_EQ(choice.kind, c.kind);
            EXPECT_EQ(choice.bank, c.bank);
            EXPECT_EQ(choice.palette, c.palette);
        }
        EXPECT_EQ(GraphicsCommands::SuggestedName(game, choice), c.name);
    }
}

TEST_F(GraphicsCommandsTest, ExportWritesWhatTheDialogChoseAsTheCoreEncodesIt) {
    ShowRoom(3);
    struct Case {
        std::vector<int> chosen;
        std::string file;
        std::vector<uint8_t> expected;
    };
    std::vector<Case> cases;
    // Encodes the expected file without going through the dialogs. It takes the palette number,
    // which is one less than the dialog's answer: the rows below pair answer 2 with palette 1, and
    // answer 6 with palette 5.
    const auto encoded = [this](Kind kind, uint32_t bank, int palette) {
        std::vector<uint8_t> png;
        std::string error;
        // The lambda returns a value, so it has to use EXPECT; an ASSERT would not compile here.
        EXPECT_TRUE(GraphicsExport::Encode(game, GraphicsSheet(game, kind, bank),
                                           GraphicsPalette(game, palette), png, error));
        return png;
    };
    cases.push_back({{2, 2}, "bank.png", encoded(Kind::BackgroundBank, 2, 1)});
    cases.push_back({{SlotsItem(), 0}, "slots.png", encoded(Kind::RoomSlots, 0, -1)});
    cases.push_back({{SpritesItem(), 6}, "sprites.png", encoded(Kind::SpriteBank, 0, 5)});
    const std::string text = GplPalette::Text(game);
    // The colours answer is 3, yet the expected text is built from the game alone, so that answer
    // must have no effect on a palette record.
    cases.push_back(
        {{PaletteRecordItem(), 3}, "room.gpl", std::vector<uint8_t>(text.begin(), text.end())});
    std::vector<uint8_t> swatch;
    std::string error;
    ASSERT_TRUE(PngFile::EncodeIndexed(GplPalette::Swatch(game), swatch, error));
    // The same dialog item as in the row before, but the .png name makes the command write a
    // picture of the colours instead of the text.
    cases.push_back({{PaletteRecordItem(), 0}, "room.png", swatch});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs.ExpectChoice(GraphicsCommands::kExportTitle, c.chosen);
        dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, dir + "/" + c.file);
        std::string written;
        EXPECT_EQ(GraphicsCommands::ExportGraphics(game, dialogs, &written),
                  ExportCommands::Result::Written);
        EXPECT_EQ(written, dir + "/" + c.file);
        EXPECT_EQ(*CommonTools::ReadWholeFile(written), c.expected);
    }
    // The cases raise one file dialog apiece, so the requests have the same positions as the rows;
    // number 3 is the .gpl row.
    EXPECT_EQ(dialogs.fileRequests[0].filter, ExportCommands::kPngFilter);
    EXPECT_EQ(dialogs.fileRequests[3].filter, GraphicsCommands::kGplSaveFilter);
    // Exporting must leave the image as it was saved.
    EXPECT_EQ(game.image.bytes, game.image.SavedBytes());
}

TEST_F(GraphicsCommandsTest, ACancelledExportOrOneOntoTheRomFileWritesNothing) {
    // An export can be given up at two points, the choice dialog and the file dialog. Both give
    // Cancelled without a message, whereas picking the ROM file gives Failed with one.
    dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::nullopt);
    EXPECT_EQ(GraphicsCommands::ExportGraphics(game, dialogs), ExportCommands::Result::Cancelled);
    dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::vector<int>{0, 0});
    dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, std::nullopt);
    EXPECT_EQ(GraphicsCommands::ExportGraphics(game, dialogs), ExportCommands::Result::Cancelled);
    dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::vector<int>{0, 0});
    dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, game.image.path);
    dialogs.ExpectMessage(ExportCommands::kNotTheRomFile);
    EXPECT_EQ(GraphicsCommands::ExportGraphics(game, dialogs), ExportCommands::Result::Failed);
    // Once the choice is cancelled, the import must not go on to ask for a file.
    dialogs.ExpectChoice(GraphicsCommands::kImportTitle, std::nullopt);
    EXPECT_EQ(GraphicsCommands::ImportGraphics(game, dialogs), ExportCommands::Result::Cancelled);
}

TEST_F(GraphicsCommandsTest, ImportingSlotsWhoseGroupsOtherRoomsLoadAsksFirst) {
    // A slot whose group another Room loads too, and one whose group only
    // its Room loads.
    struct Slot {
        uint32_t room = 0;
        int slot = -1;
        std::vector<uint32_t> sharing;
    };
    Slot shared;
    Slot own;
    // The two slots are searched for rather than fixed, so the test does not rest on particular
    // demo data. The first match of each sort is kept, and the outer loop ends once both are
    // found.
    for (uint32_t room = 0; room < game.RoomCount() && (shared.slot < 0 || own.slot < 0); ++room) {
        for (uint32_t slot = 0; slot < 64; ++slot) {
            std::vector<uint32_t> rooms;
            // A group is identified by its offset in the image, so two slots share a group when
            // their offsets are equal.
            const uint32_t group = game.TileGroupSourceOf(slot, room).offset;
            for (uint32_t other = 0; other < game.RoomCount(); ++other) {
                // The test for other != room sits in the loop condition, so the Room itself is
                // skipped. The break lists another Room once, however many of its slots load the
                // group.
                for (uint32_t k = 0; k < 64 && other != room; ++k) {
                    if (game.TileGroupSourceOf(k, other).offset == group) {
                        rooms.push_back(other);
                        break;
                    }
                }
            }
            Slot& found = rooms.empty() ? own : shared;
            if (found.slot < 0) {
                found = {room, static_cast<int>(slot), rooms};
            }
        }
    }
    ASSERT_GE(shared.slot, 0) << "the demo shares no tile group between Rooms";
    if (own.slot < 0) {
        // Every group of the demo is shared: a Room with a record of its own
        // gets a group that no Room loads in its slot 0.
        const PointerArrayHandler& records = game.module.pahTileLoad;
        for (uint32_t room = 0; room < game.RoomCount() && own.slot < 0; ++room) {
            // The Room must not share its record with another Room; otherwise the byte written
            // below would change that Room's slot 0 too, and the group would again have two users.
            bool alone = true;
            for (uint32_t other = 0; other < game.RoomCount(); ++other) {
                alone = alone && (other == room || records.Pointer(game.image, 0, other) !=
                                                       records.Pointer(game.image, 0, room));
            }
            std::vector<bool> used(256, false);
            // Masking off the low 14 bits leaves the start of the 16 KB bank. Groups are numbered
            // within a bank, so uses in other banks do not matter.
            const uint32_t bank = game.TileGroupSourceOf(0, room).offset & ~0x3FFFu;
            for (uint32_t other = 0; other < game.RoomCount(); ++other) {
                for (uint32_t k = 0; k < 64; ++k) {
                    const uint32_t offset = game.TileGroupSourceOf(k, other).offset;
                    if ((offset & ~0x3FFFu) == bank) {
                        // Turns an offset into a group number from 0 to 255: take off 16, keep the
                        // position in the bank and divide by the 64 bytes of a group. For example,
                        // 0x1450 becomes 0x1440, which is group 81. Without taking off the 16
                        // first, the offsets would not fall on multiples of 64.
                        used[((offset - 16) & 0x3FFF) / 64] = true;
                    }
                }
            }
            const auto unused = std::find(used.begin(), used.end(), false);
            if (alone && unused != used.end()) {
                // SetDataByte is given no Room, so this one is made current before its record is
                // written.
                ShowRoom(static_cast<uint8_t>(room));
                records.SetDataByte(game.image, 0, static_cast<uint8_t>(unused - used.begin()));
                // The new group must count as saved, because the cases below reset the image to
                // its saved bytes and measure changes against them.
                game.image.MarkSaved();
                own = {room, 0, {}};
            }
        }
    }
    ASSERT_GE(own.slot, 0) << "no Room of the demo can have a tile group of its own";
    const std::string question = CommonTools::JoinStrings(
        GraphicsCommands::kSharedText, "\n",
        GraphicsImport::RoomList(game, shared.sharing, GraphicsCommands::kRoomsNamed), "\n",
        GraphicsCommands::kSharedQuestion);

    struct Case {
        const char* name;
        Slot slot;
        bool asked;
        BoxAnswer answer;
        ExportCommands::Result result;
    };
    // The last row's Ok is a filler: no question is queued for it, so an import that asked anyway
    // would not find the message it needs.
    const std::vector<Case> cases = {
        {"shared, No", shared, true, BoxAnswer::No, ExportCommands::Result::Cancelled},
        {"shared, Yes", shared, true, BoxAnswer::Yes, ExportCommands::Result::Written},
        {"a Room's own", own, false, BoxAnswer::Ok, ExportCommands::Result::Written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case imported. This comes before ShowRoom and the export, so
        // both work from the restored bytes.
        game.image.bytes = game.image.SavedBytes();
        ShowRoom(static_cast<uint8_t>(c.slot.room));
        const std::string path = dir + "/slots.png";
        ExportSlots(path);
        // Pixel (2, 5) of the slot.
        const int slot = c.slot.slot;
        // The sheet is 128 pixels wide and holds 8 slots of 16 x 16 pixels in a row. Slot 10 lies
        // in row 1, column 2, so its pixel (2, 5) has the index 128 * (16 + 5) + 32 + 2 = 2722.
        const size_t index = 128 * (16 * (slot / 8) + 5) + 16 * (slot % 8) + 2;
        const uint8_t old =
            GraphicsExport::Indices(game, GraphicsSheet(game, Kind::RoomSlots))[index];
        // XOR with 3 swaps 0 with 3 and 1 with 2, so the value is sure to differ from the old one
        // and still be a valid colour index.
        ChangePixel(path, index, static_cast<uint8_t>(old ^ 3));
        dialogs.ExpectChoice(GraphicsCommands::kImportTitle, std::vector<int>{SlotsItem(), 0});
        dialogs.ExpectOpenFile(GraphicsCommands::kImportTitle, path);
        if (c.asked) {
            dialogs.ExpectMessage(question, c.answer);
        }
        game.image.BeginEdit("Edit");
        EXPECT_EQ(GraphicsCommands::ImportGraphics(game, dialogs), c.result);
        const bool changed = c.result == ExportCommands::Result::Written;
        // Answering No must leave the image untouched, even though the file had been chosen and
        // read differently.
        EXPECT_EQ(game.image.bytes != game.image.SavedBytes(), changed);
        if (changed) {
            // The pattern memory shows the new pixel, as every page draws it.
            EXPECT_EQ(GraphicsExport::Indices(game, GraphicsSheet(game, Kind::RoomSlots))[index],
                      old ^ 3);
            // A slot takes 64 bytes from 0x1000 on, so slot 10 starts at 0x1280. The bytes the
            // import left are copied before the rebuild, because tile points into the memory that
            // the rebuild fills; comparing afterwards shows that the import had already brought
            // the pattern memory up to date.
            const uint8_t* tile = game.PatternMemory.data() + 0x1000 + 64 * slot;
            const std::vector<uint8_t> loaded(tile, tile + 64);
            game.RebuildPatternMemory();
            EXPECT_EQ(loaded, std::vector<uint8_t>(tile, tile + 64));
            game.image.BeginEdit("Edit");
            // The name must be the import's own, not that of the edit begun before it, so the user
            // can undo the import as a separate step.
            EXPECT_EQ(game.image.journal.UndoName(), GraphicsImport::kStepName);
        }
    }
    // Message 0 comes from the first case, the one answered No.
    EXPECT_EQ(dialogs.messages[0].caption, Dialogs::kApplicationTitle);
    EXPECT_EQ(dialogs.messages[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Question);
}

TEST_F(GraphicsCommandsTest, ARefusedImportSaysWhyAndChangesNothing) {
    const std::string path = dir + "/slots.png";
    ExportSlots(path);
    ChangePixel(path, 128 * 7 + 9, 3);
    {
        // A fifth colour in the palette and a pixel using it.
        PngPicture picture;
        std::string error;
        ASSERT_TRUE(PngFile::ReadPicture(path, picture, error));
        // Index 4 needs a fifth palette entry for the PNG to be valid. The refusal then comes from
        // the import's limit of four colours and not from a damaged file.
        picture.palette.push_back(0xFF00FF);
        // With 128 pixels in a row, index 128 * 7 + 9 is column 9 of row 7, the pixel (9, 7) that
        // the message names.
        picture.indices[128 * 7 + 9] = 4;
        ASSERT_TRUE(PngFile::WriteIndexed(path, picture, error));
    }
    dialogs.ExpectChoice(GraphicsCommands::kImportTitle, std::vector<int>{SlotsItem(), 0});
    dialogs.ExpectOpenFile(GraphicsCommands::kImportTitle, path);
    dialogs.ExpectMessage("The file " + path +
                          " was not imported; nothing was changed.\nPixel (9, 7) has the value "
                          "4, but only 0 to 3 are colour indices; 1 pixel has values above 3.");
    EXPECT_EQ(GraphicsCommands::ImportGraphics(game, dialogs), ExportCommands::Result::Failed);
    EXPECT_EQ(dialogs.messages.back().icon, BoxIcon::Stop);

    // The Room's slots chosen, a bank's picture given.
    dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::vector<int>{0, 0});
    dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, dir + "/bank.png");
    ASSERT_EQ(GraphicsCommands::ExportGraphics(game, dialogs), ExportCommands::Result::Written);
    // The sizes cannot match: a bank's 256 groups of 16 x 16 pixels fill 256 x 256, while the 64
    // slots fill 128 x 128. The message gives both sizes and names the target that was chosen.
    dialogs.ExpectChoice(GraphicsCommands::kImportTitle, std::vector<int>{SlotsItem(), 0});
    dialogs.ExpectOpenFile(GraphicsCommands::kImportTitle, dir + "/bank.png");
    dialogs.ExpectMessage("The file " + dir +
                          "/bank.png was not imported; nothing was changed.\nThe picture is 256 "
                          "x 256 pixels, but the 64 loaded slots of Room 0x00 (0) " +
                          game.resources.names.RoomName(0) + " is 128 x 128.");
    EXPECT_EQ(GraphicsCommands::ImportGraphics(game, dialogs), ExportCommands::Result::Failed);
    EXPECT_EQ(game.image.bytes, game.image.SavedBytes());
}

TEST_F(GraphicsCommandsTest, APaletteFileSetsTheRoomsPaletteRecord) {
    ShowRoom(2);
    const std::string path = dir + "/room.gpl";
    dialogs.ExpectChoice(GraphicsCommands::kExportTitle, std::vector<int>{PaletteRecordItem(), 0});
    dialogs.ExpectSaveFile(GraphicsCommands::kExportTitle, path);
    ASSERT_EQ(GraphicsCommands::ExportGraphics(game, dialogs), ExportCommands::Result::Written);
    // Entry 1 becomes NES colour 0x21.
    std::string text = GplPalette::Text(game);
    const uint32_t colour = game.resources.colours.NesPalette[0x21];
    // The colon in the search text keeps bytes 10 to 19 from matching. The line starts after the
    // last newline before the match, and the part from there to the tab holds the three colour
    // numbers to be replaced.
    const size_t line = text.find("\tbyte 1:");
    const size_t start = text.rfind('\n', line) + 1;
    // The colour is packed as red, green and blue from the high byte down, so 0x4C9AEC would be
    // written as 76 154 236.
    text.replace(start, line - start,
                 std::to_string(colour >> 16) + " " + std::to_string((colour >> 8) & 0xFF) + " " +
                     std::to_string(colour & 0xFF));
    test::WriteFile(path, text);
    dialogs.ExpectChoice(GraphicsCommands::kImportTitle, std::vector<int>{PaletteRecordItem(), 0});
    dialogs.ExpectOpenFile(GraphicsCommands::kImportTitle, path);
    game.image.BeginEdit("Edit");
    EXPECT_EQ(GraphicsCommands::ImportGraphics(game, dialogs), ExportCommands::Result::Written);
    EXPECT_EQ(dialogs.fileRequests.back().filter, GraphicsCommands::kGplOpenFilter);
    // The file holds RGB values, so the import must have found the NES colour number again from
    // the colour itself.
    EXPECT_EQ(game.module.pahPal.DataByte(game.image, 1), 0x21);
    game.image.BeginEdit("Edit");
    EXPECT_EQ(game.image.journal.UndoName(), GplPalette::kStepName);

    test::WriteFile(path, "GIMP Palette\n1 2 3\n");
    dialogs.ExpectChoice(GraphicsCommands::kImportTitle, std::vector<int>{PaletteRecordItem(), 0});
    dialogs.ExpectOpenFile(GraphicsCommands::kImportTitle, path);
    dialogs.ExpectMessage("The file " + path +
                          " was not imported; nothing was changed.\nThe palette holds 1 colours, "
                          "but a Room's palette record has 32.");
    // The earlier import has already changed the image, so its saved bytes cannot serve for
    // comparison; a copy is taken just before the import that must fail.
    const std::vector<uint8_t> before = game.image.bytes;
    EXPECT_EQ(GraphicsCommands::ImportGraphics(game, dialogs), ExportCommands::Result::Failed);
    EXPECT_EQ(game.image.bytes, before);
}

}  // namespace
}  // namespace fenmap

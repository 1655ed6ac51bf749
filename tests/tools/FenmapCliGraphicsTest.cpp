// fenmap-cli gfx and palette, against the editor's commands.

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GraphicsCommands.h"
#include "content/RoomDiff.h"
#include "content/RoomMapScene.h"
#include "content/UnitList.h"
#include "core/BpsPatch.h"
#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "core/ScriptedDialogs.h"
#include "core/SurfaceTools.h"
#include "model/GameData.h"
#include "rooms/GplPalette.h"
#include "rooms/GraphicsImport.h"
#include "rooms/MapAllocationList.h"
#include "rooms/MapEditor.h"
#include "rooms/RoomPicture.h"
#include "rooms/ScreenRenderer.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/SpecialFiles.h"
#include "support/TestImage.h"
#include "tests/tools/FenmapCliTest.h"
#include "world/WorldMapRenderer.h"

namespace fenmap {
namespace {

namespace fs = std::filesystem;
using test::FenmapCliTest;
using test::Outcome;
using test::ReadText;

// The editor's File > Export Graphics... and Import Graphics..., run in this
// process with scripted dialogs, and fenmap-cli gfx give the same bytes.
TEST_F(FenmapCliTest, GfxExportAndImportGiveTheEditorsBytes) {
    GameData game;
    LoadDemo(game);
    game.image.path = dir + "/demo.nes";
    // Copied before any import. Every case starts again from these bytes, counts its changes
    // against them, and the test ends by comparing demo.nes on disk with them.
    const std::vector<uint8_t> rom = game.image.bytes;
    // Also a position in the editor's list of sheets: the background banks come first as 0 to
    // banks - 1, then the Room's slots at banks and the sprites at banks + 1.
    const int banks = static_cast<int>(game.module.bgTileBanks);
    using Kind = GraphicsSheet::Kind;
    // One sheet said three ways: as options for the program, as kind, bank and Room for
    // GraphicsSheet, and as the answers given to the editor's dialog. The second answer is the
    // sub-palette plus one, so --palette 1 is answered with 2, and 0 stands for no --palette. The
    // field pixel indexes the decoded picture.
    struct Case {
        std::vector<std::string> sheet;
        Kind kind;
        uint32_t bank;
        uint8_t room;
        std::vector<int> chosen;
        size_t pixel;
    };
    // Pixels are written as width * y + x. 256 * 77 + 130 is column 130 of row 77 on a bank sheet
    // 256 pixels wide; the slot and sprite sheets are 128 wide.
    const std::vector<Case> cases = {
        {{"--bank", "2", "--palette", "1"}, Kind::BackgroundBank, 2, 0, {2, 2}, 256 * 77 + 130},
        {{"--room", "0x05"}, Kind::RoomSlots, 0, 5, {banks, 0}, 128 * 40 + 9},
        {{"--room", "7", "--palette", "3"}, Kind::RoomSlots, 0, 7, {banks, 4}, 128 * 3 + 100},
        {{"--sprites", "--palette", "4"}, Kind::SpriteBank, 0, 0, {banks + 1, 5}, 128 * 300 + 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet[0] + " " + c.sheet[1]);
        // The import at the end of the previous case changed the image in memory, while the
        // program reads demo.nes afresh on each run. Without this the two sides would start from
        // different bytes.
        game.image.bytes = rom;
        game.currentRoom = c.room;
        game.SelectRoom();
        std::vector<std::string> arguments = {"gfx", "export", "demo.nes"};
        arguments.insert(arguments.end(), c.sheet.begin(), c.sheet.end());
        arguments.insert(arguments.end(), {"-o", "cli.png"});
        Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        test::CheckedDialogs editor;
        // The answers have to be scripted before the command runs: first the choice of sheet and
        // palette, then the file name.
        editor.ExpectChoice(GraphicsCommands::kExportTitle, c.chosen);
        editor.ExpectSaveFile(GraphicsCommands::kExportTitle, dir + "/editor.png");
        ASSERT_EQ(GraphicsCommands::ExportGraphics(game, editor), ExportCommands::Result::Written);
        // The whole files are compared, so the palette and the PNG encoding must agree as well as
        // the pixels.
        const std::vector<uint8_t> png = *CommonTools::ReadWholeFile(dir + "/cli.png");
        EXPECT_EQ(png, *CommonTools::ReadWholeFile(dir + "/editor.png"));

        // One pixel changed in the picture, and both read it back.
        PngPicture picture;
        std::string error;
        ASSERT_TRUE(PngFile::Decode(png.data(), png.size(), picture, error)) << error;
        // Flipping both bits of a two-bit colour index always gives another valid index: 0 becomes
        // 3 and 1 becomes 2. It also changes exactly one bit in each of the tile's two planes.
        picture.indices[c.pixel] ^= 3;
        ASSERT_TRUE(PngFile::WriteIndexed(dir + "/edited.png", picture, error)) << error;
        // The import gets the same sheet options as the export, since they say where the tiles
        // belong. The result goes to out.nes so that demo.nes stays as the input of the next case.
        arguments = {"gfx", "import", "demo.nes", "edited.png"};
        arguments.insert(arguments.end(), c.sheet.begin(), c.sheet.end());
        arguments.insert(arguments.end(), {"-o", "out.nes"});
        outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;

        editor.ExpectChoice(GraphicsCommands::kImportTitle, c.chosen);
        editor.ExpectOpenFile(GraphicsCommands::kImportTitle, dir + "/edited.png");
        // A separate import of the same picture finds out which Rooms share the changed tiles, and
        // so whether the editor will ask. It must be prepared before ImportGraphics changes the
        // image. Subtracting one undoes the shift in chosen: 5 gives sub-palette 4, and 0 gives -1
        // for no sub-palette.
        GraphicsImport preview(game, GraphicsSheet(game, c.kind, c.bank),
                               GraphicsPalette(game, c.chosen[1] - 1));
        ASSERT_TRUE(preview.PrepareFile(dir + "/edited.png")) << preview.Refusal();
        const std::vector<uint32_t> sharing = preview.SharingRooms();
        // The limit is the full count here, as the program's message is checked against every
        // sharing Room. The editor's box below is built with kRoomsNamed as its limit.
        const std::string list = GraphicsImport::RoomList(game, sharing, sharing.size());
        // The question is scripted only when other Rooms load the changed tiles. The program has
        // no one to ask: it goes on and lists the Rooms on standard error.
        if (!sharing.empty()) {
            editor.ExpectMessage(
                CommonTools::JoinStrings(
                    GraphicsCommands::kSharedText, "\n",
                    GraphicsImport::RoomList(game, sharing, GraphicsCommands::kRoomsNamed), "\n",
                    GraphicsCommands::kSharedQuestion),
                BoxAnswer::Yes);
            EXPECT_NE(outcome.err.find("The changed tile groups are loaded by these Rooms too:\n" +
                                       list + "\n"),
                      std::string::npos)
                << outcome.err;
        }
        ASSERT_EQ(GraphicsCommands::ImportGraphics(game, editor), ExportCommands::Result::Written);
        const std::vector<uint8_t> written = *CommonTools::ReadWholeFile(dir + "/out.nes");
        // The editor's import leaves its result in memory, so the program's output file is
        // compared with the image bytes.
        EXPECT_EQ(written, game.image.bytes);
        size_t differing = 0;
        for (size_t i = 0; i < rom.size(); ++i) {
            differing += written[i] != rom[i] ? 1 : 0;
        }
        // A tile keeps the low and high bits of a row in two separate bytes. One pixel with both
        // bits flipped therefore changes two bytes of the ROM.
        EXPECT_EQ(differing, 2u) << "the pixel's two plane bits";
        EXPECT_NE(outcome.err.find("Imported 1 changed tile into "), std::string::npos)
            << outcome.err;
    }
    // Neither the program's imports nor the editor's may have written to the ROM they started
    // from.
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/demo.nes"), rom);
}

TEST_F(FenmapCliTest, GfxImportRefusesNamingThePixelAndWritesNothing) {
    // Without --palette the sheet is exported in the neutral tile palette, the one named in the
    // refusal below.
    ASSERT_EQ(Run({"gfx", "export", "demo.nes", "--bank", "1", "-o", "bank.png"}).status, 0);
    // An RGB picture with two colours the neutral palette does not have.
    PngPicture picture;
    std::string error;
    ASSERT_TRUE(PngFile::ReadPicture(dir + "/bank.png", picture, error)) << error;
    // Each index is looked up in the picture's own palette, which gives the same image without
    // indices. The import then has to find the tile colours by their RGB values.
    SurfaceBuffer rgb;
    CommonTools::CreateSurfaceBuffer(rgb, 256, 256);
    for (size_t i = 0; i < picture.indices.size(); ++i) {
        rgb.surface.pixels[i] = picture.palette[picture.indices[i]];
    }
    // The two pixels lie at (4, 10) and (3, 200). The message must name the first in row order and
    // count both, although their colours differ from each other by one.
    rgb.surface.pixels[256 * 10 + 4] = 0x00FF00;
    rgb.surface.pixels[256 * 200 + 3] = 0x00FF01;
    ASSERT_TRUE(PngFile::Write(dir + "/rgb.png", rgb.surface, error)) << error;
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    // The refusals cover a 256 x 256 bank sheet offered for a Room's slots, colours outside the
    // palette, and a file that does not exist. The first text stops early, so the rest of that
    // message is not checked.
    const std::vector<Case> cases = {
        {{"gfx", "import", "demo.nes", "bank.png", "--room", "3", "-o", "out.nes"},
         "fenmap-cli: The picture is 256 x 256 pixels, but the 64 loaded slots of Room 0x03 (3) "},
        {{"gfx", "import", "demo.nes", "rgb.png", "--bank", "1", "-o", "out.nes"},
         "fenmap-cli: Pixel (4, 10) has the colour #00FF00, which is not in the neutral tile "
         "palette (#000000, #F0F0F0, #909090, #404040); 2 pixels have colours outside it.\n"
         "fenmap-cli: Nothing was written.\n"},
        {{"gfx", "import", "demo.nes", "none.png", "--sprites", "-o", "out.nes"},
         "fenmap-cli: Failed to read the file none.png.\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
        // No case writes out.nes, so the one check also shows that no earlier refusal left a file
        // behind.
        EXPECT_FALSE(fs::exists(dir + "/out.nes"));
    }
    // The same picture in the RGB form comes back as it went out.
    rgb.surface.pixels[256 * 10 + 4] = picture.palette[picture.indices[256 * 10 + 4]];
    rgb.surface.pixels[256 * 200 + 3] = picture.palette[picture.indices[256 * 200 + 3]];
    ASSERT_TRUE(PngFile::Write(dir + "/rgb.png", rgb.surface, error)) << error;
    const Outcome outcome =
        Run({"gfx", "import", "demo.nes", "rgb.png", "--bank", "1", "-o", "out.nes"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Importing an unchanged picture still writes the output file, and it equals the input byte
    // for byte.
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/out.nes"),
              *CommonTools::ReadWholeFile(dir + "/demo.nes"));
}

TEST_F(FenmapCliTest, PaletteExportAndImportAgreeWithTheEditor) {
    GameData game;
    LoadDemo(game);
    game.image.path = dir + "/demo.nes";
    game.currentRoom = 0x05;
    game.SelectRoom();
    ASSERT_EQ(Run({"palette", "export", "demo.nes", "--room", "5", "-o", "room.gpl"}).status, 0);
    const std::string text = ReadText(dir + "/room.gpl");
    // The program's text file must be the core's text for the selected Room, which is why Room 5
    // was selected above.
    EXPECT_EQ(text, GplPalette::Text(game));
    // The same command gives a swatch picture when the output name ends in .png. The Room is
    // written as 0x05 this time and must mean the same as 5.
    ASSERT_EQ(Run({"palette", "export", "demo.nes", "--room", "0x05", "-o", "room.png"}).status, 0);
    std::vector<uint8_t> swatch;
    std::string error;
    ASSERT_TRUE(PngFile::EncodeIndexed(GplPalette::Swatch(game), swatch, error));
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/room.png"), swatch);

    // Entry 2 becomes an NES colour that no other NES colour number gives.
    const std::array<uint32_t, 64>& nes = game.resources.colours.NesPalette;
    uint8_t number = 0;
    // The import has to turn an RGB colour back into an NES colour number, so a colour standing
    // twice in the table would leave the number open. The number already in entry 2 is passed over
    // too, or the edit would change nothing. The search counts on the table holding such a colour.
    while (std::count(nes.begin(), nes.end(), nes[number]) != 1 ||
           number == game.module.pahPal.DataByte(game.image, 2)) {
        ++number;
    }
    const uint32_t colour = nes[number];
    const size_t line = text.find("\tbyte 2:");
    // The colour's three numbers stand before the tab on the line labelled byte 2. Going back from
    // the label to the previous line break finds where they begin, so only they are replaced and
    // the label stays.
    const size_t start = text.rfind('\n', line) + 1;
    std::string edited = text;
    // The colour is split into decimal red, green and blue: 0xF0F0F0 would become 240 240 240. The
    // red part is not masked, so the table's top byte has to be zero.
    edited.replace(start, line - start,
                   std::to_string(colour >> 16) + " " + std::to_string((colour >> 8) & 0xFF) + " " +
                       std::to_string(colour & 0xFF));
    test::WriteFile(dir + "/edited.gpl", edited);
    const Outcome outcome =
        Run({"palette", "import", "demo.nes", "edited.gpl", "--room", "5", "-o", "out.nes"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    test::CheckedDialogs editor;
    // The palette follows the sprites in the editor's list, hence banks + 2.
    editor.ExpectChoice(GraphicsCommands::kImportTitle,
                        std::vector<int>{static_cast<int>(game.module.bgTileBanks) + 2, 0});
    editor.ExpectOpenFile(GraphicsCommands::kImportTitle, dir + "/edited.gpl");
    ASSERT_EQ(GraphicsCommands::ImportGraphics(game, editor), ExportCommands::Result::Written);
    // The entry must hold the number picked above, so the two imports cannot agree merely by both
    // leaving it alone.
    EXPECT_EQ(game.module.pahPal.DataByte(game.image, 2), number);
    EXPECT_EQ(*CommonTools::ReadWholeFile(dir + "/out.nes"), game.image.bytes);
}

}  // namespace
}  // namespace fenmap

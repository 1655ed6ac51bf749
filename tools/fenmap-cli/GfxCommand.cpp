/*
 * Moves tile graphics between a cartridge image and an indexed PNG, in either direction. Run
 * settles the arguments first, then opens the image with a Room selected, and builds a sheet
 * (which tiles, laid out how) and a palette (which colours) that export and import share. Export
 * writes the sheet and is done. Import checks the whole picture before it changes the image in
 * memory, then writes that image to the output path.
 */
#include "tools/fenmap-cli/GfxCommand.h"

#include <optional>
#include <string>
#include <vector>

#include "rooms/GraphicsExport.h"
#include "rooms/GraphicsImport.h"
#include "tools/fenmap-cli/CliOptions.h"
#include "tools/fenmap-cli/CliSession.h"

namespace fenmap {

const char* const GfxCommand::kHelp =
    "Usage: fenmap-cli [--game DIR] gfx export ROM (--bank N | --room N | --sprites)\n"
    "                  [--palette K] -o FILE.png\n"
    "       fenmap-cli [--game DIR] gfx import ROM FILE.png (--bank N | --room N | --sprites)\n"
    "                  [--palette K] -o OUT.nes\n"
    "\n"
    "export writes tile graphics as an indexed PNG whose pixel values are the colour\n"
    "indices 0 to 3, as File > Export Graphics... does: --bank N a background bank (0\n"
    "is startGfxBg), its 256 tile groups of 16 x 16 pixels on 256 x 256; --room N the\n"
    "Room's 64 loaded slots as the Tile allocation page shows them, mirrored slots\n"
    "mirrored, on 128 x 128; --sprites the sprite bank the VRAM load descriptors point\n"
    "into, 1024 tiles of 8 x 8 on 128 x 512. The colours are the neutral tile palette,\n"
    "or with --palette K the Room's (Room N with --room, Room 0 otherwise): 0 to 3 its\n"
    "background sub-palettes as drawn, 4 to 7 its sprite sub-palettes.\n"
    "import reads FILE.png laid out the same way (an indexed PNG that keeps the\n"
    "exported palette gives the indices as its values; the colours of any other PNG,\n"
    "RGB or re-sorted by another program, must be exactly those of the palette) and\n"
    "writes the image with the tiles that changed to OUT.nes; ROM is never written. A\n"
    "picture of another size, a value above 3 or a colour not in the palette is\n"
    "refused, naming the first offending pixel and the count, and nothing is written.\n"
    "With --room, a Room's mirrored slots go back unmirrored into their groups, and\n"
    "the other Rooms that load a changed group are listed (they change too).\n"
    "N and K are decimal or 0x hexadecimal.\n";

int GfxCommand::Run(const CliOptions& options) {
    // Without arguments the mode is empty, which the next test refuses, so positional[0] is known
    // to exist from there on.
    const std::string mode = options.positional.empty() ? "" : options.positional[0];
    if (mode != "export" && mode != "import") {
        return Usage("gfx", "gfx needs export or import");
    }
    const bool import = mode == "import";
    // Counts how many of the three sources were given. Exactly one is required: none leaves
    // nothing to pick, and two, such as --bank 1 --room 2, would be ambiguous.
    const int sheets = (options.bank ? 1 : 0) + (options.room ? 1 : 0) + (options.sprites ? 1 : 0);
    // The mode word counts as a positional argument: export has 2 (export, ROM) and import 3
    // (import, ROM, FILE.png). This check is what makes positional[2] and *options.output valid
    // further down.
    if (options.positional.size() != (import ? 3u : 2u) || sheets != 1 || !options.output ||
        options.allDir || options.json || options.world || options.areas || options.trucks) {
        return Usage("gfx", import ? "gfx import takes ROM FILE.png, one of --bank N, --room N, "
                                     "--sprites, and -o OUT.nes"
                                   : "gfx export takes ROM, one of --bank N, --room N, "
                                     "--sprites, and -o FILE.png");
    }
    // As only one source is set, this is the text of --bank or --room, or an empty optional for
    // --sprites.
    const std::optional<std::string>& given = options.bank ? options.bank : options.room;
    std::optional<uint32_t> number;
    // After this block number holds a value whenever --bank or --room was given, which the uses of
    // *number below depend on.
    if (given) {
        number = CliOptions::ParseNumber(*given);
        if (!number) {
            return Usage("gfx", std::string(options.bank ? "--bank" : "--room") +
                                    " needs a number, not " + *given);
        }
    }
    // Stays at the neutral palette unless --palette is given, so the neutral choice cannot be
    // asked for by number.
    int palette = GraphicsPalette::kNeutral;
    if (options.palette) {
        const std::optional<uint32_t> k = CliOptions::ParseNumber(*options.palette);
        // The value is compared unsigned, before the cast to int, so a huge number such as
        // 0xFFFFFFFF is refused and cannot turn negative.
        if (!k || *k >= static_cast<uint32_t>(GraphicsPalette::kChoices)) {
            return Usage("gfx", "--palette needs a sub-palette 0 to 7, not " + *options.palette);
        }
        palette = static_cast<int>(*k);
    }
    // Without --room the colours are Room 0's, the Room the editor shows
    // after opening an image.
    const std::vector<std::string> inputs(options.positional.begin() + 1, options.positional.end());
    CliSession session(err_);
    // The inputs are the arguments after the mode word: the ROM and, for import, the PNG. They go
    // along with the output path, and a status other than success is returned unchanged.
    const int opened = OpenWithRoom("gfx", *options.output, inputs, options.gameDir,
                                    options.room ? *number : 0, session);
    if (opened != kSuccess) {
        return opened;
    }
    GameData& game = session.game;
    // The kind follows the option given. The last argument matters for a bank; a Room sheet gets 0
    // there, because its Room was already selected when the session was opened.
    const GraphicsSheet sheet(game,
                              options.bank   ? GraphicsSheet::Kind::BackgroundBank
                              : options.room ? GraphicsSheet::Kind::RoomSlots
                                             : GraphicsSheet::Kind::SpriteBank,
                              options.bank ? *number : 0);
    const GraphicsPalette colours(game, palette);
    std::string error;
    if (!import) {
        if (!GraphicsExport::Write(game, sheet, colours, *options.output, error)) {
            return Fail(error);
        }
        // The confirmation goes to the error stream, like the other status messages, and names the
        // sheet and the palette used.
        err_ << "Wrote " << *options.output << ": " << sheet.Name() << " in " << colours.Name()
             << ".\n";
        return kSuccess;
    }
    GraphicsImport importer(game, sheet, colours);
    // PrepareFile comes before any change, so a refused picture ends the command with the image
    // untouched and no output file written.
    if (!importer.PrepareFile(options.positional[2])) {
        return Fail(importer.Refusal() + "\nNothing was written.");
    }
    // The list is taken before Apply but printed only once the output is written, so a failed
    // write does not announce changes to other Rooms.
    const std::vector<uint32_t> sharing = importer.SharingRooms();
    importer.Apply();
    // Apply changed only the copy in memory; this writes all of its bytes to the output path, and
    // the ROM file stays as it was.
    if (WriteOutput(*options.output, game.image.bytes) != kSuccess) {
        return kFailure;
    }
    err_ << importer.Summary() << " Wrote " << *options.output << ".\n";
    if (!sharing.empty()) {
        // Passing the list's own size as the last argument asks for all of the Rooms, with none
        // cut off.
        err_ << "The changed tile groups are loaded by these Rooms too:\n"
             << GraphicsImport::RoomList(game, sharing, sharing.size()) << "\n";
    }
    return kSuccess;
}

}  // namespace fenmap

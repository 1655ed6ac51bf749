/*
 * Carries one Room's palette record between a game image and a file: export writes the record out,
 * import sets it from a palette file and writes the changed image under the output name. Run
 * settles the mode and checks the options before it opens anything; both modes then work on the
 * game held by the session that OpenWithRoom fills. Messages go to err_, and the exit status tells
 * how it went.
 */
#include "tools/fenmap-cli/PaletteCommand.h"

#include <array>
#include <optional>
#include <string>

#include "rooms/GplPalette.h"
#include "rooms/GraphicsSheet.h"
#include "tools/fenmap-cli/CliOptions.h"
#include "tools/fenmap-cli/CliSession.h"

namespace fenmap {

const char* const PaletteCommand::kHelp =
    "Usage: fenmap-cli [--game DIR] palette export ROM --room N -o FILE.gpl|FILE.png\n"
    "       fenmap-cli [--game DIR] palette import ROM FILE.gpl --room N -o OUT.nes\n"
    "\n"
    "export writes Room N's palette record, its 32 NES colour numbers, as a GIMP\n"
    "palette of their colours in record order (bytes 0 to 15 the background\n"
    "sub-palettes, 16 to 31 the sprite sub-palettes), or, for a name ending in .png,\n"
    "as a swatch of 16 x 2 squares. import sets the record's bytes from a GIMP\n"
    "palette of 32 colours, each the NES colour number whose colour it is exactly,\n"
    "and writes the image to OUT.nes; ROM is never written. A colour that is not one\n"
    "of the NES palette's is refused and nothing is written. N is decimal or 0x\n"
    "hexadecimal.\n";

int PaletteCommand::Run(const CliOptions& options) {
    const std::string mode = options.positional.empty() ? "" : options.positional[0];
    if (mode != "export" && mode != "import") {
        return Usage("palette", "palette needs export or import");
    }
    const bool import = mode == "import";
    // The mode word counts as positional[0], so export needs 2 entries (export ROM) and import 3
    // (import ROM FILE.gpl). This count is what makes reading positional[2] further down valid.
    if (options.positional.size() != (import ? 3u : 2u) || !options.room || !options.output ||
        options.allDir || options.json || options.world || options.areas || options.trucks ||
        options.HasGraphicsOptions()) {
        return Usage("palette", import ? "palette import takes ROM FILE.gpl --room N -o OUT.nes"
                                       : "palette export takes ROM --room N -o FILE.gpl");
    }
    const std::optional<uint32_t> room = CliOptions::ParseNumber(*options.room);
    if (!room) {
        return Usage("palette", "--room needs a Room number, not " + *options.room);
    }
    // What follows the mode word is an input: the ROM, and for import the palette file too.
    const std::vector<std::string> inputs(options.positional.begin() + 1, options.positional.end());
    CliSession session(err_);
    const int opened =
        OpenWithRoom("palette", *options.output, inputs, options.gameDir, *room, session);
    if (opened != kSuccess) {
        return opened;
    }
    GameData& game = session.game;
    const std::string what = "the palette record of " + GraphicsSheet::RoomText(game, *room);
    std::string error;
    if (!import) {
        if (!GplPalette::Write(game, *options.output, error)) {
            return Fail(error);
        }
        err_ << "Wrote " << *options.output << ": " << what << ".\n";
        return kSuccess;
    }
    // The file is read in full before Apply changes the game, so a refused palette ends the
    // command with no output.
    std::array<uint8_t, GplPalette::kEntries> bytes{};
    if (!GplPalette::ReadFile(game, options.positional[2], bytes, error)) {
        return Fail(error + "\nNothing was written.");
    }
    // Apply changes the image in memory; WriteOutput puts it on disk. A count of 0 still writes
    // the file.
    const uint32_t changed = GplPalette::Apply(game, bytes);
    if (WriteOutput(*options.output, game.image.bytes) != kSuccess) {
        return kFailure;
    }
    err_ << "Set " << changed << (changed == 1 ? " byte of " : " bytes of ") << what << ". Wrote "
         << *options.output << ".\n";
    return kSuccess;
}

}  // namespace fenmap

/*
 * Compares two cartridge images and prints one line for each Room that differs, with an optional
 * side-by-side PNG per Room. Each image gets its own CliSession, so both are loaded and parsed
 * independently with the same game definition. The Room lines go to the output stream, while
 * totals and errors go to the error stream, which keeps the list usable in a pipe. The exit status
 * rests on the count of differing bytes and not on the list of Rooms.
 */
#include "tools/fenmap-cli/DiffCommand.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "content/RoomDiff.h"
#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "tools/fenmap-cli/CliOptions.h"
#include "tools/fenmap-cli/CliSession.h"
#include "tools/fenmap-cli/RenderCommand.h"

namespace fenmap {

const char* const DiffCommand::kHelp =
    "Usage: fenmap-cli [--game DIR] diff A.nes B.nes [--png DIR]\n"
    "\n"
    "Compares two images of the game Room by Room. One line per Room whose data\n"
    "differ, with what differs: screens (the bytes of a screen of its Map Allocation\n"
    "list), layout, Tile32 set, palette, units, doors (entrances and exits), items (a\n"
    "neutral-area chamber's item), other bytes (the list's addresses, the tile\n"
    "allocation, the VRAM load list, the music). Records are compared by what they\n"
    "hold, so a record that only moved is no difference; a record shared by several\n"
    "Rooms differs for each of them.\n"
    "--png DIR writes each Room that differs into DIR as room-NNN-Name.png: A's map on\n"
    "the left, B's on the right, each with its entrances and units, every 16 x 16\n"
    "tile drawn otherwise on the other side outlined.\n"
    "Exit status 0 when the images are equal, 1 when they differ or a step failed.\n";

int DiffCommand::Run(const CliOptions& options) {
    // Options of other commands are refused here instead of being silently ignored.
    if (options.positional.size() != 2 || options.output || options.room || options.allDir ||
        options.json || options.world || options.areas || options.trucks) {
        return Usage("diff", "diff takes two ROM files and at most --png DIR");
    }
    const std::string& pathA = options.positional[0];
    const std::string& pathB = options.positional[1];
    CliSession a(err_);
    CliSession b(err_);
    // The second image is not opened when the first one fails, so only the first failure is
    // reported.
    if (!a.Open(options.gameDir, pathA) || !b.Open(options.gameDir, pathB)) {
        return kFailure;
    }
    // The folder is made before anything is compared, so an unusable path fails before any Room
    // line is printed.
    if (options.pngDir) {
        std::error_code failure;
        std::filesystem::create_directories(*options.pngDir, failure);
        // The test is whether a folder exists now, not the error code: one that was there already
        // is as good as a new one.
        if (!std::filesystem::is_directory(*options.pngDir)) {
            err_ << kProgram << ": cannot make the folder " << *options.pngDir << ".\n";
            return kFailure;
        }
    }

    const std::vector<RoomDiff::Difference> differences = RoomDiff::Compare(a.game, b.game);
    uint32_t written = 0;
    for (const RoomDiff::Difference& difference : differences) {
        out_ << "Room " << CommonTools::RoomIdText(difference.room) << " "
             << a.game.resources.names.RoomName(difference.room) << ": "
             << RoomDiff::KindText(difference.kinds) << "\n";
        if (!options.pngDir) {
            continue;
        }
        // Both sessions must stand on the same Room before drawing, since DrawSideBySide is given
        // the two games but no Room number.
        a.SelectRoom(difference.room);
        b.SelectRoom(difference.room);
        SurfaceBuffer picture;
        std::string error;
        // A Room that cannot be drawn costs only its picture: its line is already printed, the
        // loop goes on, and it is left out of the written count.
        if (!RoomDiff::DrawSideBySide(a.game, b.game, picture, error)) {
            err_ << kProgram << ": no picture: " << error << "\n";
            continue;
        }
        // The file name comes from image A's data, so a Room named differently in B still gets a
        // single file.
        const std::string path = (std::filesystem::path(*options.pngDir) /
                                  RenderCommand::RoomFileName(a.game, difference.room))
                                     .string();
        // Checked for each picture because each has its own path. A refusal or a failed write ends
        // the command at once, leaving the pictures written so far and no closing totals.
        if (RefuseOverwritingInput(path, {pathA, pathB}) != kSuccess) {
            return kFailure;
        }
        if (!PngFile::Write(path, picture.surface, error)) {
            return Fail(error);
        }
        ++written;
    }

    // Counted over the images apart from the Room comparison, as bytes can differ while no Room
    // does, for example when a record has only moved.
    const uint64_t bytes = RoomDiff::DifferingBytes(a.game, b.game);
    if (a.game.image.Size() != b.game.image.Size()) {
        err_ << "The images differ in size: " << a.game.image.Size() << " and "
             << b.game.image.Size() << " bytes.\n";
    }
    if (bytes == 0) {
        err_ << "The images are equal.\n";
        return kSuccess;
    }
    const size_t rooms = differences.size();
    // With 1 Room and 12 bytes this reads "1 Room differs; 12 bytes differ in all."; with no Room
    // it begins "No Room differs".
    err_ << (rooms == 0 ? std::string("No Room differs")
                        : std::to_string(rooms) + (rooms == 1 ? " Room differs" : " Rooms differ"))
         << "; " << bytes << (bytes == 1 ? " byte differs" : " bytes differ") << " in all.\n";
    if (options.pngDir) {
        err_ << "Wrote " << written << (written == 1 ? " picture" : " pictures") << " into "
             << *options.pngDir << ".\n";
    }
    // Differing images share exit status 1 with a failed step, so a script has to read the error
    // stream to tell them apart.
    return kFailure;
}

}  // namespace fenmap

/*
 * Draws Rooms or the world map of a game image into PNG files. Run first sorts out which of the
 * three modes was asked for and refuses options that do not fit it, then opens the image once and
 * branches: the world map, a single Room, or a loop over the Rooms. A Room has to be selected in
 * the session before DrawRoom, which draws the current one. In the loop a Room that cannot be
 * drawn is skipped, while a file that cannot be written ends the command.
 */
#include "tools/fenmap-cli/RenderCommand.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/RoomMapScene.h"
#include "core/PngFile.h"
#include "rooms/RoomPicture.h"
#include "tools/fenmap-cli/CliOptions.h"
#include "tools/fenmap-cli/CliSession.h"
#include "world/WorldMapRenderer.h"

namespace fenmap {

namespace {

// The current Room's whole map at 1:1, with the overlays (RoomMapScene bits)
// as the Room Map draws them.
bool DrawRoom(const GameData& game, uint32_t overlays, SurfaceBuffer& picture, std::string& error) {
    // With no overlay bits the plain Room picture is enough, and no scene is built.
    if (overlays == 0) {
        return RoomPicture::Draw(game, picture, error);
    }
    RoomMapScene scene(game);
    scene.SetOverlays(overlays);
    const RoomMapZoom actualSize(1.0);
    // Update wants a list to put areas in; nothing here reads it, because DrawWhole is asked for
    // the whole picture.
    std::vector<Resampler::Area> ignored;
    scene.Update(nullptr, actualSize, ignored);
    return scene.DrawWhole(actualSize, picture, error);
}

}  // namespace

const char* const RenderCommand::kHelp =
    "Usage: fenmap-cli [--game DIR] render ROM --room N [OVERLAYS] -o FILE.png\n"
    "       fenmap-cli [--game DIR] render ROM --all DIR [OVERLAYS]\n"
    "       fenmap-cli [--game DIR] render ROM --world [--areas] [--trucks] -o FILE.png\n"
    "\n"
    "Draws Room N's whole map at 1:1 (256 x 240 pixels a screen) as the Map editing\n"
    "page draws it, cells that name no screen dimmed; --all draws every Room with a\n"
    "map layout into DIR as room-NNN-Name.png. N is decimal or 0x hexadecimal.\n"
    "OVERLAYS, drawn over the map as the editor's Room Map window draws them at\n"
    "100 %: --grid the screens (256 x 240), each labelled with its cell's list\n"
    "index and screen address; --tile32-grid the 32 x 32 Tile32 blocks; --doors the\n"
    "entrances (their door pictures) and where the exits lead; --units every unit\n"
    "in its first sprite frame or as its marker.\n"
    "--world draws the world map at 1:1 (208 x 144 pixels) as the Main Map Editor\n"
    "draws it, with the overworld's graphics; --areas adds the Area markers with\n"
    "Area 0 selected (its frame, chopper and path preview), --trucks every truck at\n"
    "its start with truck 0's route.\n";

std::string RenderCommand::RoomFileName(const GameData& game, uint32_t room) {
    // Sixteen bytes are just enough: 5 for "room-", up to 10 digits for the largest uint32_t, and
    // the closing null. The 3 in the format is a least width, so Room 7 gives room-007 and Room
    // 1000 gives room-1000.
    char number[16];
    std::snprintf(number, sizeof number, "room-%03u", room);
    // The Room's name: letters and digits kept, runs of anything else one '-'.
    std::string part;
    // Room 7 named "Boss Room #2!" becomes room-007-Boss-Room-2.png: the space and '#' before the
    // 2 share one '-', and the '-' left by '!' is cut off at the end. The unsigned char keeps
    // isalnum within its valid range, and the test against 0x80 holds the file name to ASCII
    // whatever the locale.
    for (unsigned char c : game.resources.names.RoomName(room)) {
        if (std::isalnum(c) != 0 && c < 0x80) {
            part += static_cast<char>(c);
        } else if (!part.empty() && part.back() != '-') {
            part += '-';
        }
    }
    while (!part.empty() && part.back() == '-') {
        part.pop_back();
    }
    // A name with no letter or digit leaves part empty, and the file is then plain room-007.png.
    return number + (part.empty() ? "" : "-" + part) + ".png";
}

int RenderCommand::Run(const CliOptions& options) {
    // The sum must be exactly 1: none of the three gives 0, and --room together with --all gives
    // 2, both refused.
    const int modes = (options.room ? 1 : 0) + (options.allDir ? 1 : 0) + (options.world ? 1 : 0);
    if (options.positional.size() != 1 || modes != 1 || options.json ||
        options.HasGraphicsOptions()) {
        return Usage("render", "render takes one ROM file and one of --room N, --all DIR, --world");
    }
    if (!options.allDir && !options.output) {
        return Usage("render", "render --room and --world need -o FILE.png");
    }
    if (options.allDir && options.output) {
        return Usage("render", "render --all writes into its folder; -o is not used");
    }
    if (!options.world && (options.areas || options.trucks)) {
        return Usage("render", "--areas and --trucks belong to --world");
    }
    // The switches become one bit mask; 0 means no overlays, which both the --world check and
    // DrawRoom test for.
    const uint32_t overlays = (options.grid ? RoomMapScene::kScreenGrid : 0) |
                              (options.tile32Grid ? RoomMapScene::kTile32Grid : 0) |
                              (options.doors ? RoomMapScene::kDoors : 0) |
                              (options.units ? RoomMapScene::kUnits : 0);
    if (options.world && overlays != 0) {
        return Usage("render",
                     "--grid, --tile32-grid, --doors and --units belong to --room and --all");
    }
    // The number is parsed before the image is opened, so a malformed one is reported without
    // loading anything. Whether such a Room exists can be told only after loading.
    std::optional<uint32_t> room;
    if (options.room) {
        room = CliOptions::ParseNumber(*options.room);
        if (!room) {
            return Usage("render", "--room needs a Room number, not " + *options.room);
        }
    }
    // This covers the single output of --room and --world. The names --all writes to depend on the
    // Room names, so they are checked one by one in the loop.
    if (options.output &&
        RefuseOverwritingInput(*options.output, {options.positional[0]}) != kSuccess) {
        return kFailure;
    }
    CliSession session(err_);
    if (!session.Open(options.gameDir, options.positional[0])) {
        return kFailure;
    }
    GameData& game = session.game;

    if (options.world) {
        // Room 0 is current, as in the editor after opening an image; the
        // overworld's graphics are loaded over its pattern memory.
        session.SelectRoom(0);
        SurfaceBuffer picture;
        WorldMapRenderer::RenderWorldMap(game, picture, options.areas, options.trucks);
        std::string error;
        if (!PngFile::Write(*options.output, picture.surface, error)) {
            return Fail(error);
        }
        return kSuccess;
    }

    if (room) {
        if (*room >= game.RoomCount()) {
            return Usage("render", "there is no Room " + *options.room + "; the game has " +
                                       std::to_string(game.RoomCount()));
        }
        session.SelectRoom(*room);
        std::string error;
        SurfaceBuffer picture;
        // A failed drawing stops the test before the write, so error holds the message of the step
        // that failed.
        if (!DrawRoom(game, overlays, picture, error) ||
            !PngFile::Write(*options.output, picture.surface, error)) {
            return Fail(error);
        }
        return kSuccess;
    }

    // The error code is not looked at: the is_directory test decides, and it also accepts a folder
    // that was there before.
    std::error_code failure;
    std::filesystem::create_directories(*options.allDir, failure);
    if (!std::filesystem::is_directory(*options.allDir)) {
        err_ << kProgram << ": cannot make the folder " << *options.allDir << ".\n";
        return kFailure;
    }
    // The progress line rewrites itself with a carriage return, which suits a terminal but would
    // clutter a redirected log.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    uint32_t written = 0;
    std::vector<std::string> skipped;
    for (uint32_t id = 0; id < game.RoomCount(); ++id) {
        if (terminal) {
            err_ << "\rRendering Room " << id + 1 << " of " << game.RoomCount() << "..."
                 << std::flush;
        }
        session.SelectRoom(id);
        const std::string path =
            (std::filesystem::path(*options.allDir) / RoomFileName(game, id)).string();
        std::string error;
        SurfaceBuffer picture;
        if (!DrawRoom(game, overlays, picture, error)) {
            // The reasons are kept until the loop is over, so they do not break into the progress
            // line. Skipped Rooms leave the exit status at success and show in the closing count.
            skipped.push_back(error);
            continue;
        }
        if (RefuseOverwritingInput(path, {options.positional[0]}) != kSuccess) {
            return kFailure;
        }
        if (!PngFile::Write(path, picture.surface, error)) {
            // Ends the progress line, so that the error starts on a line of its own.
            if (terminal) {
                err_ << "\n";
            }
            return Fail(error);
        }
        ++written;
    }
    if (terminal) {
        err_ << "\n";
    }
    for (const std::string& reason : skipped) {
        err_ << kProgram << ": skipped: " << reason << "\n";
    }
    err_ << "Rendered " << written << " of " << game.RoomCount() << " Rooms into "
         << *options.allDir << ".\n";
    return kSuccess;
}

}  // namespace fenmap

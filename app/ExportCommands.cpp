/*
 * Writes pictures as PNG files and the changes to an unmodified image as a patch, each under a
 * name the user picks. ExportRoomPng only supplies a name and a drawing to ExportPicturePng, which
 * asks, checks, draws and writes; CreatePatch goes the same way with two files. The checks of the
 * chosen name come before the writing, so a refused name costs no file. Failures are shown here,
 * so a caller only looks at the Result, and writtenPath is set only for Written.
 */
#include "app/ExportCommands.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/CommonTools.h"
#include "core/PatchFile.h"
#include "core/PngFile.h"
#include "core/RomFileCommands.h"
#include "core/WholeFile.h"
#include "core/WindowTools.h"
#include "rooms/RoomPicture.h"

namespace fenmap::ExportCommands {

bool IsRomFile(const GameData& game, const std::string& path) {
    if (game.image.path.empty()) {
        return false;
    }
    std::error_code failure;
    // The names are compared first, so the ROM's own name is refused even when the file is gone
    // from the disk. equivalent finds the same file behind a link or another spelling; if it
    // fails, as for a file that does not exist yet, it returns false.
    return path == game.image.path || std::filesystem::equivalent(path, game.image.path, failure);
}

std::string RoomPictureName(const GameData& game) {
    // Room for "room-", the ten digits of the largest 32-bit number and the closing zero: 5 + 10 +
    // 1 = 16.
    char number[16];
    std::snprintf(number, sizeof number, "room-%03u", static_cast<unsigned>(game.currentRoom));
    std::string part;
    // Keeps ASCII letters and digits and turns each run of other characters into one hyphen, with
    // none at the front. "Ice Cave (2)" becomes "Ice-Cave-2-", and the loop below takes off the
    // last hyphen; for Room 7 the name is "room-007-Ice-Cave-2.png". The unsigned char matters, as
    // isalnum is undefined for negative values.
    for (unsigned char c : game.resources.names.RoomName(game.currentRoom)) {
        if (c < 0x80 && std::isalnum(c) != 0) {
            part += static_cast<char>(c);
        } else if (!part.empty() && part.back() != '-') {
            part += '-';
        }
    }
    while (!part.empty() && part.back() == '-') {
        part.pop_back();
    }
    const std::string name = std::string(number) + (part.empty() ? "" : "-" + part) + ".png";
    const std::filesystem::path folder = std::filesystem::path(game.image.path).parent_path();
    return folder.empty() ? name : (folder / name).string();
}

Result ExportRoomPng(GameData& game, Dialogs& dialogs, std::string* writtenPath) {
    // The lambda holds game by reference, which is enough because the drawing runs before this
    // call returns.
    return ExportPicturePng(
        game, dialogs, kExportTitle, RoomPictureName(game),
        [&game](SurfaceBuffer& picture, std::string& error) {
            return RoomPicture::Draw(game, picture, error);
        },
        writtenPath);
}

Result ExportPicturePng(const GameData& game, Dialogs& dialogs, const std::string& title,
                        const std::string& initialName, const PictureDrawing& draw,
                        std::string* writtenPath) {
    std::string path;
    if (WindowTools::ChooseSaveFile(dialogs, path, title, kPngFilter, initialName) != 0) {
        return Result::Cancelled;
    }
    if (IsRomFile(game, path)) {
        WindowTools::ShowError(dialogs, kNotTheRomFile);
        return Result::Failed;
    }
    std::string error;
    SurfaceBuffer picture;
    // Nothing is written when the drawing fails, and error then holds the drawing's reason;
    // otherwise it holds the one from the PNG writer.
    if (!draw(picture, error) || !PngFile::Write(path, picture.surface, error)) {
        WindowTools::ShowError(dialogs, error);
        return Result::Failed;
    }
    if (writtenPath != nullptr) {
        *writtenPath = path;
    }
    return Result::Written;
}

Result CreatePatch(const GameData& game, Dialogs& dialogs, std::string* writtenPath) {
    std::string originalPath;
    if (WindowTools::ChooseOpenFile(dialogs, originalPath, kOriginalTitle,
                                    RomFileCommands::kRomFilter) != 0) {
        return Result::Cancelled;
    }
    std::string reason;
    // Read before the patch name is asked for, so that an unreadable file ends the command without
    // a second question.
    const auto original = WholeFile::Read(originalPath, reason);
    if (!original) {
        WindowTools::ShowError(dialogs, "Failed to read the file " +
                                            CommonTools::Shortened(originalPath) + ".\n" +
                                            WholeFile::FailureLine(originalPath, reason));
        return Result::Failed;
    }
    std::filesystem::path suggested(game.image.path);
    // Offers the ROM's name in its own folder: "game.nes" becomes "game.bps".
    suggested.replace_extension(".bps");
    std::string patchPath;
    if (WindowTools::ChooseSaveFile(dialogs, patchPath, kPatchTitle, kPatchFilter,
                                    suggested.string()) != 0) {
        return Result::Cancelled;
    }
    if (IsRomFile(game, patchPath)) {
        WindowTools::ShowError(dialogs, kNotTheRomFile);
        return Result::Failed;
    }
    // The unmodified image may be reached by another name or a link.
    if (patchPath == originalPath || WholeFile::SameFile(patchPath, originalPath)) {
        WindowTools::ShowError(dialogs, kNotTheOriginal);
        return Result::Failed;
    }
    std::vector<uint8_t> patch;
    std::string error;
    // The ending of the chosen name decides the format. The target is the image in memory, so
    // changes not yet saved go into the patch too. The patch is complete in memory before its file
    // is touched.
    if (!PatchFile::Make(PatchFile::FormatOfName(patchPath), *original, game.image.bytes, patch,
                         error)) {
        WindowTools::ShowError(dialogs, error);
        return Result::Failed;
    }
    if (!WholeFile::Write(patchPath, patch.data(), patch.size(), reason)) {
        WindowTools::ShowError(dialogs, "Failed to write the file " +
                                            CommonTools::Shortened(patchPath) + ".\n" +
                                            WholeFile::FailureLine(patchPath, reason));
        return Result::Failed;
    }
    if (writtenPath != nullptr) {
        *writtenPath = patchPath;
    }
    return Result::Written;
}

}  // namespace fenmap::ExportCommands

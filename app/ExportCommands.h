#pragma once

#include <functional>
#include <string>

#include "core/Dialogs.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap::ExportCommands {

inline constexpr const char* kExportTitle = "Export Room as PNG";
inline constexpr const char* kPngFilter = "PNG pictures (*.png)|*.png|All Files (*.*)|*.*||";
inline constexpr const char* kOriginalTitle = "Choose the unmodified ROM file";
inline constexpr const char* kPatchTitle = "Save the patch as";
inline constexpr const char* kPatchFilter =
    "BPS patches (*.bps)|*.bps|IPS patches (*.ips)|*.ips|All Files (*.*)|*.*||";
inline constexpr const char* kNotTheRomFile =
    "The ROM file itself cannot be overwritten here; choose another file name.";
inline constexpr const char* kNotTheOriginal =
    "The patch cannot be written over the unmodified ROM file; choose another file name.";

// What an export did.
enum class Result { Cancelled, Written, Failed };

// True when path names the ROM file (the same file, or the same name).
bool IsRomFile(const GameData& game, const std::string& path);

// The file name offered for the current Room's picture, beside the ROM file:
// "room-007-Name.png".
std::string RoomPictureName(const GameData& game);

// Asks for a file name and writes the current Room's whole map there as a
// PNG, drawn as the Map editing page draws it. Failures are shown in an
// error box; the image and its file are never written. writtenPath, when
// given, receives the name of the file written.
Result ExportRoomPng(GameData& game, Dialogs& dialogs, std::string* writtenPath = nullptr);

// The same for any picture: asks under title for a file name (initialName
// offered), refuses the ROM file, then writes what draw draws (false, with
// the reason, when it cannot).
using PictureDrawing = std::function<bool(SurfaceBuffer& picture, std::string& error)>;
Result ExportPicturePng(const GameData& game, Dialogs& dialogs, const std::string& title,
                        const std::string& initialName, const PictureDrawing& draw,
                        std::string* writtenPath = nullptr);

// Asks for the unmodified image and the patch file name (.ips or .bps), and
// writes the patch that turns the unmodified image into the image in memory;
// writtenPath as for ExportRoomPng.
Result CreatePatch(const GameData& game, Dialogs& dialogs, std::string* writtenPath = nullptr);

}  // namespace fenmap::ExportCommands

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ExportCommands.h"
#include "core/Dialogs.h"
#include "model/GameData.h"
#include "rooms/GraphicsPalette.h"
#include "rooms/GraphicsSheet.h"

namespace fenmap::GraphicsCommands {

// File > Export Graphics... and Import Graphics...: a background bank, the
// current Room's loaded slots or the sprite bank as an indexed PNG (in the
// neutral tile palette or one of the Room's sub-palettes), and the Room's
// palette record as a GIMP palette or a PNG swatch. A small dialog asks what
// and with which colours, then the file dialog asks for the file. Nothing is
// written to the ROM file: an import changes the image in memory as one undo
// step, which Save writes as every edit.

inline constexpr const char* kExportTitle = "Export Graphics";
inline constexpr const char* kImportTitle = "Import Graphics";
inline constexpr const char* kWhatLabel = "Graphics:";
inline constexpr const char* kColoursLabel = "Colours:";
inline constexpr const char* kGplSaveFilter =
    "GIMP palettes (*.gpl)|*.gpl|PNG pictures (*.png)|*.png|All Files (*.*)|*.*||";
inline constexpr const char* kGplOpenFilter = "GIMP palettes (*.gpl)|*.gpl|All Files (*.*)|*.*||";
// The question before a Room's slots are imported into groups that other
// Rooms load too: the first line, then the Rooms, then the question.
inline constexpr const char* kSharedText = "Other Rooms load tile groups that this import changes:";
inline constexpr const char* kSharedQuestion = "Change those groups for them too?";
// Rooms named in the question; the others are counted.
inline constexpr size_t kRoomsNamed = 12;

// What the dialog's lists chose.
struct Choice {
    // The palette record instead of graphics.
    bool paletteRecord = false;
    GraphicsSheet::Kind kind = GraphicsSheet::Kind::RoomSlots;
    uint32_t bank = 0;
    int palette = GraphicsPalette::kNeutral;
};

// The dialog for the current Room: the background banks, the Room's slots
// (offered first), the sprite bank and the palette record; the neutral tile
// palette (offered first) and the Room's eight sub-palettes.
ChoiceRequest Request(const GameData& game, const std::string& title);
// The choice that the items chosen in Request's lists stand for.
Choice ChoiceOf(const GameData& game, const std::vector<int>& chosen);
// The file name offered for an export, beside the ROM file.
std::string SuggestedName(const GameData& game, const Choice& choice);

// Asks what to export and where, and writes the file. Failures are shown in
// an error box; writtenPath, when given, receives the file's name.
ExportCommands::Result ExportGraphics(const GameData& game, Dialogs& dialogs,
                                      std::string* writtenPath = nullptr);
// Asks what to import and from which file, and imports it (Written): a
// refused file is shown in an error box and changes nothing (Failed), and No
// to the question about shared tile groups changes nothing (Cancelled).
// readPath, when given, receives the file's name.
ExportCommands::Result ImportGraphics(GameData& game, Dialogs& dialogs,
                                      std::string* readPath = nullptr);

}  // namespace fenmap::GraphicsCommands

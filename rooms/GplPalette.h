#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/PngPicture.h"
#include "model/GameData.h"

namespace fenmap::GplPalette {

// The current Room's palette record (32 NES colour numbers) for outside
// programs: as a GIMP palette (.gpl) of its 32 colours in record order, each
// named after its byte and NES colour number, or as a PNG swatch; and back
// from a GIMP palette.

inline constexpr uint32_t kEntries = 32;
// The undo step of an import.
inline constexpr const char* kStepName = "Import Palette";

// The GIMP palette text of the record.
std::string Text(const GameData& game);
// The swatch: the 32 entries as 16 x 16 squares, background bytes 0 to 15 in
// the top row and sprite bytes 16 to 31 in the bottom one (256 x 32), as an
// indexed picture whose palette is the 32 colours in record order and whose
// squares hold their entry's index.
PngPicture Swatch(const GameData& game);
// Writes the record to path: the swatch when the name ends in .png, the GIMP
// palette otherwise. False, with the reason, when the file cannot be written.
bool Write(const GameData& game, const std::string& path, std::string& error);

// Reads GIMP palette text into the record bytes it stands for: every colour
// must be exactly one of the NES master palette's; where several NES colour
// numbers give it, the byte the record holds is kept when it is one of them,
// otherwise the lowest is taken. False, with the first offending line and the
// count, for anything else (not a GIMP palette, other than 32 colours, a
// colour the NES palette does not have).
bool Parse(const GameData& game, const std::string& text, std::array<uint8_t, kEntries>& bytes,
           std::string& error);
// Sets the record's bytes that differ as one undo step (kStepName); how many
// changed.
uint32_t Apply(GameData& game, const std::array<uint8_t, kEntries>& bytes);
// Reads the file at path and parses it; false, with the reason, when either
// fails.
bool ReadFile(const GameData& game, const std::string& path, std::array<uint8_t, kEntries>& bytes,
              std::string& error);

}  // namespace fenmap::GplPalette

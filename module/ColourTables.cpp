/*
 * Holds the fixed colours of the map views and reads the NES palette from disk. The constructor
 * fills the physics and neutral colours and derives the shaded table from them through Shade, so
 * these need no file. LoadNesPalette runs separately and writes NesPalette once the whole file has
 * passed its size check.
 */
#include "module/ColourTables.h"

#include <cmath>
#include <filesystem>

#include "core/CommonTools.h"
#include "core/WholeFile.h"
#include "core/WindowTools.h"

namespace fenmap {

ColourTables::ColourTables() {
    // Types 7, 9 and 11 to 15 get no colour of their own below and keep this dark grey.
    PhysicsColors.fill(0x282828);
    PhysicsColors[0] = 0x989898;
    PhysicsColors[1] = 0x80F080;
    PhysicsColors[2] = 0xF0F080;
    PhysicsColors[3] = 0x4860F0;
    PhysicsColors[4] = 0xA060F0;
    PhysicsColors[5] = 0xF0A000;
    PhysicsColors[6] = 0x80E0F0;
    PhysicsColors[8] = 0xF09090;
    PhysicsColors[10] = 0xF03018;
    // Runs after the base colours are set, since it reads them. Type 0 at factor 0.7 turns 0x98
    // (152) into 106.39, stored as 0x6A.
    for (size_t type = 0; type < PhysicsColors.size(); ++type) {
        for (size_t k = 0; k < kShadeFactors.size(); ++k) {
            ShadedPhysicsColors[type][k] = Shade(PhysicsColors[type], kShadeFactors[k]);
        }
    }
    NeutralTilePalette = {0x000000, 0xF0F0F0, 0x909090, 0x404040};
    VramPreviewPalette = {0x700040, 0xF0F0F0, 0x686868, 0x000000};
}

uint32_t ColourTables::Shade(uint32_t colour, float factor) {
    // An 8-bit value times a single-precision factor is exact in double
    // precision, so the truncation sees the true product.
    uint32_t result = 0;
    // Visits blue, green, then red; bits 24 to 31 of the result stay zero.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double v = static_cast<double>((colour >> shift) & 0xFF);
        result |= static_cast<uint32_t>(std::trunc(v * static_cast<double>(factor))) << shift;
    }
    return result;
}

bool ColourTables::LoadNesPalette(const std::string& baseFolder, Dialogs& dialogs) {
    const std::string path = (std::filesystem::path(baseFolder) / kPaletteFile).string();
    std::string reason;
    const auto bytes = WholeFile::Read(path, reason);
    if (!bytes || bytes->size() < 3 * NesPalette.size()) {
        WindowTools::ShowError(dialogs, bytes ? std::string(kPaletteShortText)
                                              : std::string(kPaletteMissingText) + "\n" +
                                                    WholeFile::FailureLine(path, reason));
        // EndProgram can return under scripted dialogs, so the false result has to stop the
        // caller.
        dialogs.EndProgram(Dialogs::kFailedExitCode);
        return false;
    }
    for (size_t i = 0; i < NesPalette.size(); ++i) {
        NesPalette[i] = static_cast<uint32_t>((*bytes)[3 * i]) << 16 |
                        static_cast<uint32_t>((*bytes)[3 * i + 1]) << 8 | (*bytes)[3 * i + 2];
    }
    return true;
}

}  // namespace fenmap

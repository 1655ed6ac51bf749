/*
 * Carries a Room's 32 palette bytes out to a GIMP palette or a PNG swatch, and back in from a GIMP
 * palette. Write picks the format by file name and builds it with Text or Swatch. The way back has
 * two stages: ReadFile loads the file and Parse turns its colours into record bytes without
 * touching the game, then Apply stores those bytes. Colours, not names, carry the data, so Parse
 * consults the current record to settle which of several equal NES colours was meant.
 */
#include "rooms/GplPalette.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "core/CommonTools.h"
#include "core/PngFile.h"
#include "core/WholeFile.h"
#include "rooms/GraphicsPalette.h"
#include "rooms/GraphicsSheet.h"
#include "rooms/PaletteRecord.h"

namespace fenmap::GplPalette {

namespace {

constexpr int32_t kSquare = 16;
constexpr const char* kHeader = "GIMP Palette";

// True when the file name ends in .png, in any case.
bool IsPngName(const std::string& path) {
    // Without this test the subtraction below would wrap around for a shorter name and substr
    // would throw.
    if (path.size() < 4) {
        return false;
    }
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return end == ".png";
}

// "byte 5: background 1.1, NES $16" (sub-palette 1, colour 1).
std::string EntryName(uint32_t k, uint8_t value) {
    char text[96];
    if (k < PaletteRecord::kSpriteBytes) {
        std::snprintf(text, sizeof text, "byte %u: background %u.%u, NES $%02X", k, k / 4, k % 4,
                      value);
    } else {
        // Sprite sub-palettes count from 0 again, so byte 21 is sprite 1.1: (21 - 16) / 4 = 1 and
        // 21 % 4 = 1. The colour needs no subtraction because 16 is a multiple of 4.
        std::snprintf(text, sizeof text, "byte %u: sprite %u.%u, NES $%02X", k, (k - 16) / 4, k % 4,
                      value);
    }
    return text;
}

// Reads "R G B [name]" with three numbers 0 to 255; false for anything else.
bool ReadColourLine(const std::string& line, uint32_t& colour) {
    std::istringstream stream(line);
    std::array<int, 3> channel{};
    for (int& value : channel) {
        std::string word;
        // Digits only, and at most three of them, so signs are refused and std::stoi below can
        // neither throw nor overflow. Whatever follows the third number is left unread, which is
        // how a colour's name is passed over.
        if (!(stream >> word) || word.empty() || word.size() > 3 ||
            word.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        value = std::stoi(word);
        if (value > 255) {
            return false;
        }
    }
    colour = static_cast<uint32_t>(channel[0] << 16 | channel[1] << 8 | channel[2]);
    return true;
}

}  // namespace

std::string Text(const GameData& game) {
    const PaletteRecord record(game);
    const std::string room = GraphicsSheet::RoomText(game, record.Room());
    std::string text = std::string(kHeader) + "\nName: Fenmap " + room +
                       "\nColumns: 16\n# The palette record of " + room +
                       ".\n"
                       "# Bytes 0 to 15 are the background sub-palettes, 16 to 31 the sprite\n"
                       "# sub-palettes. Fenmap reads the colours back as the NES colour numbers\n"
                       "# whose colours they are exactly; the names are not read.\n";
    // Entries are written in byte order because Parse assigns bytes by position alone. The tab
    // separates the numbers from the name.
    for (uint32_t k = 0; k < kEntries; ++k) {
        const uint32_t colour = record.Colour(k);
        char line[48];
        std::snprintf(line, sizeof line, "%3u %3u %3u\t", (colour >> 16) & 0xFF,
                      (colour >> 8) & 0xFF, colour & 0xFF);
        text += line + EntryName(k, record.Byte(k)) + "\n";
    }
    return text;
}

PngPicture Swatch(const GameData& game) {
    const PaletteRecord record(game);
    PngPicture picture;
    picture.width = 16 * kSquare;
    picture.height = 2 * kSquare;
    picture.indexed = true;
    picture.indices.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            // Each pixel holds the record index of its square: pixel (40, 20) lies in column 2 of
            // the lower row and gets 16 x 1 + 2 = 18.
            picture.indices[static_cast<size_t>(y) * picture.width + x] =
                static_cast<uint8_t>(16 * (y / kSquare) + x / kSquare);
        }
    }
    for (uint32_t k = 0; k < kEntries; ++k) {
        // Repeated colours are added again rather than merged, so that palette position k stays
        // record byte k.
        picture.palette.push_back(record.Colour(k));
    }
    const std::string room = GraphicsSheet::RoomText(game, record.Room());
    picture.texts = {{"Title", "Fenmap palette record: " + room},
                     {"Comment",
                      "The 32 entries of the palette record: background bytes 0 to 15 in the top "
                      "row, sprite bytes 16 to 31 in the bottom row; the picture's palette holds "
                      "them in that order."},
                     {"Software", "Fenmap"}};
    return picture;
}

bool Write(const GameData& game, const std::string& path, std::string& error) {
    if (IsPngName(path)) {
        return PngFile::WriteIndexed(path, Swatch(game), error);
    }
    const std::string text = Text(game);
    std::string reason;
    if (!WholeFile::Write(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), reason,
                          false)) {
        error = "Failed to write the file " + CommonTools::Shortened(path) + ".\n" +
                WholeFile::FailureLine(path, reason);
        return false;
    }
    return true;
}

// Matches are stored in bytes as the lines are read, before the colour count and the unmatched
// colours are judged. After a false return bytes may therefore be partly overwritten, and a caller
// should use it only after true.
bool Parse(const GameData& game, const std::string& text, std::array<uint8_t, kEntries>& bytes,
           std::string& error) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // std::getline splits at the line feed only, so a file with CR LF line ends would
        // otherwise keep a carriage return and fail the header comparison.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    if (lines.empty() || lines[0] != kHeader) {
        error = "The file is not a GIMP palette: its first line is not \"GIMP Palette\".";
        return false;
    }
    const PaletteRecord record(game);
    const std::array<uint32_t, 64>& nes = game.resources.colours.NesPalette;
    std::vector<uint32_t> colours;
    size_t badCount = 0;
    std::string firstBad;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const size_t start = line.find_first_not_of(" \t");
        // Blank lines and comments may be indented, but Name: and Columns: are recognised only at
        // the very start of a line. Anything else has to be a colour.
        if (start == std::string::npos || line[start] == '#' || line.rfind("Name:", 0) == 0 ||
            line.rfind("Columns:", 0) == 0) {
            continue;
        }
        uint32_t colour = 0;
        if (!ReadColourLine(line, colour)) {
            error = "Line " + std::to_string(n + 1) +
                    " of the palette is not a colour (three numbers 0 to 255): \"" +
                    CommonTools::Shortened(line) + "\".";
            return false;
        }
        const auto k = static_cast<uint32_t>(colours.size());
        colours.push_back(colour);
        // Surplus colours are not matched, as bytes has no place for them, but they have already
        // been counted so that the message below can give the true total.
        if (k >= kEntries) {
            continue;
        }
        // The record's byte when its colour is this one, else the lowest NES
        // colour number that gives it.
        int value = PaletteRecord::NesColour(game, record.Byte(k)) == colour ? record.Byte(k) : -1;
        // Does nothing when the record's own byte matched, and stops at the first hit otherwise.
        // If numbers 13 and 15 had the same colour, a record byte of 15 would stay 15, while a
        // record byte of 2 would become 13.
        for (uint32_t i = 0; i < nes.size() && value < 0; ++i) {
            if (nes[i] == colour) {
                value = static_cast<int>(i);
            }
        }
        if (value < 0) {
            // Only the first unmatched colour is described; reading goes on so that the message
            // can give the number of them all.
            if (badCount++ == 0) {
                firstBad = "Colour " + std::to_string(k) + " (" +
                           GraphicsPalette::ColourText(colour) + ", line " + std::to_string(n + 1) +
                           ")";
            }
            continue;
        }
        bytes[k] = static_cast<uint8_t>(value);
    }
    // The count is judged before unmatched colours, so a palette of the wrong length is reported
    // as such even when it also holds foreign colours.
    if (colours.size() != kEntries) {
        error = "The palette holds " + std::to_string(colours.size()) +
                " colours, but a Room's palette record has 32.";
        return false;
    }
    if (badCount > 0) {
        error = firstBad + " is not a colour of the NES palette; " + std::to_string(badCount) +
                (badCount == 1 ? " colour is" : " colours are") + " not.";
        return false;
    }
    return true;
}

uint32_t Apply(GameData& game, const std::array<uint8_t, kEntries>& bytes) {
    // The step is named before the first byte is written, so that the writes below fall under that
    // name.
    game.image.NameEdit(kStepName);
    uint32_t changed = 0;
    const PointerArrayHandler& handler = game.module.pahPal;
    for (uint32_t k = 0; k < kEntries; ++k) {
        // Bytes that already agree are not written, and the returned count covers real changes
        // only; importing an unaltered export returns 0.
        if (handler.DataByte(game.image, k) != bytes[k]) {
            handler.SetDataByte(game.image, k, bytes[k]);
            ++changed;
        }
    }
    return changed;
}

bool ReadFile(const GameData& game, const std::string& path, std::array<uint8_t, kEntries>& bytes,
              std::string& error) {
    std::string reason;
    const auto file = WholeFile::Read(path, reason);
    if (!file) {
        error = "Failed to read the file " + CommonTools::Shortened(path) + ".\n" +
                WholeFile::FailureLine(path, reason);
        return false;
    }
    return Parse(game, std::string(file->begin(), file->end()), bytes, error);
}

}  // namespace fenmap::GplPalette

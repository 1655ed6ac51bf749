/*
 * Turns a palette choice into four colours and a name, and matches colours back to their indices.
 * The constructor settles the choice once and copies the colours, from the neutral palette or
 * through the current Room's palette record, so a later edit of the record does not reach an
 * existing object. ChoiceText reads the record afresh instead and shows its raw bytes.
 */
#include "rooms/GraphicsPalette.h"

#include <cstdio>

#include "core/CommonTools.h"
#include "rooms/PaletteRecord.h"

namespace fenmap {

namespace {

// The sub-palette's kind and number, "background sub-palette 2".
std::string SubPaletteName(int choice) {
    // Choice 6 gives 6 & 3 = 2, "sprite sub-palette 2". Callers sort out negative choices first,
    // as -1 would pass for a background one.
    return (choice < 4 ? "background sub-palette " : "sprite sub-palette ") +
           std::to_string(choice & 3);
}

// The palette record bytes a choice's colours 0 to 3 come from.
std::array<uint32_t, 4> RecordBytes(int choice) {
    return choice < 4 ? PaletteRecord::BackgroundBytes(static_cast<uint32_t>(choice))
                      : PaletteRecord::SpriteBytes(static_cast<uint32_t>(choice - 4));
}

}  // namespace

GraphicsPalette::GraphicsPalette(const GameData& game, int choice) : choice_(choice) {
    // Choice() then returns kNeutral, whatever value out of range came in.
    if (choice < 0 || choice >= kChoices) {
        choice_ = kNeutral;
        colours_ = game.resources.colours.NeutralTilePalette;
        name_ = "the neutral tile palette";
        return;
    }
    const PaletteRecord record(game);
    const std::array<uint32_t, 4> bytes = RecordBytes(choice);
    for (uint32_t i = 0; i < 4; ++i) {
        colours_[i] = record.Colour(bytes[i]);
    }
    name_ = SubPaletteName(choice) + " of Room " + CommonTools::RoomIdText(record.Room());
}

// Equal colours set several bits: a match at indices 0 and 2 gives 1 | 4 = 5.
uint32_t GraphicsPalette::IndicesOf(uint32_t colour) const {
    uint32_t indices = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        if (colours_[i] == colour) {
            indices |= 1u << i;
        }
    }
    return indices;
}

std::string GraphicsPalette::ChoiceText(const GameData& game, int choice) {
    if (choice < 0 || choice >= kChoices) {
        return "Neutral tile palette";
    }
    std::string text = SubPaletteName(choice);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    const PaletteRecord record(game);
    const std::array<uint32_t, 4> bytes = RecordBytes(choice);
    for (uint32_t i = 0; i < 4; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%s%02X", i == 0 ? " (" : " ", record.Byte(bytes[i]));
        text += number;
    }
    return text + ")";
}

std::string GraphicsPalette::ColourText(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFFu);
    return text;
}

}  // namespace fenmap

/*
 * Reads and writes the per-area bytes behind the Area Editor. Scroll picks the area, and the
 * getters and setters then work on that one, adding its number to a table address from the module.
 * Nothing is cached, so getters show what the image holds at that moment.
 */
#include "world/AreaEditor.h"

#include "core/CommonTools.h"
#include "core/WindowTools.h"

namespace fenmap {

AreaEditor::AreaEditor(GameData& game) : game_(game) {}

uint32_t AreaEditor::AreaCount() const {
    return game_.module.areas;
}

ScrollState AreaEditor::InitialScroll() const {
    ScrollState bar;
    bar.minimum = 0;
    // The last area's number, so five areas give 4 and none gives -1.
    bar.maximum = static_cast<int32_t>(AreaCount()) - 1;
    bar.page = kScrollPage;
    bar.position = 0;
    return bar;
}

std::vector<std::string> AreaEditor::ItemNames() const {
    std::vector<std::string> names;
    for (uint32_t id = 0; id < kItemEntries; ++id) {
        names.push_back(game_.resources.names.ItemName(id));
    }
    return names;
}

std::string AreaEditor::AreaText() const {
    return CommonTools::ToDecimalText(static_cast<int32_t>(area_ + 1));
}

bool AreaEditor::Scroll(int32_t code, int32_t position, ScrollState& bar) {
    const int32_t next = WindowTools::ScrollStep(code, position, bar, kScrollLineStep);
    // A negative step means that nothing was selected; the current area then stays.
    if (next < 0) {
        return false;
    }
    area_ = static_cast<uint32_t>(next);
    return true;
}

bool AreaEditor::Parachute() const {
    // Any value but 0 counts as on, though SetParachute writes just 0 or 1.
    return game_.image.ReadRomByte(game_.module.ptrAreaParachute + area_) != 0;
}

void AreaEditor::SetParachute(bool on) {
    game_.image.NameEdit(on ? "Enter area with parachute" : "Enter area at entrance 1");
    game_.image.WriteRomByte(game_.module.ptrAreaParachute + area_, on ? 1 : 0);
}

bool AreaEditor::HasClearItem() const {
    // area < firstNeutralArea - 1, without wrapping for a first neutral area
    // of 0.
    return static_cast<uint64_t>(area_) + 1 < game_.module.firstNeutralArea;
}

int32_t AreaEditor::ClearItemSelection() const {
    if (!HasClearItem()) {
        return -1;
    }
    const uint8_t id = game_.image.ReadRomByte(game_.module.ptrAreaEndItem + area_);
    // Ids from 26 up have no entry in the list.
    return id < kItemEntries ? id : -1;
}

void AreaEditor::SetClearItem(uint32_t id) {
    // Areas without a clear item are left unwritten, and no edit is named for them.
    if (HasClearItem()) {
        game_.image.NameEdit("Change area clear item");
        game_.image.WriteRomByte(game_.module.ptrAreaEndItem + area_, id & 0xFF);
    }
}

}  // namespace fenmap

#include "rooms/MapAllocationEditor.h"

#include <algorithm>

#include "core/CommonTools.h"
#include "core/SurfaceTools.h"
#include "core/WindowTools.h"
#include "rooms/MapAllocationList.h"
#include "rooms/ScreenRenderer.h"

namespace fenmap {

MapAllocationEditor::MapAllocationEditor(GameData& game, Dialogs& dialogs)
    : game_(game), dialogs_(dialogs) {}

std::string MapAllocationEditor::LineText(const GameData& game, uint32_t i, uint16_t address) {
    using CommonTools::ToHexText;
    return CommonTools::JoinStrings(
        ToHexText(static_cast<int32_t>(i)), ": -- ", ToHexText(address), " -- (index ",
        ToHexText(static_cast<int32_t>(game.ScreenIndexOf(address))), ")");
}

uint32_t MapAllocationEditor::EntryCount() const {
    return MapAllocationList(game_).Count();
}

void MapAllocationEditor::ShowRoom() {
    selected_ = EntryCount() < 2 ? 0 : 1;
    Refill();
}

void MapAllocationEditor::Refill() {
    shownCount_ = EntryCount();
    // Only a list that lost entries behind the selection's back (an end mark
    // typed above it) can leave the selection past the lines; it then moves to
    // the last line.
    const int32_t last = std::max<int32_t>(static_cast<int32_t>(shownCount_) - 1, 0);
    selected_ = std::clamp(selected_, 0, last);
}

std::vector<std::string> MapAllocationEditor::Lines() const {
    const MapAllocationList list(game_);
    std::vector<std::string> lines;
    lines.reserve(shownCount_);
    for (uint32_t i = 0; i < shownCount_; ++i) {
        lines.push_back(LineText(game_, i, list.Entry(i)));
    }
    return lines;
}

std::string MapAllocationEditor::SelectedLine() const {
    return LineText(game_, static_cast<uint32_t>(selected_), SelectedAddress());
}

void MapAllocationEditor::Select(int32_t entry) {
    if (entry >= 0 && static_cast<uint32_t>(entry) < shownCount_) {
        selected_ = entry;
    }
}

bool MapAllocationEditor::HasSelection() const {
    return selected_ >= 0 && static_cast<uint32_t>(selected_) < shownCount_;
}

uint16_t MapAllocationEditor::SelectedAddress() const {
    return MapAllocationList(game_).Entry(static_cast<uint32_t>(std::max(selected_, 0)));
}

uint32_t MapAllocationEditor::SelectedScreenIndex() const {
    return game_.ScreenIndexOf(SelectedAddress());
}

std::string MapAllocationEditor::FreeSpaceText() const {
    return CommonTools::ToHexText(game_.module.pahMapAlloc.FreeSpace);
}

int32_t MapAllocationEditor::ScrollMaximum() const {
    // Only the screens that 16-bit addresses can name have a position: a
    // larger mapIndexes would carry the range past what the bar can hold.
    return static_cast<int32_t>(game_.ScreenUsageSize()) + kScrollExtra;
}

bool MapAllocationEditor::CanScroll() const {
    // The thumb reaches maximum - page + 1 = N - 1.
    return ScrollMaximum() - kScrollPage + 1 > 0;
}

void MapAllocationEditor::DrawPreview(PixelSurface& surface) const {
    if (!HasSelection()) {
        CommonTools::FillSurface(surface, game_.BackgroundPixel);
        return;
    }
    ScreenRenderer::DrawScreen(game_, surface, 0, 0, SelectedAddress());
}

bool MapAllocationEditor::InsertAfter() {
    game_.image.NameEdit("Insert screen");
    PointerArrayHandler& lists = game_.module.pahMapAlloc;
    const uint32_t n = EntryCount();
    if (n >= kMaxEntries) {
        WindowTools::ShowError(dialogs_, kListFullMessage);
        return false;
    }
    const uint16_t screen0 = game_.ScreenAddressOf(0);
    uint16_t address = screen0;
    uint32_t entry = 0;
    if (n > 0) {
        // The screen that follows the selected one, or screen 0 after the last.
        address = static_cast<uint16_t>(SelectedAddress() + 64);
        if (game_.ScreenIndexOf(address) >= game_.module.mapIndexes) {
            address = screen0;
        }
        entry = static_cast<uint32_t>(selected_) + 1;
    }
    if (lists.InsertWord(game_.image, 2 * entry, address) != PointerArrayHandler::kDone) {
        WindowTools::ShowError(dialogs_, kNoFreeSpaceMessage);
        return false;
    }
    selected_ = static_cast<int32_t>(entry);
    Refill();
    return true;
}

bool MapAllocationEditor::Remove() {
    game_.image.NameEdit("Remove screen");
    const uint32_t n = EntryCount();
    if (n < 2 || !HasSelection()) {
        return false;
    }
    PointerArrayHandler& lists = game_.module.pahMapAlloc;
    if (lists.RemoveWord(game_.image, 2 * static_cast<uint32_t>(selected_)) !=
        PointerArrayHandler::kDone) {
        return false;
    }
    if (static_cast<uint32_t>(selected_) >= n - 1) {
        --selected_;
    }
    Refill();
    return true;
}

bool MapAllocationEditor::ResetList() {
    game_.image.NameEdit("Reset list");
    PointerArrayHandler& lists = game_.module.pahMapAlloc;
    const uint32_t n = EntryCount();
    // Every entry goes, the end mark stays; then screen 0 goes in front of it.
    // Without known free space neither step can be made, and a list that held
    // no entry needs two free bytes: the list is then left as it is.
    if ((n > 0 && lists.RemoveBytes(game_.image, 0, 2 * n) != PointerArrayHandler::kDone) ||
        lists.InsertWord(game_.image, 0, game_.ScreenAddressOf(0)) != PointerArrayHandler::kDone) {
        WindowTools::ShowError(dialogs_, kNoFreeSpaceMessage);
        if (EntryCount() == n) {
            return false;
        }
        ShowRoom();
        return true;
    }
    selected_ = 0;
    ShowRoom();
    return true;
}

bool MapAllocationEditor::WriteSelected(uint16_t address) {
    if (!HasSelection()) {
        return false;
    }
    MapAllocationList::SetEntry(game_, static_cast<uint32_t>(selected_), address);
    return true;
}

bool MapAllocationEditor::WriteAddress(uint32_t value) {
    game_.image.NameEdit("Change screen address");
    return WriteSelected(static_cast<uint16_t>(value & 0xFFFF));
}

bool MapAllocationEditor::WriteIndex(int32_t index) {
    game_.image.NameEdit("Change screen index");
    const int64_t n = game_.module.mapIndexes;
    int64_t k = index;
    if (k >= n) {
        k = n - 1;
    }
    if (k < 0) {
        k = 0;
    }
    return WriteSelected(game_.ScreenAddressOf(static_cast<uint32_t>(k)));
}

bool MapAllocationEditor::FindFreeScreen() {
    game_.image.NameEdit("Find a free screen");
    if (!HasSelection()) {
        return false;
    }
    const int32_t address = game_.FirstUnusedScreen();
    if (address < 0) {
        return false;
    }
    return WriteSelected(static_cast<uint16_t>(address));
}

}  // namespace fenmap

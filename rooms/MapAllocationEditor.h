#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Dialogs.h"
#include "core/PixelSurface.h"
#include "model/GameData.h"

namespace fenmap {

// The operations of the Map allocation page on the current Room's Map
// Allocation list, without any window: the selected entry, the list lines,
// inserting, removing and resetting entries, and pointing the selected entry
// at another screen. Every edit is written into the image at once.
//
// The editor remembers how many entries the list had when its lines were last
// made (Refill). Edits of the selected entry are made only at positions below
// that count, so the list's end mark is never overwritten: a list that holds
// only the end mark has nothing to select, and writing an address, an index,
// a free screen or a scroll position into it does nothing. Insert (after) on
// such a list makes its first entry, screen 0.
class MapAllocationEditor {
  public:
    // Entries a layout cell byte can refer to; the list never grows further.
    static constexpr uint32_t kMaxEntries = 256;
    // The index scroll bar: range 0 to N + kScrollExtra with a page of
    // kScrollPage, so that the thumb stops at screen N - 1.
    static constexpr int32_t kScrollPage = 16;
    static constexpr int32_t kScrollExtra = kScrollPage - 2;
    static constexpr int32_t kScrollLineStep = 1;
    static constexpr int32_t kPreviewWidth = 256;
    static constexpr int32_t kPreviewHeight = 240;

    static constexpr const char* kListFullMessage =
        "Insert failed! 256 screens allocated. Any more can't be referred to on the room's map.";
    static constexpr const char* kNoFreeSpaceMessage =
        "Not enough free space in Map Allocation data.";

    MapAllocationEditor(GameData& game, Dialogs& dialogs);

    // The line of entry i with address a: "i: -- a -- (index k)", all in
    // hexadecimal, k being the screen index of a.
    static std::string LineText(const GameData& game, uint32_t i, uint16_t address);

    // The selection rule of a newly shown Room: entry 1 when the list has two
    // or more entries, else entry 0; then Refill.
    void ShowRoom();
    // Counts the entries again and keeps the selection among them. The lines
    // of the list box are Lines() afterwards.
    void Refill();
    // One line per entry counted at the last Refill.
    std::vector<std::string> Lines() const;
    // The line of the selected entry as it reads now.
    std::string SelectedLine() const;

    int32_t SelectedEntry() const { return selected_; }
    // The list box's new selection; ignored unless it is one of the lines.
    void Select(int32_t entry);
    // Entries counted at the last Refill (the lines shown).
    uint32_t ShownCount() const { return shownCount_; }
    // True when the selected entry is one of the lines shown, so that it can
    // be shown and edited.
    bool HasSelection() const;
    // The selected entry's word in the image and its screen index.
    uint16_t SelectedAddress() const;
    uint32_t SelectedScreenIndex() const;

    // Free space of the Map Allocation data in hexadecimal.
    std::string FreeSpaceText() const;

    // The index scroll bar's range maximum (N + 14, N at most the 1024 screens
    // that addresses can name) and whether it can move.
    int32_t ScrollMaximum() const;
    bool CanScroll() const;

    // Draws the selected screen at natural size into a surface of at least
    // 256 x 240 pixels; without a selection the picture is the background
    // colour.
    void DrawPreview(PixelSurface& surface) const;

    // The page's commands. Each returns true when it changed the list and the
    // page has to show it again: Refill after InsertAfter, Remove and
    // ResetList; Show selection and the selected line after the others.

    // Inserts the screen after the selected one (screen 0 after screen N - 1)
    // behind the selected entry and selects it; into a list without entries
    // it inserts screen 0 as entry 0. Shows the 256-entry or the free-space
    // message and changes nothing when the entry cannot be added.
    bool InsertAfter();
    // Removes the selected entry unless it is the only one.
    bool Remove();
    // Replaces the whole list by one entry, screen 0, and selects it.
    bool ResetList();
    // Writes the low 16 bits of value as the selected entry.
    bool WriteAddress(uint32_t value);
    // Writes the address of screen index (clamped to 0 to N - 1).
    bool WriteIndex(int32_t index);
    // Writes the first screen no Room uses; nothing when every one is used.
    bool FindFreeScreen();

  private:
    bool WriteSelected(uint16_t address);
    uint32_t EntryCount() const;

    GameData& game_;
    Dialogs& dialogs_;
    int32_t selected_ = 0;
    uint32_t shownCount_ = 0;
};

}  // namespace fenmap

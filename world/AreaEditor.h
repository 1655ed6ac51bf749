#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ScrollState.h"
#include "model/GameData.h"

namespace fenmap {

// The Area Editor's settings of one area at a time, without any window:
// whether the hero enters the area by parachute, and the item the area gives
// when it is cleared. Areas are numbered from 0 and shown from 1; every change
// is written into the image at once.
class AreaEditor {
  public:
    static constexpr uint32_t kItemEntries = 26;
    // The area scroll bar: one area per line and per page.
    static constexpr int32_t kScrollPage = 1;
    static constexpr int32_t kScrollLineStep = 1;

    explicit AreaEditor(GameData& game);

    // The module's areas.
    uint32_t AreaCount() const;
    // The area scroll bar's range: 0 to areas - 1, page 1, thumb at 0.
    ScrollState InitialScroll() const;
    // The 26 item names in id order, an empty text for a missing name.
    std::vector<std::string> ItemNames() const;

    uint32_t Area() const { return area_; }
    // The area number shown: area + 1 in decimal.
    std::string AreaText() const;
    // A notification of the area scroll bar, whose state is bar. True when it
    // selected an area (the dialog then shows it again).
    bool Scroll(int32_t code, int32_t position, ScrollState& bar);

    bool Parachute() const;
    // Writes 1 or 0 as the selected area's parachute byte.
    void SetParachute(bool on);

    // Only the areas before firstNeutralArea - 1 give an item when cleared.
    bool HasClearItem() const;
    // The item list's selection for the area's clear item: its id when the
    // area has one and the id names an item, else -1 (the list keeps what it
    // showed).
    int32_t ClearItemSelection() const;
    void SetClearItem(uint32_t id);

  private:
    GameData& game_;
    uint32_t area_ = 0;
};

}  // namespace fenmap

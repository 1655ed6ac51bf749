#pragma once

namespace fenmap {

// Shows the busy cursor over the whole application for as long as it lives:
// made around work that can take noticeably long (building a page, a Room
// change, the Room Selector's thumbnails, converting a map, data operations
// over many Rooms, writing the image). Nested ones stack; each restores what
// was shown before it.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // True while any BusyCursor lives.
    static bool Shown();
};

}  // namespace fenmap

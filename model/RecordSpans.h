#pragma once

#include <cstdint>
#include <vector>

#include "core/RomImage.h"
#include "model/PointerArrayHandler.h"

namespace fenmap {

// The records of a pointer table ordered by their pointers, for Delete unused
// data's questions about the records around one entry's end: each is answered
// from the order instead of by a walk over every entry. Read again with Read
// whenever pointers have changed.
class RecordSpans {
  public:
    RecordSpans(const PointerArrayHandler& handler, const std::vector<uint32_t>& lengths)
        : handler_(handler), lengths_(lengths) {}

    void Read(const RomImage& image);

    // True when a record other than entry's starts at end, or starts below
    // limit and covers the byte at end.
    bool CoversEnd(uint32_t entry, uint16_t end, uint32_t limit) const;
    // The lowest pointer above end of an entry other than entry; 0x10000 when
    // there is none.
    uint32_t NextAbove(uint32_t entry, uint16_t end) const;

  private:
    struct Span {
        uint16_t pointer;
        uint32_t entry;
    };
    // Over the spans up to a place in the order: the highest record end and
    // its entry, and the highest of the other entries.
    struct Reach {
        uint32_t best;
        uint32_t bestEntry;
        uint32_t second;
    };

    const PointerArrayHandler& handler_;
    const std::vector<uint32_t>& lengths_;
    std::vector<Span> spans_;
    std::vector<Reach> reach_;
};

}  // namespace fenmap

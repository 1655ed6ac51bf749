#include "model/RecordSpans.h"

#include <algorithm>

namespace fenmap {

void RecordSpans::Read(const RomImage& image) {
    const uint32_t count = handler_.EntryCount();
    if (spans_.size() != count) {
        spans_.resize(count);
        for (uint32_t e = 0; e < count; ++e) {
            spans_[e].entry = e;
        }
    }
    // The pointers are read in the order of the last reading: a removal
    // lowers every pointer above it by the same amount, which mostly keeps
    // that order, and then the sort is left out.
    for (Span& span : spans_) {
        span.pointer = handler_.Pointer(image, 0, span.entry);
    }
    const auto before = [](const Span& a, const Span& b) {
        return a.pointer != b.pointer ? a.pointer < b.pointer : a.entry < b.entry;
    };
    // The spans that break the order (each one below the span before it,
    // and that span) are sorted on their own and merged back: a removal that
    // moved the table itself, or pointers wrapped past 0xFFFF, puts only some
    // spans out of order.
    std::vector<Span> kept;
    std::vector<Span> strays;
    kept.reserve(count);
    for (const Span& span : spans_) {
        if (kept.empty() || !before(span, kept.back())) {
            kept.push_back(span);
        } else {
            // The span before it goes too: one span moved far up would
            // otherwise make strays of all that follow it.
            strays.push_back(kept.back());
            kept.pop_back();
            strays.push_back(span);
        }
    }
    if (!strays.empty()) {
        std::sort(strays.begin(), strays.end(), before);
        std::merge(kept.begin(), kept.end(), strays.begin(), strays.end(), spans_.begin(), before);
    }
    reach_.resize(count);
    Reach reach{0, UINT32_MAX, 0};
    for (uint32_t x = 0; x < count; ++x) {
        const Span& span = spans_[x];
        const uint32_t end = uint32_t{span.pointer} + lengths_[span.entry];
        if (reach.bestEntry == UINT32_MAX || end > reach.best) {
            reach.second = std::max(reach.second, reach.best);
            reach.best = end;
            reach.bestEntry = span.entry;
        } else {
            reach.second = std::max(reach.second, end);
        }
        reach_[x] = reach;
    }
}

bool RecordSpans::CoversEnd(uint32_t entry, uint16_t end, uint32_t limit) const {
    const auto byPointer = [](const Span& span, uint32_t value) { return span.pointer < value; };
    const auto at = std::lower_bound(spans_.begin(), spans_.end(), uint32_t{end}, byPointer);
    for (auto s = at; s != spans_.end() && s->pointer == end; ++s) {
        if (s->entry != entry) {
            return true;
        }
    }
    const auto below = std::lower_bound(spans_.begin(), spans_.end(), limit, byPointer);
    if (below == spans_.begin()) {
        return false;
    }
    const Reach& reach = reach_[static_cast<size_t>(below - spans_.begin()) - 1];
    return (reach.bestEntry != entry ? reach.best : reach.second) > end;
}

uint32_t RecordSpans::NextAbove(uint32_t entry, uint16_t end) const {
    const auto above =
        std::upper_bound(spans_.begin(), spans_.end(), uint32_t{end},
                         [](uint32_t value, const Span& span) { return value < span.pointer; });
    for (auto s = above; s != spans_.end(); ++s) {
        if (s->entry != entry) {
            return s->pointer;
        }
    }
    return 0x10000;
}

}  // namespace fenmap

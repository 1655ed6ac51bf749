#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace fenmap {

// A rising list of distinct values kept in blocks of at most 2 x kBlock
// values: adding or taking values, one or a sorted run of them, moves at most
// the blocks they fall into, however long the list. Join identical data keeps
// the entries of a record and the records of a group this way; a damaged
// table puts tens of thousands of entries into one, and a flat list moved
// gigabytes.
template <typename T>
class SortedBlocks {
  public:
    static constexpr size_t kBlock = 64;

    bool Empty() const { return size_ == 0; }
    size_t Size() const { return size_; }
    T Lowest() const { return blocks_.front().front(); }
    T Highest() const { return blocks_.back().back(); }

    // Empties the list; its first block keeps its storage for what comes
    // next, so that a list used again and again allocates nothing.
    void Clear() {
        if (!blocks_.empty()) {
            blocks_.resize(1);
            blocks_.front().clear();
        }
        size_ = 0;
    }

    void Insert(T value) { Merge(&value, &value + 1); }
    void Erase(T value) { EraseAll(&value, &value + 1); }

    // Adds the rising values first to last, none of them in the list.
    void Merge(const T* first, const T* last) {
        while (first != last) {
            size_t b = Empty() ? 0 : BlockFor(*first);
            if (b == blocks_.size()) {
                blocks_.emplace_back();
            }
            // The values up to this block's highest one (all the rest for
            // the last block) go into it, merged from the top down.
            std::vector<T>& block = blocks_[b];
            const T* end =
                b + 1 == blocks_.size() ? last : std::upper_bound(first, last, block.back());
            size_t kept = block.size();
            auto added = static_cast<size_t>(end - first);
            size_ += added;
            block.resize(kept + added);
            for (size_t out = block.size(); added != 0;) {
                if (kept != 0 && block[kept - 1] > first[added - 1]) {
                    block[--out] = block[--kept];
                } else {
                    block[--out] = first[--added];
                }
            }
            first = end;
            Split(b);
        }
    }

    // Takes the rising values first to last, all of them in the list, out.
    void EraseAll(const T* first, const T* last) {
        size_ -= static_cast<size_t>(last - first);
        while (first != last) {
            const size_t b = BlockFor(*first);
            std::vector<T>& block = blocks_[b];
            const T* end = std::upper_bound(first, last, block.back());
            auto out = std::lower_bound(block.begin(), block.end(), *first);
            auto in = out;
            for (const T* v = first; v != end; ++v) {
                const auto at = std::lower_bound(in, block.end(), *v);
                out = std::move(in, at, out);
                in = at + 1;
            }
            block.erase(std::move(in, block.end(), out), block.end());
            first = end;
            Join(b);
        }
    }

    // The lowest value above after, or fallback when there is none.
    T Above(T after, T fallback) const {
        const size_t b = BlockAbove(after);
        if (b == blocks_.size()) {
            return fallback;
        }
        return *std::upper_bound(blocks_[b].begin(), blocks_[b].end(), after);
    }

    // Appends the values above after to out, in rising order.
    void AppendAbove(T after, std::vector<T>& out) const {
        for (size_t b = BlockAbove(after); b < blocks_.size(); ++b) {
            const auto from = std::upper_bound(blocks_[b].begin(), blocks_[b].end(), after);
            out.insert(out.end(), from, blocks_[b].end());
        }
    }

    // Calls visit(value) in rising order while it returns true.
    template <typename Visit>
    void Walk(Visit visit) const {
        for (const std::vector<T>& block : blocks_) {
            for (const T value : block) {
                if (!visit(value)) {
                    return;
                }
            }
        }
    }

  private:
    // The first block whose highest value is not below value (the last
    // block, or none, when value is above them all).
    size_t BlockFor(T value) const {
        const auto found =
            std::lower_bound(blocks_.begin(), blocks_.end(), value,
                             [](const std::vector<T>& block, T v) { return block.back() < v; });
        const auto b = static_cast<size_t>(found - blocks_.begin());
        return b == blocks_.size() && b != 0 ? b - 1 : b;
    }
    // The first block with a value above after, or the block count.
    size_t BlockAbove(T after) const {
        if (Empty()) {
            return blocks_.size();
        }
        const auto found =
            std::upper_bound(blocks_.begin(), blocks_.end(), after,
                             [](T v, const std::vector<T>& block) { return v < block.back(); });
        return static_cast<size_t>(found - blocks_.begin());
    }
    // Cuts an overfull block b into blocks of kBlock values.
    void Split(size_t b) {
        const size_t size = blocks_[b].size();
        if (size <= 2 * kBlock) {
            return;
        }
        const size_t pieces = (size + kBlock - 1) / kBlock;
        std::vector<std::vector<T>> cut(pieces - 1);
        for (size_t p = 1; p < pieces; ++p) {
            const auto from = blocks_[b].begin() + static_cast<std::ptrdiff_t>(p * kBlock);
            cut[p - 1].assign(from, p + 1 == pieces ? blocks_[b].end() : from + kBlock);
        }
        blocks_[b].resize(kBlock);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b + 1),
                       std::make_move_iterator(cut.begin()), std::make_move_iterator(cut.end()));
    }
    // Drops block b when empty (but the last one left, kept for its
    // storage), or joins it to a neighbour when both fit in one block.
    void Join(size_t b) {
        if (blocks_[b].empty()) {
            if (blocks_.size() > 1) {
                blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
            }
            return;
        }
        if (b + 1 < blocks_.size() && blocks_[b].size() + blocks_[b + 1].size() <= kBlock) {
            blocks_[b].insert(blocks_[b].end(), blocks_[b + 1].begin(), blocks_[b + 1].end());
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b + 1));
        } else if (b > 0 && blocks_[b - 1].size() + blocks_[b].size() <= kBlock) {
            blocks_[b - 1].insert(blocks_[b - 1].end(), blocks_[b].begin(), blocks_[b].end());
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        }
    }

    // No block is empty, but the only one of an empty list.
    std::vector<std::vector<T>> blocks_;
    size_t size_ = 0;
};

}  // namespace fenmap

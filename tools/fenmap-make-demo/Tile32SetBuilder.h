#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/fenmap-make-demo/MapCell.h"

namespace fenmap::demo {

// Builds a Tile32 set and the screen bytes that index it, block by block in
// the order in which the editor scans a Room when it converts its map: the
// screens in the order they are given (the Room's own list, then the lists of
// the Rooms sharing the set), each row by row, each new block appended. A
// block in the last block row of a screen shows only its top half; its
// bottom half becomes a copy of the top half, and it matches an existing
// block whose top half is equal and whose bottom-left physics equals its
// top-left physics. Laid out this way, expanding and converting the screens
// again gives back exactly the same bytes.
class Tile32SetBuilder {
  public:
    static constexpr int kMaxBlocks = 146;
    static constexpr int kSetBytes = 1024;

    // Quadrants in the order top-left, top-right, bottom-left, bottom-right.
    using Block = std::array<MapCell, 4>;

    // The 64 screen bytes of a screen; new blocks are appended. Throws
    // std::logic_error when the set would pass 146 blocks.
    std::array<uint8_t, 64> AddScreen(const ScreenCells& screen);
    // How many blocks the set would have after adding the screen.
    int CountWith(const ScreenCells& screen) const;

    int Count() const { return static_cast<int>(blocks_.size()); }
    const std::vector<Block>& Blocks() const { return blocks_; }

    // The 1024 bytes of the set: 146 blocks of 7 bytes (unused ones zero) and
    // two spare bytes.
    std::vector<uint8_t> Bytes() const;

    // The candidate block at block row r, column c of a screen.
    static Block Candidate(const ScreenCells& screen, int r, int c);
    // The editor's comparison of a candidate with a stored block.
    static bool Matches(const Block& stored, const Block& candidate, bool lastRow);

  private:
    int Find(const Block& candidate, bool lastRow) const;

    std::vector<Block> blocks_;
};

}  // namespace fenmap::demo

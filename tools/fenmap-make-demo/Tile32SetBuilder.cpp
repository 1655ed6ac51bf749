/*
 * Turns screens of map cells into indexes into a growing list of two-by-two blocks, then packs
 * that list into the set's stored form. AddScreen and CountWith scan a screen the same way,
 * through Candidate and Find, so the predicted count agrees with the real one. A screen byte is a
 * position in blocks_, so blocks are only ever appended.
 */
#include "tools/fenmap-make-demo/Tile32SetBuilder.h"

#include <stdexcept>

namespace fenmap::demo {

Tile32SetBuilder::Block Tile32SetBuilder::Candidate(const ScreenCells& screen, int r, int c) {
    Block b{};
    for (int qy = 0; qy < 2; ++qy) {
        for (int qx = 0; qx < 2; ++qx) {
            // Block row 7 takes both halves from cell row 14; cell row 15 is never read.
            const int row = (r == 7) ? 14 : 2 * r + qy;
            b[qy * 2 + qx] = screen[static_cast<size_t>(row * 16 + 2 * c + qx)];
        }
    }
    return b;
}

bool Tile32SetBuilder::Matches(const Block& stored, const Block& candidate, bool lastRow) {
    if (!(stored[0] == candidate[0]) || !(stored[1] == candidate[1])) {
        return false;
    }
    // The stored bottom tiles and bottom-right physics are left out, so a full block from a higher
    // row can serve here.
    if (lastRow) {
        return stored[2].physics == candidate[2].physics;
    }
    return stored[2] == candidate[2] && stored[3] == candidate[3];
}

int Tile32SetBuilder::Find(const Block& candidate, bool lastRow) const {
    for (size_t i = 0; i < blocks_.size(); ++i) {
        if (Matches(blocks_[i], candidate, lastRow)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::array<uint8_t, 64> Tile32SetBuilder::AddScreen(const ScreenCells& screen) {
    std::array<uint8_t, 64> bytes{};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Block candidate = Candidate(screen, r, c);
            int index = Find(candidate, r == 7);
            if (index < 0) {
                // The highest index given out is 145, so it fits a byte. A throw leaves blocks
                // already added from this screen in the set.
                if (Count() >= kMaxBlocks) {
                    throw std::logic_error("demo layout: a Tile32 set passed 146 blocks");
                }
                blocks_.push_back(candidate);
                index = Count() - 1;
            }
            bytes[static_cast<size_t>(r * 8 + c)] = static_cast<uint8_t>(index);
        }
    }
    return bytes;
}

int Tile32SetBuilder::CountWith(const ScreenCells& screen) const {
    Tile32SetBuilder copy = *this;
    int extra = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Block candidate = Candidate(screen, r, c);
            // New blocks go into the copy so that a repeat within the screen counts once. No limit
            // applies here, so the result can pass 146.
            if (copy.Find(candidate, r == 7) < 0) {
                copy.blocks_.push_back(candidate);
                ++extra;
            }
        }
    }
    return Count() + extra;
}

std::vector<uint8_t> Tile32SetBuilder::Bytes() const {
    std::vector<uint8_t> bytes(kSetBytes, 0);
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        // Tiles are stored column by column, but palettes keep quadrant order: 1, 2, 3, 0 pack to
        // 0x39. Each physics byte holds one column, top in the high nibble: 1 above 4 gives 0x14.
        uint8_t* p = &bytes[i * 7];
        p[0] = b[0].tile;
        p[1] = b[2].tile;
        p[2] = b[1].tile;
        p[3] = b[3].tile;
        p[4] = static_cast<uint8_t>((b[0].palette & 3) | ((b[1].palette & 3) << 2) |
                                    ((b[2].palette & 3) << 4) | ((b[3].palette & 3) << 6));
        p[5] = static_cast<uint8_t>(((b[0].physics & 15) << 4) | (b[2].physics & 15));
        p[6] = static_cast<uint8_t>(((b[1].physics & 15) << 4) | (b[3].physics & 15));
    }
    return bytes;
}

}  // namespace fenmap::demo

#include "rooms/RoomMapConverter.h"

#include <array>

#include "rooms/MapAllocationList.h"
#include "rooms/MapLayout.h"
#include "rooms/Tile32BlockIndex.h"

namespace fenmap::RoomMapConverter {

namespace {

constexpr uint32_t kBlockRows = 8;
constexpr uint32_t kBlockColumns = 8;
// The block row whose bottom half lies below the screen.
constexpr uint32_t kLastBlockRow = 7;
constexpr uint32_t kLastTileRow = 14;

// Reads the 64 screen bytes at address.
std::array<uint8_t, Tile32Conversion::kScreenBytes> ReadScreen(const GameData& game,
                                                               uint16_t address) {
    std::array<uint8_t, Tile32Conversion::kScreenBytes> bytes{};
    const uint32_t offset = game.module.phMapScreenData.ToFileOffset(address);
    for (uint32_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = game.image.ReadRomByte(offset + i);
    }
    return bytes;
}

// Converts one screen into its 64 block numbers, adding new blocks to the
// conversion's set.
void ConvertScreen(const ExpandedScreen& screen, uint8_t* out, Tile32Conversion& conversion,
                   Tile32BlockIndex& index) {
    // Every tile's three values packed into one word, so that a candidate's
    // keys come from four reads.
    std::array<uint32_t, ExpandedScreen::kPlaneSize> packed;
    for (uint32_t i = 0; i < packed.size(); ++i) {
        packed[i] =
            Tile32BlockIndex::Pack({screen.tiles[i], screen.palettes[i], screen.physics[i]});
    }
    for (uint32_t r = 0; r < kBlockRows; ++r) {
        const bool lastRow = r == kLastBlockRow;
        // In block row 7 the bottom half below the screen is a copy of the top.
        const uint32_t* top =
            packed.data() + ExpandedScreen::kColumns * (lastRow ? kLastTileRow : 2 * r);
        const uint32_t* bottom = lastRow ? top : top + ExpandedScreen::kColumns;
        for (uint32_t c = 0; c < kBlockColumns; ++c) {
            const uint64_t topHalf = Tile32BlockIndex::HalfKey(top[2 * c], top[2 * c + 1]);
            const uint64_t bottomHalf = Tile32BlockIndex::HalfKey(bottom[2 * c], bottom[2 * c + 1]);
            const int32_t found =
                lastRow ? index.FindRowSeven(Tile32BlockIndex::RowSevenKey(topHalf, bottom[2 * c]))
                        : index.FindWhole(topHalf, bottomHalf);
            uint8_t number = 0;
            if (found != Tile32BlockIndex::kNotFound) {
                number = static_cast<uint8_t>(found);
            } else if (conversion.count < Tile32Conversion::kMaxBlocks) {
                const uint32_t y = lastRow ? kLastTileRow : 2 * r;
                Tile32Block& block = conversion.blocks[conversion.count];
                block.At(0, 0) = screen.At(y, 2 * c);
                block.At(0, 1) = screen.At(y, 2 * c + 1);
                block.At(1, 0) = screen.At(lastRow ? y : y + 1, 2 * c);
                block.At(1, 1) = screen.At(lastRow ? y : y + 1, 2 * c + 1);
                index.Add(block, conversion.count);
                number = static_cast<uint8_t>(conversion.count);
                ++conversion.count;
            } else {
                conversion.overflow = Tile32Conversion::kOverflow;
            }
            out[kBlockColumns * r + c] = number;
        }
    }
}

void WriteScreen(GameData& game, uint16_t address, const uint8_t* bytes) {
    const uint32_t offset = game.module.phMapScreenData.ToFileOffset(address);
    for (uint32_t i = 0; i < Tile32Conversion::kScreenBytes; ++i) {
        game.image.WriteRomByte(offset + i, bytes[i]);
    }
}

}  // namespace

void ExpandScreen(const GameData& game, const Tile32Set& set, uint16_t address,
                  ExpandedScreen& screen, FirstSeenTable* table) {
    const auto bytes = ReadScreen(game, address);
    for (uint32_t r = 0; r < kBlockRows; ++r) {
        for (uint32_t c = 0; c < kBlockColumns; ++c) {
            const Tile32Block block = set.Block(bytes[kBlockColumns * r + c]);
            for (uint32_t qy = 0; qy < 2 && 2 * r + qy < ExpandedScreen::kRows; ++qy) {
                for (uint32_t qx = 0; qx < 2; ++qx) {
                    screen.Set(2 * r + qy, 2 * c + qx, block.At(qy, qx));
                }
            }
        }
    }
    if (table == nullptr) {
        return;
    }
    // The first occurrence of each tile group, row by row.
    for (uint32_t i = 0; i < ExpandedScreen::kPlaneSize; ++i) {
        FirstSeenTable::Entry& entry = table->entries[screen.tiles[i] >> 2];
        if (!entry.seen) {
            entry.seen = true;
            entry.palette = screen.palettes[i];
            entry.physics = screen.physics[i];
        }
    }
}

void ExpandScreen(const GameData& game, uint16_t address, ExpandedScreen& screen,
                  FirstSeenTable* table) {
    ExpandScreen(game, Tile32Set(game), address, screen, table);
}

void BuildRoomMapView(const GameData& game, RoomMapView& view, FirstSeenTable* table) {
    view.Clear();
    const MapLayout layout(game);
    const uint32_t storedWidth = layout.StoredWidth();
    const uint32_t height = layout.Height();
    if (storedWidth == 0 || height == 0) {
        return;
    }
    view.columns = storedWidth > 2 ? storedWidth - 2 : 0;
    view.rows = height;
    if (table != nullptr) {
        table->Clear();
    }
    view.layout.resize(view.rows * view.columns);
    for (uint32_t r = 0; r < view.rows; ++r) {
        for (uint32_t c = 0; c < view.columns; ++c) {
            view.layout[r * view.columns + c] = layout.Cell(r, c);
        }
    }

    // The Rooms that share the Tile32 set with a list of their own.
    const PointerArrayHandler& sets = game.module.pahTile32;
    const PointerArrayHandler& lists = game.module.pahMapAlloc;
    const uint16_t ownSet = sets.Pointer(game.image);
    const uint16_t ownList = lists.Pointer(game.image);
    for (uint32_t r = 0; r < game.RoomCount(); ++r) {
        if (r == sets.current) {
            continue;
        }
        if (sets.Pointer(game.image, 0, r) == ownSet &&
            lists.Pointer(game.image, 0, r) != ownList) {
            view.sharingRooms.push_back(static_cast<uint8_t>(r));
        }
    }
    const std::vector<uint16_t> own = MapAllocationList(game).Entries();
    // A screen that several sharing Rooms (or one of them twice) list is taken
    // once: the later copies would convert to the same bytes at the same
    // address and add no block, and up to 255 lists of 0x10000 entries would
    // make millions of positions of a few thousand screens.
    std::vector<uint16_t> extra;
    std::vector<bool> taken(0x10000, false);
    for (uint8_t room : view.sharingRooms) {
        for (uint16_t address : MapAllocationList(game, room).Entries()) {
            if (!taken[address]) {
                taken[address] = true;
                extra.push_back(address);
            }
        }
    }
    view.Reserve(static_cast<uint32_t>(own.size() + extra.size()));

    const Tile32Set set(game);
    const BankMap& screens = game.module.phMapScreenData;
    // A screen already stored for an earlier position is not expanded again:
    // every tile of it has been seen by then, so the table is the same.
    for (uint16_t address : own) {
        if (ExpandedScreen* screen = view.AppendScreen(address, screens.ToFileOffset(address))) {
            ExpandScreen(game, set, address, *screen, table);
        }
    }
    for (uint16_t address : extra) {
        if (ExpandedScreen* screen =
                view.AppendExtraScreen(address, screens.ToFileOffset(address))) {
            ExpandScreen(game, set, address, *screen, nullptr);
        }
    }
    view.valid = true;
}

void ConvertRoomMapView(const RoomMapView& view, Tile32Conversion& conversion) {
    conversion.Clear();
    if (!view.valid) {
        return;
    }
    conversion.rows = view.rows;
    conversion.columns = view.columns;
    conversion.layout = view.layout;
    conversion.screenCount = view.ScreenCount();
    conversion.extraCount = view.ExtraCount();
    conversion.screenBytes.assign(Tile32Conversion::kScreenBytes * conversion.screenCount, 0);
    conversion.extraBytes.assign(Tile32Conversion::kScreenBytes * conversion.extraCount, 0);

    Tile32BlockIndex index;
    // A stored screen converts to the same bytes at every position that shows
    // it: after its first conversion each of its blocks is in the index, or
    // the set was full and still is, so a later conversion would add nothing
    // and find the same numbers. Later positions copy the first one's bytes
    // (a damaged list may name one screen 0x10000 times).
    std::vector<const uint8_t*> converted(view.DistinctScreenCount(), nullptr);
    const auto convert = [&](const ExpandedScreen& screen, uint32_t slot, uint8_t* out) {
        if (converted[slot] != nullptr) {
            std::copy_n(converted[slot], Tile32Conversion::kScreenBytes, out);
            return;
        }
        ConvertScreen(screen, out, conversion, index);
        converted[slot] = out;
    };
    for (uint32_t k = 0; k < conversion.screenCount; ++k) {
        convert(view.Screen(k), view.ScreenSlot(k),
                conversion.screenBytes.data() + Tile32Conversion::kScreenBytes * k);
    }
    for (uint32_t j = 0; j < conversion.extraCount; ++j) {
        convert(view.ExtraScreen(j), view.ExtraSlot(j),
                conversion.extraBytes.data() + Tile32Conversion::kScreenBytes * j);
    }
    conversion.extraAddresses = view.ExtraAddresses();
    conversion.valid = true;
}

void WriteTile32Conversion(GameData& game, const Tile32Conversion& conversion) {
    if (!conversion.valid) {
        return;
    }
    const PointerArrayHandler& sets = game.module.pahTile32;
    for (uint32_t i = 0; i < Tile32Conversion::kMaxBlocks; ++i) {
        const auto bytes = conversion.blocks[i].ToBytes();
        for (uint32_t b = 0; b < Tile32Block::kBytes; ++b) {
            sets.SetDataByte(game.image, Tile32Block::kBytes * i + b, bytes[b]);
        }
    }
    const MapAllocationList list(game);
    const uint32_t listed = list.Count();
    for (uint32_t k = 0; k < conversion.screenCount && k < listed; ++k) {
        WriteScreen(game, list.Entry(k), conversion.Screen(k));
    }
    for (uint32_t j = 0; j < conversion.extraCount; ++j) {
        WriteScreen(game, conversion.extraAddresses[j], conversion.Extra(j));
    }
}

}  // namespace fenmap::RoomMapConverter

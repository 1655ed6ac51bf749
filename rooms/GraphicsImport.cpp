/*
 * Works out which tile bytes a picture of a sheet would change, and writes them only when asked.
 * Prepare, reached directly or through PrepareFile, checks the size, turns each pixel into the set
 * of colour indices it may stand for, and compares those sets with the tiles in the image. The
 * outcome is either a list of changes or a refusal text, never both. Apply then writes the list,
 * while SharingRooms and Summary report on it. A successful preparation must therefore come before
 * the other three.
 */
#include "rooms/GraphicsImport.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <set>

#include "core/CommonTools.h"
#include "core/PngFile.h"

namespace fenmap {

namespace {

// "1 pixel has" / "12 pixels have".
std::string PixelsHave(size_t count) {
    return std::to_string(count) + (count == 1 ? " pixel has" : " pixels have");
}

// "1 pixel was" / "12 pixels were".
std::string PixelsWere(size_t count) {
    return std::to_string(count) + (count == 1 ? " pixel was" : " pixels were");
}

// Turns a position in reading order into column and row: index 300 in a picture 128 wide is (44,
// 2).
std::string PixelText(size_t index, int32_t width) {
    const auto w = static_cast<size_t>(width);
    return "(" + std::to_string(index % w) + ", " + std::to_string(index / w) + ")";
}

// The first of a kind of problem and how many there are.
struct Finding {
    size_t count = 0;
    size_t first = 0;
    // Set to a real pixel for conflicts only.
    size_t second = 0;
    // Its meaning depends on the kind of problem: a pixel value or colour in ReadCandidates; in
    // FindChanges a mask of indices for ambiguous pixels and a file offset for tiles outside the
    // image.
    uint32_t value = 0;

    // Counts a problem at picture pixel index (and, for a conflict, the
    // pixel it disagrees with); the one first in reading order is kept.
    void Add(size_t index, uint32_t found, size_t other = 0) {
        // The comparison is needed because FindChanges visits tiles by file offset, so a later
        // call may bring a pixel that comes earlier in the picture.
        if (count == 0 || index < first) {
            first = index;
            second = other;
            value = found;
        }
        ++count;
    }
};

}  // namespace

GraphicsImport::GraphicsImport(GameData& game, const GraphicsSheet& sheet,
                               const GraphicsPalette& palette)
    : game_(game), sheet_(sheet), palette_(palette) {}

bool GraphicsImport::CheckSize(int32_t width, int32_t height, std::string& error) const {
    if (width == sheet_.Width() && height == sheet_.Height()) {
        return true;
    }
    error = "The picture is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels, but " + sheet_.Name() + " is " + std::to_string(sheet_.Width()) + " x " +
            std::to_string(sheet_.Height()) + ".";
    return false;
}

bool GraphicsImport::PrepareFile(const std::string& path) {
    changes_.clear();
    refusal_.clear();
    if (!sheet_.Problem().empty()) {
        refusal_ = sheet_.Problem();
        return false;
    }
    PngPicture picture;
    // Hands the size rule to the PNG reader as a callback; Prepare applies the same rule again
    // because it can also be given a picture that did not come through here.
    const PngFile::SizeCheck check = [this](int32_t width, int32_t height, std::string& error) {
        return CheckSize(width, height, error);
    };
    if (!PngFile::ReadPicture(path, picture, refusal_, check)) {
        return false;
    }
    return Prepare(picture);
}

bool GraphicsImport::Prepare(const PngPicture& picture) {
    changes_.clear();
    // An old refusal must go, as FindChanges takes any text in refusal_ as its sign of failure.
    refusal_.clear();
    if (!sheet_.Problem().empty()) {
        refusal_ = sheet_.Problem();
        return false;
    }
    if (!CheckSize(picture.width, picture.height, refusal_)) {
        return false;
    }
    std::vector<uint8_t> candidates;
    // FindChanges runs only when every pixel has at least one candidate, which its conflict test
    // relies on.
    return ReadCandidates(picture, candidates) && FindChanges(candidates);
}

// Compares just the entries present among the first four. Extra entries beyond them do not matter,
// and a shorter palette passes if what it has agrees. A picture that is not indexed never passes.
bool GraphicsImport::KeepsPalette(const PngPicture& picture) const {
    for (size_t i = 0; i < picture.palette.size() && i < 4; ++i) {
        if (picture.palette[i] != palette_.Colours()[i]) {
            return false;
        }
    }
    return picture.indexed;
}

// Fills candidates with one four-bit mask per pixel, bit i meaning that index i is possible. A
// pixel read by value has a single bit, so value 2 gives 4. A pixel read by colour has a bit for
// each index holding that colour, so a colour at indices 1 and 3 gives 10.
bool GraphicsImport::ReadCandidates(const PngPicture& picture, std::vector<uint8_t>& candidates) {
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
    candidates.assign(count, 0);
    // An indexed picture whose palette is no longer the exported one (an
    // outside program sorted or trimmed it) is read by its colours.
    const bool byValue = KeepsPalette(picture);
    Finding outside;
    for (size_t i = 0; i < count; ++i) {
        if (byValue) {
            const uint8_t value = picture.indices[i];
            if (value > 3) {
                outside.Add(i, value);
            } else {
                candidates[i] = static_cast<uint8_t>(1u << value);
            }
            continue;
        }
        // This start value stays when an indexed pixel points past the end of its palette; the
        // message below tells that case apart by it.
        uint32_t colour = PngPicture::kInexactColour;
        if (!picture.indexed) {
            colour = picture.colours[i];
        } else if (picture.indices[i] < picture.palette.size()) {
            colour = picture.palette[picture.indices[i]];
        }
        candidates[i] = static_cast<uint8_t>(palette_.IndicesOf(colour));
        if (candidates[i] == 0) {
            outside.Add(i, colour);
        }
    }
    if (outside.count == 0) {
        return true;
    }
    const std::string pixel = "Pixel " + PixelText(outside.first, picture.width);
    if (byValue) {
        refusal_ = pixel + " has the value " + std::to_string(outside.value) +
                   ", but only 0 to 3 are colour indices; " + PixelsHave(outside.count) +
                   " values above 3.";
        return false;
    }
    std::string colours;
    for (uint32_t colour : palette_.Colours()) {
        colours += (colours.empty() ? "" : ", ") + GraphicsPalette::ColourText(colour);
    }
    std::string what = "the colour " + GraphicsPalette::ColourText(outside.value);
    if (outside.value == PngPicture::kInexactColour) {
        what = picture.indexed ? "a value its palette does not hold"
                               : "a 16-bit colour that no 8-bit colour gives exactly";
    }
    refusal_ = pixel + " has " + what + ", which is not in " + palette_.Name() + " (" + colours +
               "); " + PixelsHave(outside.count) + " colours outside it.";
    if (picture.indexed) {
        refusal_ += " The picture's palette is not the one exported, so its colours were read.";
    }
    return false;
}

// Compares the candidates with the tiles in the image and fills changes_ with one entry for each
// group of bytes that differs. Problems are gathered over the whole sheet first, so that the
// refusal can give a total, and any problem discards all changes.
bool GraphicsImport::FindChanges(const std::vector<uint8_t>& candidates) {
    const std::vector<GraphicsSheet::Tile>& tiles = sheet_.Tiles();
    // The tiles in the order of the bytes they show, so that the copies of
    // one group's tile (a Room's slots may show a group twice) come together.
    std::vector<size_t> order(tiles.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&tiles](size_t a, size_t b) { return tiles[a].offset < tiles[b].offset; });
    const auto width = static_cast<size_t>(sheet_.Width());
    Finding conflicts;
    Finding ambiguous;
    Finding outsideImage;
    for (size_t start = 0; start < order.size();) {
        // start to end is a run of tiles showing the same 16 bytes. They are settled together and
        // yield at most one change.
        size_t end = start + 1;
        while (end < order.size() && tiles[order[end]].offset == tiles[order[start]].offset) {
            ++end;
        }
        const GraphicsSheet::Tile& first = tiles[order[start]];
        Change change;
        change.offset = first.offset;
        std::array<uint8_t, GraphicsSheet::kTileBytes> current{};
        game_.image.ReadRomBytes(first.offset, GraphicsSheet::kTileBytes, current.data());
        // Starting from the current bytes means that only the bits of changed pixels have to be
        // set below.
        change.bytes = current;
        for (uint32_t r = 0; r < 8; ++r) {
            for (uint32_t b = 0; b < 8; ++b) {
                const uint32_t now = ((current[r] >> b) & 1) | (((current[r + 8] >> b) & 1) << 1);
                // The copies whose pixel no longer allows the index it has
                // decide it; the others keep it.
                uint32_t allowed = 0xF;
                size_t changedCopies = 0;
                std::array<size_t, 2> pixels{};
                for (size_t k = start; k < end; ++k) {
                    const GraphicsSheet::Tile& tile = tiles[order[k]];
                    const size_t pixel =
                        (static_cast<size_t>(tile.y) + r) * width +
                        static_cast<size_t>(tile.x + GraphicsSheet::ColumnOfBit(b, tile.mirrored));
                    const uint32_t candidate = candidates[pixel];
                    // A pixel that still allows its present index counts as untouched, even when
                    // its colour is repeated in the palette. With the same colour at indices 0 and
                    // 3, a pixel now at 3 has mask 9 and stays 3.
                    if ((candidate & (1u << now)) != 0) {
                        continue;
                    }
                    if (changedCopies < 2) {
                        pixels[changedCopies] = pixel;
                    }
                    // Changed copies must agree, so their masks are intersected: one copy allowing
                    // 1 or 3 (mask 10) and another allowing only 1 (mask 2) leave mask 2, index 1.
                    allowed &= candidate;
                    ++changedCopies;
                }
                if (changedCopies == 0) {
                    continue;
                }
                // No single mask is 0, so it takes at least two changed copies to get here and
                // both entries of pixels are filled. The smaller position goes first, as the
                // finding is ordered by it.
                if (allowed == 0) {
                    conflicts.Add(std::min(pixels[0], pixels[1]), 0,
                                  std::max(pixels[0], pixels[1]));
                    continue;
                }
                // More than one index is left and nothing in the picture tells which was meant, so
                // the pixel is reported rather than guessed.
                if (std::popcount(allowed) > 1) {
                    ambiguous.Add(pixels[0], allowed);
                    continue;
                }
                // One bit is left and its position is the index: mask 4 gives index 2, which
                // clears the bit in the low byte r and sets it in the high byte r + 8.
                const auto index = static_cast<uint32_t>(std::countr_zero(allowed));
                const auto bit = static_cast<uint8_t>(1u << b);
                change.bytes[r] =
                    static_cast<uint8_t>((change.bytes[r] & ~bit) | ((index & 1) != 0 ? bit : 0));
                change.bytes[r + 8] = static_cast<uint8_t>((change.bytes[r + 8] & ~bit) |
                                                           ((index & 2) != 0 ? bit : 0));
            }
        }
        if (change.bytes != current) {
            // The sum is made in 64 bits so that a large offset cannot wrap around and pass. Tiles
            // beyond the image matter only when they would change; the entry added below is
            // dropped again with the rest when the import is refused.
            if (uint64_t{change.offset} + GraphicsSheet::kTileBytes > game_.image.Size()) {
                outsideImage.Add(static_cast<size_t>(first.y) * width + first.x, change.offset);
            }
            changes_.push_back(change);
        }
        start = end;
    }
    // One kind of problem is reported at a time, conflicts before ambiguous colours before bytes
    // outside the image.
    if (conflicts.count > 0) {
        const auto slotOf = [width](size_t pixel) {
            // Slots are 16 x 16 pixels, eight to a row: pixel (40, 20) is in slot 20 / 16 x 8 + 40
            // / 16 = 10.
            return std::to_string((pixel / width) / 16 * 8 + (pixel % width) / 16);
        };
        refusal_ = "Pixel " + PixelText(conflicts.first, sheet_.Width()) + " and pixel " +
                   PixelText(conflicts.second, sheet_.Width()) +
                   " show the same pixel of one tile group (slots " + slotOf(conflicts.first) +
                   " and " + slotOf(conflicts.second) +
                   ") but were changed to different colours; " + PixelsWere(conflicts.count) +
                   " changed differently in shared groups.";
    } else if (ambiguous.count > 0) {
        std::string indices;
        for (uint32_t i = 0; i < 4; ++i) {
            if ((ambiguous.value & (1u << i)) != 0) {
                indices += (indices.empty() ? "" : " and ") + std::to_string(i);
            }
        }
        const size_t pixel = ambiguous.first;
        refusal_ = "Pixel " + PixelText(pixel, sheet_.Width()) + " was changed to a colour that " +
                   palette_.Name() + " holds at indices " + indices +
                   ", so its index is not known; " + PixelsWere(ambiguous.count) +
                   " changed to such a colour. Import an indexed PNG that keeps the exported "
                   "palette, or choose a palette without repeated colours.";
    } else if (outsideImage.count > 0) {
        refusal_ = "The tile at pixel " + PixelText(outsideImage.first, sheet_.Width()) +
                   " would change bytes outside the image (file offset $" +
                   CommonTools::ToHexText(static_cast<int32_t>(outsideImage.value)) + ").";
    }
    if (!refusal_.empty()) {
        changes_.clear();
        return false;
    }
    return true;
}

// Lists the other Rooms that use a tile group about to be changed, since a group's bytes are
// shared by every Room that shows it. The list is empty for other kinds of sheet and when there
// are no changes.
std::vector<uint32_t> GraphicsImport::SharingRooms() const {
    std::vector<uint32_t> rooms;
    if (sheet_.GetKind() != GraphicsSheet::Kind::RoomSlots || changes_.empty()) {
        return rooms;
    }
    // Groups start 16 bytes into the file plus a multiple of 64.
    std::set<uint32_t> groups;
    for (const Change& change : changes_) {
        // Rounds a tile's offset down to the start of its group: for 368, (368 - 16) % 64 is 32,
        // which gives 336 = 16 + 5 x 64.
        groups.insert(change.offset - (change.offset - 16) % 64);
    }
    const uint32_t current = game_.module.pahTileLoad.current;
    for (uint32_t room = 0; room < game_.RoomCount(); ++room) {
        if (room == current) {
            continue;
        }
        for (uint32_t slot = 0; slot < 64; ++slot) {
            if (groups.count(game_.TileGroupSourceOf(slot, room).offset) != 0) {
                rooms.push_back(room);
                // One shared group is enough; stopping here lists each Room once.
                break;
            }
        }
    }
    return rooms;
}

// Writes the prepared changes under one step name. It makes no checks of its own and relies on
// FindChanges having left changes_ empty after a refusal.
void GraphicsImport::Apply() {
    game_.image.NameEdit(kStepName);
    for (const Change& change : changes_) {
        for (uint32_t k = 0; k < GraphicsSheet::kTileBytes; ++k) {
            // A change carries all 16 bytes of a tile, though often only a few differ; the others
            // are not written.
            if (game_.image.ReadRomByte(change.offset + k) != change.bytes[k]) {
                game_.image.WriteRomByte(change.offset + k, change.bytes[k]);
            }
        }
    }
    // Comes after all the writes so that the pattern memory is rebuilt once, from the final bytes.
    game_.RebuildPatternMemory();
}

std::string GraphicsImport::Summary() const {
    // An empty list also follows a refusal, so this text is right only after a successful
    // preparation.
    if (changes_.empty()) {
        return "The picture matches " + sheet_.Name() + ": nothing was changed.";
    }
    return "Imported " + std::to_string(changes_.size()) +
           (changes_.size() == 1 ? " changed tile into " : " changed tiles into ") + sheet_.Name() +
           ".";
}

std::string GraphicsImport::RoomList(const GameData& game, const std::vector<uint32_t>& rooms,
                                     size_t limit) {
    std::string list;
    for (size_t i = 0; i < rooms.size() && i < limit; ++i) {
        list += (i == 0 ? "" : "\n") + GraphicsSheet::RoomText(game, rooms[i]);
    }
    // With 12 rooms and a limit of 10, ten names are followed by "and 2 more".
    if (rooms.size() > limit) {
        list += "\nand " + std::to_string(rooms.size() - limit) + " more";
    }
    return list;
}

}  // namespace fenmap

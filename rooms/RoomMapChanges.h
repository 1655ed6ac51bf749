#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Resampler.h"
#include "model/GameData.h"
#include "rooms/RoomMapLevels.h"
#include "rooms/RoomMapView.h"

namespace fenmap {

// Which 16 x 16 tiles ("places") of the current Room's map are drawn
// otherwise than in the image as it is in its file (the bytes last read from
// or written to it): what the unsaved edits, and Map editing paint not yet
// converted, change on the map.
//
// The file's map is drawn from a second game holding the file's bytes, with
// the same game definition, the same Room current and the graphics those
// bytes give; it is drawn again only when the file's bytes or the Room
// change. A place is changed when the file's map has no such place (a
// smaller layout, or none) or draws it with other pixels.
class RoomMapChanges {
  public:
    using Area = Resampler::Area;
    static constexpr int32_t kPlaceSize = RoomMapLevels::kTileSize;

    RoomMapChanges();
    ~RoomMapChanges();
    RoomMapChanges(const RoomMapChanges&) = delete;
    RoomMapChanges& operator=(const RoomMapChanges&) = delete;

    // Brings the marks up to date with current, the map drawn from game as
    // it is now: currentNew when the whole of it is new, else changed holds
    // the map areas drawn again since the last Update. Appends the places
    // whose mark changed to flipped (as map areas); returns true when every
    // place may have changed.
    bool Update(const GameData& game, RoomMapLevels& current, bool currentNew,
                const std::vector<Area>& changed, std::vector<Area>& flipped);
    // Forgets the file's map.
    void Clear();

    uint32_t PlaceRows() const { return placeRows_; }
    uint32_t PlaceColumns() const { return placeColumns_; }
    bool Changed(uint32_t placeRow, uint32_t placeColumn) const {
        return marks_[placeRow * placeColumns_ + placeColumn] != 0;
    }
    // How many places are changed.
    uint32_t Count() const;
    // The game holding the file's bytes, its Room selected; none before the
    // first Update.
    const GameData* File() const { return file_.get(); }

    // Marks every place of a's map (row by row) that b's map lacks or draws
    // with other pixels: the comparison the Room Map and fenmap-cli diff
    // share.
    static void Compare(const RoomMapLevels& a, const RoomMapLevels& b,
                        std::vector<uint8_t>& marks);

  private:
    // Draws the file's map again when its bytes, the Room or the tint changed;
    // true when it did.
    bool FollowFile(const GameData& game);
    static bool PlaceDiffers(const RoomMapLevels& a, const RoomMapLevels& b, uint32_t placeRow,
                             uint32_t placeColumn);

    std::unique_ptr<GameData> file_;
    RoomMapView fileView_;
    RoomMapLevels fileLevels_;
    std::vector<uint8_t> marks_;
    uint32_t placeRows_ = 0;
    uint32_t placeColumns_ = 0;
};

}  // namespace fenmap

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Dialogs.h"
#include "core/EditorPicture.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"

namespace fenmap {

// The VRAM load list of the current Room (the pahTileLoadType2 record: one
// id per entry, ended by the first byte of 0x80 or more), its selected entry,
// and the "VRAM setup:" picture of the sprite tiles it loads: 16 x 16 tiles
// scaled to kDisplaySize x kDisplaySize. Every change of the list rebuilds
// the pattern memory and draws the picture again.
class VramLoadList {
  public:
    static constexpr uint8_t kEndOfIds = 0x80;
    // Ids looked at before giving up on the end byte.
    static constexpr uint32_t kMaxEntries = 4096;
    static constexpr int32_t kPictureSize = 128;
    static constexpr int32_t kDisplaySize = 204;

    static constexpr std::string_view kNoSpaceText =
        "Not enough free space. You must first remove entries of loaded Id's in the data of any "
        "room.";

    explicit VramLoadList(GameData& game);

    // The ids before the end byte, and their lines ("3: - name").
    uint32_t Count() const;
    uint8_t Id(uint32_t i) const;
    std::string Line(uint32_t i) const;

    uint32_t Selected() const { return selected_; }
    void Select(uint32_t i) { selected_ = i; }

    // The list changes at the selected entry. Each returns true when the
    // list changed (the pattern memory was rebuilt and the picture drawn).
    bool SetId(uint32_t id);
    // Inserts id 0 before the selected entry (the first when the selection
    // lies past the end); with the data area full, shows the free-space
    // message and changes nothing.
    bool Insert(Dialogs& dialogs);
    // Deletes the selected entry, stepping back from the last one.
    bool Delete();

    void DrawPicture();
    const EditorPicture& Display() const { return display_; }

  private:
    PointerArrayHandler& Ids() const { return game_.module.pahTileLoadType2; }
    // After a change: the pattern memory and the picture follow the list.
    void Changed();

    GameData& game_;
    uint32_t selected_ = 0;
    SurfaceBuffer picture_;
    EditorPicture display_;
};

}  // namespace fenmap

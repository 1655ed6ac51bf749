/*
 * Edits the current Room's list of VRAM load ids in place in the game image and draws the sprite
 * tiles that result. Nothing is cached: each count or id is read from the image through the
 * pointer array. An edit that succeeds passes through Changed, while one that fails returns false
 * before reaching it. The constructor only makes the surfaces, so DrawPicture must run before
 * there is a picture to show.
 */
#include "content/VramLoadList.h"

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/TileRenderer.h"

namespace fenmap {

VramLoadList::VramLoadList(GameData& game) : game_(game) {
    CommonTools::CreateSurfaceBuffer(picture_, kPictureSize, kPictureSize);
    CommonTools::CreateSurfaceBuffer(display_.image, kDisplaySize, kDisplaySize);
}

uint32_t VramLoadList::Count() const {
    uint32_t count = 0;
    while (count < kMaxEntries && Id(count) < kEndOfIds) {
        ++count;
    }
    return count;
}

uint8_t VramLoadList::Id(uint32_t i) const {
    return Ids().DataByte(game_.image, i);
}

std::string VramLoadList::Line(uint32_t i) const {
    return CommonTools::JoinStrings(CommonTools::ToDecimalText(static_cast<int32_t>(i)), ": - ",
                                    game_.resources.names.VramLoadName(Id(i)));
}

// The rebuild comes first because DrawPicture reads its tiles from PatternMemory.
void VramLoadList::Changed() {
    game_.RebuildPatternMemory();
    DrawPicture();
}

bool VramLoadList::SetId(uint32_t id) {
    // Select stores any index unchecked, so the bound is tested here.
    if (selected_ >= Count()) {
        return false;
    }
    game_.image.NameEdit("Change VRAM load id");
    Ids().SetDataByte(game_.image, selected_, static_cast<uint8_t>(id));
    Changed();
    return true;
}

bool VramLoadList::Insert(Dialogs& dialogs) {
    const uint32_t count = Count();
    // A selection equal to count is kept, which puts the new id just before the end byte.
    if (selected_ > count) {
        selected_ = 0;
    }
    game_.image.NameEdit("Insert VRAM entry");
    if (Ids().InsertByte(game_.image, selected_, 0) != PointerArrayHandler::kDone) {
        dialogs.ShowMessage({Dialogs::kDefaultCaption, std::string(kNoSpaceText), BoxIcon::Warning,
                             BoxButtons::Ok});
        return false;
    }
    Changed();
    return true;
}

bool VramLoadList::Delete() {
    const uint32_t count = Count();
    if (count == 0 || selected_ >= count) {
        return false;
    }
    game_.image.NameEdit("Delete VRAM entry");
    if (Ids().RemoveBytes(game_.image, selected_, 1) != PointerArrayHandler::kDone) {
        return false;
    }
    // count is from before the removal: with 3 entries and entry 2 deleted, the selection becomes
    // 1.
    if (selected_ == count - 1 && selected_ > 0) {
        --selected_;
    }
    Changed();
    return true;
}

void VramLoadList::DrawPicture() {
    const uint32_t* colours = game_.resources.colours.VramPreviewPalette.data();
    PixelSurface& picture = picture_.surface;
    // Tile 35 gets the coordinates 16 and 24, and its pattern starts at index 560.
    for (uint32_t n = 0; n < 256; ++n) {
        TileRenderer::DrawTile(picture, static_cast<int32_t>(8 * (n / 16)),
                               static_cast<int32_t>(8 * (n % 16)), &game_.PatternMemory[16 * n],
                               colours);
    }
    Resampler::ResizeImage(display_.image.surface, picture);
    display_.present = true;
    ++display_.revision;
}

}  // namespace fenmap

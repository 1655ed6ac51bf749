/*
 * Reads and edits variable-length movement records in place, through a handler that knows where
 * each Area's record lies. Everything but ComputeFreeSpace works on the handler's current entry,
 * so SelectArea has to come first. The setters all end in SetNibble, which changes half a byte,
 * while adding and removing a movement shift bytes through the handler and then bring byte 0 back
 * in line with the new length.
 */
#include "world/AreaMovements.h"

#include <algorithm>
#include <array>

namespace fenmap {

void AreaMovements::ComputeFreeSpace() {
    PointerArrayHandler& handler = Handler();
    handler.SetCurrent(game_.module.areas);
    // The last record ends at its pointer plus byte 0 plus the two leading bytes: pointer 0x7F00
    // with byte 0 = 4 ends at 0x7F06. The signed 32-bit sum lets an end beyond the edge give a
    // negative number instead of wrapping.
    const int32_t end =
        int32_t{handler.Pointer(game_.image)} + handler.DataByte(game_.image, 0) + 2;
    handler.SetFreeSpace(int32_t{handler.dataEdge} - end);
    handler.SetCurrent(0);
}

void AreaMovements::SelectArea(uint32_t area) {
    Handler().SetCurrent(area);
}

uint32_t AreaMovements::MovementCount() const {
    return Handler().DataByte(game_.image, 0) >> 1;
}

uint8_t AreaMovements::ByteA(uint32_t movement) const {
    return Handler().DataByte(game_.image, 2 + 2 * movement);
}

uint8_t AreaMovements::ByteB(uint32_t movement) const {
    return Handler().DataByte(game_.image, 3 + 2 * movement);
}

uint32_t AreaMovements::RecordLength() const {
    return Handler().DataByte(game_.image, 0) + 2u;
}

void AreaMovements::SetNibble(uint32_t k, bool high, uint32_t value) {
    if (k >= RecordLength()) {
        // A record without that movement (byte 0 below 2): the byte belongs
        // to the next record.
        return;
    }
    const uint8_t old = Handler().DataByte(game_.image, k);
    const uint32_t nibble = value & 0x0F;
    // The other half of the byte is kept: with old = 0x3A and value 5, high gives 0x5A and low
    // gives 0x35.
    const uint32_t updated = high ? (old & 0x0Fu) | (nibble << 4) : (old & 0xF0u) | nibble;
    Handler().SetDataByte(game_.image, k, static_cast<uint8_t>(updated));
}

void AreaMovements::SetChopperSprite(uint32_t movement, uint32_t value) {
    SetNibble(2 + 2 * movement, true, value);
}

void AreaMovements::SetPathPreview(uint32_t movement, uint32_t value) {
    SetNibble(2 + 2 * movement, false, value);
}

void AreaMovements::SetFirstDigit(uint32_t movement, uint32_t value) {
    SetNibble(3 + 2 * movement, true, value);
}

void AreaMovements::SetSecondDigit(uint32_t movement, uint32_t value) {
    SetNibble(3 + 2 * movement, false, value);
}

uint32_t AreaMovements::AddMovement(uint32_t movement) {
    static constexpr std::array<uint8_t, 2> kNewMovement{0x00, 0x00};
    // Right after the movement, and never past the record's end (a record
    // that holds no movement gets its first one).
    const uint32_t at = std::min(2 * movement + 4, RecordLength());
    // For movement 0 in a record with byte 0 = 4 the offset is 4, just before movement 1. In an
    // empty record it is min(4, 2) = 2. Byte 0 grows only once the bytes are in, so a refused
    // insertion leaves the length right.
    const uint32_t status = Handler().InsertBytes(game_.image, at, kNewMovement.data(), 2);
    if (status == PointerArrayHandler::kDone) {
        const uint8_t length = Handler().DataByte(game_.image, 0);
        Handler().SetDataByte(game_.image, 0, static_cast<uint8_t>(length + 2));
    }
    return status;
}

bool AreaMovements::RemoveMovement(uint32_t movement) {
    const uint8_t length = Handler().DataByte(game_.image, 0);
    // Below 4 the record holds fewer than two movements, and the last one is never removed.
    if (length < 4) {
        return false;
    }
    if (Handler().RemoveBytes(game_.image, 2 * movement + 2, 2) != PointerArrayHandler::kDone) {
        return false;
    }
    Handler().SetDataByte(game_.image, 0, static_cast<uint8_t>(length - 2));
    return true;
}

}  // namespace fenmap

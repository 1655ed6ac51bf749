/*
 * Reads and edits the trucks' movement data in the game image. Each truck has one start byte, with
 * its starting area in the low four bits and its pattern set in the high four. A pattern set is a
 * run of phase bytes: the low seven bits are a direction, and the top bit marks the last phase.
 * handler_ locates and resizes these runs, and its current entry decides which set the phase edits
 * change, so the set must be selected first. Route combines both kinds of data into the path a
 * truck takes.
 */
#include "world/TruckPatterns.h"

#include "world/WorldMap.h"

namespace fenmap {

int32_t TruckPatterns::RadioOf(uint8_t phase) {
    // The last-phase mark is dropped before the lookup, so 0x83 and 0x03 both mean direction 3. A
    // direction outside the table gives -1.
    const uint32_t direction = phase & 0x7Fu;
    return direction < kRadioOfDirection.size() ? kRadioOfDirection[direction] : -1;
}

TruckPatterns::TruckPatterns(GameData& game) : game_(game), handler_(MakeHandler(game.module)) {}

BytePointerArrayHandler TruckPatterns::MakeHandler(const GameModule& module) {
    BytePointerArrayHandler handler;
    handler.bank = static_cast<uint8_t>(module.bpahTruckMovement_bank);
    handler.tableStart = static_cast<uint16_t>(module.bpahTruckMovement_pMemStart);
    handler.tableEdge = static_cast<uint16_t>(module.bpahTruckMovement_pMemEdge);
    handler.dataStart = static_cast<uint16_t>(module.bpahTruckMovement_dMemStart);
    handler.dataEdge = static_cast<uint16_t>(module.bpahTruckMovement_dMemEdge);
    return handler;
}

void TruckPatterns::CreateHandler() {
    // Takes the ranges from the module again, then measures the free space, which the constructor
    // does not do.
    handler_ = MakeHandler(game_.module);
    ComputeFreeSpace();
}

void TruckPatterns::ComputeFreeSpace() {
    const uint32_t entries = handler_.EntryCount();
    if (entries == 0) {
        // No pattern set to measure: the free space stays unknown.
        return;
    }
    // The last entry's data is taken as the end of the used space. With data starting at 0x9000,
    // an offset of 0x20 and a last phase index of 3, the end is 0x9024; an edge of 0x9100 leaves
    // 220 bytes. The last entry stays current afterwards.
    handler_.SetCurrent(entries - 1);
    const uint32_t k = LastPhaseIndex();
    const int32_t end =
        int32_t{handler_.dataStart} + handler_.Offset(game_.image) + static_cast<int32_t>(k) + 1;
    handler_.FreeSpace = static_cast<int16_t>(int32_t{handler_.dataEdge} - end);
}

uint32_t TruckPatterns::TruckCount() const {
    return game_.module.numOfMapTrucks > 256 ? 256 : game_.module.numOfMapTrucks;
}

uint8_t TruckPatterns::StartByte(uint32_t truck) const {
    return game_.image.ReadRomByte(game_.module.ptrMapTruckInit + truck);
}

void TruckPatterns::SetStartArea(uint32_t truck, uint32_t area) {
    const uint32_t old = StartByte(truck);
    // Keeps the pattern set: 0x35 with area 7 becomes 0x37.
    game_.image.WriteRomByte(game_.module.ptrMapTruckInit + truck, (old & 0xF0u) | (area & 0x0Fu));
}

void TruckPatterns::SetPatternSet(uint32_t truck, uint32_t set) {
    const uint32_t old = StartByte(truck);
    // Keeps the starting area: 0x35 with set 2 becomes 0x25.
    game_.image.WriteRomByte(game_.module.ptrMapTruckInit + truck,
                             (old & 0x0Fu) | ((set & 0x0Fu) << 4));
    // Later phase edits then act on the set just chosen.
    handler_.SetCurrent(set & 0x0Fu);
}

uint32_t TruckPatterns::LastPhaseIndex(uint32_t set) const {
    // Returns kMaxPhases if no phase carries the mark, so callers must allow for an index past the
    // end.
    for (uint32_t k = 0; k < kMaxPhases; ++k) {
        if (handler_.DataByte(game_.image, k, set) >= kLastPhase) {
            return k;
        }
    }
    return kMaxPhases;
}

uint8_t TruckPatterns::Phase(uint32_t set, uint32_t phase) const {
    return handler_.DataByte(game_.image, phase, set);
}

void TruckPatterns::SetDirection(uint32_t phase, uint8_t direction) {
    const uint8_t old = Phase(phase);
    // The mark is carried over, since losing it would run this set on into the bytes after it.
    handler_.SetDataByte(game_.image, phase,
                         static_cast<uint8_t>((direction & 0x7F) | (old & kLastPhase)));
}

uint32_t TruckPatterns::AddPhase(uint32_t phase) {
    if (phase + 1 >= kMaxPhases) {
        // Offsets within a pattern are 8 bits: no phase can follow this one.
        return BytePointerArrayHandler::kRefused;
    }
    const uint8_t copied = Phase(phase);
    const uint32_t status =
        handler_.InsertByte(game_.image, static_cast<uint8_t>(phase + 1), copied);
    // The copy now carries the mark, so the original gives it up: a last phase 0x82 becomes 0x02
    // followed by 0x82. A failed insert leaves the original untouched.
    if (status == BytePointerArrayHandler::kDone && (copied & kLastPhase) != 0) {
        handler_.SetDataByte(game_.image, phase, static_cast<uint8_t>(copied & 0x7F));
    }
    return status;
}

uint32_t TruckPatterns::RemovePhase(uint32_t phase) {
    // A set whose first phase is also its last keeps that phase. The result is the phase index to
    // use after the call.
    if (Phase(0) >= kLastPhase || phase >= kMaxPhases) {
        return phase;
    }
    const bool wasLast = (Phase(phase) & kLastPhase) != 0;
    if (handler_.RemoveByte(game_.image, static_cast<uint8_t>(phase)) !=
        BytePointerArrayHandler::kDone) {
        return phase;
    }
    // Removing the last phase took the mark with it, so the phase before becomes the last. After
    // any other removal the next phase has moved into this index.
    if (wasLast && phase > 0) {
        const uint8_t before = Phase(phase - 1);
        handler_.SetDataByte(game_.image, phase - 1, static_cast<uint8_t>(before | kLastPhase));
        return phase - 1;
    }
    return phase;
}

bool TruckPatterns::AtArea(int32_t x, int32_t y) const {
    const WorldMap map(game_);
    for (uint32_t i = 0; i < map.AreaCount(); ++i) {
        const GameData::Point area = map.AreaPosition(i);
        // Compares 16-pixel cells, not exact points: 0x47 and 0x40 match.
        if ((x & 0xF0) == (area.x & 0xF0) && (y & 0xF0) == (area.y & 0xF0)) {
            return true;
        }
    }
    return false;
}

std::vector<TruckPatterns::Segment> TruckPatterns::Route(uint32_t truck) const {
    std::vector<Segment> route;
    const WorldMap map(game_);
    const GameData::Point start = map.AreaPosition(StartArea(truck));
    int32_t x = start.x;
    int32_t y = start.y;
    const uint32_t set = PatternSetOf(truck);
    const uint32_t last = LastPhaseIndex(set);
    // The second test matters when no phase is marked, as last is then kMaxPhases.
    for (uint32_t p = 0; p <= last && p < kMaxPhases; ++p) {
        const uint8_t direction = Phase(set, p) & 0x7F;
        // Every step moves 16 pixels along an axis that leaves the range
        // within 17 steps, so a phase always ends.
        while (direction < kStepX.size()) {
            // Stores the point before the step. The area test comes after it, so a truck can leave
            // the area it starts in.
            route.push_back({x, y, direction, p});
            x += kStepX[direction];
            y += kStepY[direction];
            const int32_t mapX = x - WorldMap::kScreenOffset;
            const int32_t mapY = y - WorldMap::kScreenOffset;
            // Ends this phase only; the next one goes on from the point reached.
            if (mapX < 0 || mapX > 255 || mapY < 0 || mapY > 255 || AtArea(x, y)) {
                break;
            }
        }
    }
    return route;
}

}  // namespace fenmap

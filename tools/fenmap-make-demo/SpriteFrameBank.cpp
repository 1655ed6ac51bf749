/*
 * Packs sprite frame lists into one 16 KB bank image. Place measures a list, picks or accepts its
 * address, gets its bytes from ListBytes and copies them in, marking each byte in used_ so that no
 * two lists share room. Lists with a fixed address belong before those that take the first free
 * room, which could otherwise land on it.
 */
#include "tools/fenmap-make-demo/SpriteFrameBank.h"

#include <stdexcept>

namespace fenmap::demo {

SpriteFrameBank::SpriteFrameBank() : bytes_(kEnd - kStart, 0xFF), used_(kEnd - kStart, false) {}

std::vector<uint8_t> SpriteFrameBank::ListBytes(const std::vector<SpriteFrame>& frames,
                                                uint16_t jump, uint16_t self) {
    std::vector<uint8_t> out;
    for (size_t f = 0; f < frames.size(); ++f) {
        const SpriteFrame& frame = frames[f];
        out.push_back(static_cast<uint8_t>(frame.entries.size()));
        for (const SpriteEntry& e : frame.entries) {
            out.push_back(e.tile);
            out.push_back(static_cast<uint8_t>(e.x));
            out.push_back(static_cast<uint8_t>(e.y));
            out.push_back(e.attributes);
        }
        const bool last = f + 1 == frames.size();
        if (last && jump != kNoJump) {
            const uint16_t target = jump == kLoop ? self : jump;
            // Bit 7 of the duration byte announces a two-byte target, low byte first, which leaves
            // 7 bits for the duration: 8 with a jump is stored as 0x88.
            out.push_back(static_cast<uint8_t>(0x80 | (frame.duration & 0x7F)));
            out.push_back(static_cast<uint8_t>(target & 0xFF));
            out.push_back(static_cast<uint8_t>(target >> 8));
        } else {
            out.push_back(static_cast<uint8_t>(frame.duration & 0x7F));
        }
    }
    return out;
}

// The size does not depend on self, because a jump target takes two bytes whatever its value, so 0
// will do before the address is known.
uint32_t SpriteFrameBank::Size(const std::vector<SpriteFrame>& frames, uint16_t jump) {
    return static_cast<uint32_t>(ListBytes(frames, jump, 0).size());
}

uint16_t SpriteFrameBank::FirstFree(uint32_t size) const {
    uint32_t run = 0;
    for (uint32_t i = 0; i < used_.size(); ++i) {
        run = used_[i] ? 0 : run + 1;
        // With bytes 0 to 9 taken and size 5, the run is complete at i = 14, giving 0x8000 + 14 +
        // 1 - 5 = 0x800A.
        if (run == size) {
            return static_cast<uint16_t>(kStart + i + 1 - size);
        }
    }
    throw std::logic_error("demo layout: the sprite frame bank is full");
}

uint16_t SpriteFrameBank::Place(const std::vector<SpriteFrame>& frames, uint16_t jump,
                                const std::string& label, uint16_t address) {
    const uint32_t size = Size(frames, jump);
    if (address == 0) {
        address = FirstFree(size);
    }
    const std::vector<uint8_t> bytes = ListBytes(frames, jump, address);
    for (uint32_t i = 0; i < size; ++i) {
        const uint32_t k = address - kStart + i;
        // An address below kStart wraps k to a huge unsigned value, so the first test covers both
        // ends of the bank.
        if (k >= used_.size() || used_[k]) {
            throw std::logic_error("demo layout: sprite frame list " + label + " overlaps");
        }
        used_[k] = true;
        bytes_[k] = bytes[i];
    }
    return address;
}

uint32_t SpriteFrameBank::UsedBytes() const {
    uint32_t n = 0;
    for (bool u : used_) {
        n += u ? 1 : 0;
    }
    return n;
}

}  // namespace fenmap::demo

/*
 * Keeps a cartridge image and one claimed flag for each of its bytes. Put and PutCpu hand their
 * bytes one at a time to PutByte, which holds the bounds and overlap checks, so a run that fails
 * partway leaves its earlier bytes written and claimed.
 */
#include "tools/fenmap-make-demo/BankImage.h"

#include <stdexcept>

namespace fenmap::demo {

BankImage::BankImage(uint32_t prgBanks) {
    image_.bytes.assign(16u + prgBanks * 0x4000u, 0xFF);
    claimed_.assign(image_.bytes.size(), false);
    // iNES header: PRG banks of 16 KB, no CHR ROM (the game copies its
    // graphics from PRG banks into pattern RAM), mapper 1, vertical mirroring
    // left to the mapper.
    const uint8_t header[16] = {
        'N', 'E', 'S', 0x1A, static_cast<uint8_t>(prgBanks), 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (uint32_t i = 0; i < 16; ++i) {
        image_.bytes[i] = header[i];
        claimed_[i] = true;
    }
}

uint32_t BankImage::FileOffset(uint8_t low, uint8_t high, uint16_t cpu) {
    // With banks 2 and 3, address 0xC010 has bit 14 set and gives 16 + 3 * 0x4000 + 0x10 = 0xC020.
    const uint8_t bank = (cpu & 0x4000) ? high : low;
    return 16u + bank * 0x4000u + (cpu & 0x3FFFu);
}

void BankImage::Put(uint32_t fileOffset, const std::vector<uint8_t>& bytes,
                    const std::string& label) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        PutByte(static_cast<uint32_t>(fileOffset + i), bytes[i], label);
    }
}

void BankImage::PutByte(uint32_t fileOffset, uint8_t value, const std::string& label) {
    // This test must come first, because the vector subscripts below do no range check.
    if (fileOffset >= image_.bytes.size()) {
        throw std::logic_error("demo layout: " + label + " lies outside the image");
    }
    if (claimed_[fileOffset]) {
        throw std::logic_error("demo layout: " + label + " overlaps earlier data at file offset " +
                               std::to_string(fileOffset));
    }
    claimed_[fileOffset] = true;
    image_.bytes[fileOffset] = value;
}

void BankImage::PutCpu(uint8_t low, uint8_t high, uint16_t cpu, const std::vector<uint8_t>& bytes,
                       const std::string& label) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        PutByte(FileOffset(low, high, static_cast<uint16_t>(cpu + i)), bytes[i], label);
    }
}

void BankImage::FillUnclaimed(uint32_t begin, uint32_t end, uint8_t value) {
    for (uint32_t f = begin; f < end && f < image_.bytes.size(); ++f) {
        if (!claimed_[f]) {
            image_.bytes[f] = value;
            // Filler counts as written, so a later Put on these bytes throws; fill a range only
            // after its data is placed.
            claimed_[f] = true;
        }
    }
}

}  // namespace fenmap::demo

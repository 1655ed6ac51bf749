#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/RomImage.h"

namespace fenmap::demo {

// The demo cartridge image while it is being laid out: an iNES file of PRG
// banks only, with a record of which bytes have been written so that two
// pieces of data can never be put on the same bytes by mistake.
class BankImage {
  public:
    explicit BankImage(uint32_t prgBanks);

    // File offset of a CPU address whose window 0x8000-0xBFFF shows bank
    // low and 0xC000-0xFFFF shows bank high (bit 14 chooses; bit 15 is
    // ignored, as the cartridge's mapper does).
    static uint32_t FileOffset(uint8_t low, uint8_t high, uint16_t cpu);
    // The same for a pair of consecutive banks starting at bank.
    static uint32_t FileOffset(uint8_t bank, uint16_t cpu) {
        return FileOffset(bank, static_cast<uint8_t>(bank + 1), cpu);
    }
    static uint32_t BankOffset(uint8_t bank) { return 16u + bank * 0x4000u; }
    // File offset of a CPU address's place in bank itself, whichever window
    // the address lies in (only its low 14 bits count).
    static uint32_t OffsetInBank(uint8_t bank, uint16_t cpu) {
        return BankOffset(bank) + (cpu & 0x3FFFu);
    }
    // The two bytes of a 16-bit word, low byte first, as the cartridge keeps
    // its pointers.
    static std::vector<uint8_t> Word(uint16_t value) {
        return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
    }

    // Writes bytes at a file offset; each byte may be written once. A second
    // write of a byte throws std::logic_error naming the label.
    void Put(uint32_t fileOffset, const std::vector<uint8_t>& bytes, const std::string& label);
    void PutByte(uint32_t fileOffset, uint8_t value, const std::string& label);
    // Writes a run that starts at a CPU address of a bank pair; the bytes are
    // placed one by one through the pair, so a run may cross 0xC000.
    void PutCpu(uint8_t low, uint8_t high, uint16_t cpu, const std::vector<uint8_t>& bytes,
                const std::string& label);

    bool IsClaimed(uint32_t fileOffset) const { return claimed_.at(fileOffset); }
    // Fills every byte not written yet in [begin, end) with value.
    void FillUnclaimed(uint32_t begin, uint32_t end, uint8_t value);

    RomImage& Image() { return image_; }
    const RomImage& Image() const { return image_; }

  private:
    RomImage image_;
    std::vector<bool> claimed_;
};

}  // namespace fenmap::demo

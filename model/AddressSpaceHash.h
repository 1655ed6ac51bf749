#pragma once

#include <cstdint>
#include <vector>

#include "core/RomImage.h"
#include "model/BankMap.h"

namespace fenmap {

// A polynomial hash (sum of byte k times x to the k, modulo 2^61 - 1) of runs
// of the CPU address space as a bank map reads it from the image, byte k of a
// run from pointer p lying at CPU address p + k modulo 0x10000 (the map
// repeats every 32 KB). A Running
// hash adds bytes one after another; Build reads the whole space once, after
// which Of gives the hash of any run at once, records longer than the space
// included, with the same value as a Running hash over the run's bytes.
class AddressSpaceHash {
  public:
    class Running {
      public:
        void Add(const uint8_t* bytes, uint32_t count);
        uint64_t Value() const;

      private:
        // The hash so far, folded below 2^62 but not reduced.
        uint64_t hash_ = 0;
        uint64_t position_ = 0;
    };

    // The hash of a run whose byte at position went from before to after.
    static uint64_t Shift(uint64_t hash, uint8_t before, uint8_t after, uint64_t position);

    void Build(const RomImage& image, const BankMap& map);
    bool Built() const { return !prefix_.empty(); }
    // Forgets what Build read, for after the image changed.
    void Clear() { prefix_.clear(); }
    // The hash of the length bytes from pointer on; Build must have read the
    // image as it is.
    uint64_t Of(uint16_t pointer, uint32_t length) const;

  private:
    // The hash of the count bytes from the address space's position start on
    // (start below 0x8000, count at most 0x8000).
    uint64_t Segment(uint32_t start, uint32_t count) const;

    // Over two turns of the address space, entry s holds the hash of the
    // positions below s with each byte at its own power (folded below 2^62,
    // not reduced).
    std::vector<uint64_t> prefix_;
};

}  // namespace fenmap

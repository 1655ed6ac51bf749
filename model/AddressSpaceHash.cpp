#include "model/AddressSpaceHash.h"

#include <algorithm>
#include <array>

namespace fenmap {

namespace {

constexpr uint64_t kModulus = (uint64_t{1} << 61) - 1;
constexpr uint64_t kBase = 0x1F35A7C2B94D3E1u % kModulus;
// A pointer's bit 15 chooses no bank, so the space repeats every 32 KB.
constexpr uint32_t kSpace = 0x8000;
constexpr uint32_t kWindow = 0x4000;

__extension__ typedef unsigned __int128 Wide;

// Values below 2^62 stand for their remainder: folding the bits above 61
// onto the low ones keeps them there without a comparison, which keeps the
// loops over every byte of a record or of the space free of branches.
uint64_t Fold(uint64_t value) {
    return (value & kModulus) + (value >> 61);
}

uint64_t Fold(Wide value) {
    const auto low = static_cast<uint64_t>(value);
    const auto high = static_cast<uint64_t>(value >> 64);
    // value < 2^125: the bits from 61 on, below 2^64, folded again.
    return Fold((low & kModulus) + Fold((low >> 61) | (high << 3)));
}

// The remainder itself, for values that leave the class.
uint64_t Reduced(uint64_t value) {
    const uint64_t folded = Fold(value);
    return folded >= kModulus ? folded - kModulus : folded;
}

uint64_t Product(uint64_t a, uint64_t b) {
    return Fold(Wide{a} * b);
}

uint64_t Sum(uint64_t a, uint64_t b) {
    return Fold(a + b);
}

// a - b for b below 2^62.
uint64_t Difference(uint64_t a, uint64_t b) {
    return Fold(a + 2 * kModulus - b);
}

uint64_t Power(uint64_t base, uint64_t exponent) {
    uint64_t result = 1;
    while (exponent != 0) {
        if ((exponent & 1) != 0) {
            result = Product(result, base);
        }
        base = Product(base, base);
        exponent >>= 1;
    }
    return result;
}

// The count first powers of base.
std::vector<uint64_t> PowersOf(uint64_t base, size_t count) {
    std::vector<uint64_t> out(count);
    uint64_t value = 1;
    for (uint64_t& power : out) {
        power = value;
        value = Product(value, base);
    }
    return out;
}

// The powers of the base below two turns of the space, and those of its
// inverse below one turn, which bring the hash of a run from the middle of
// the prefix table back to the run's own start.
const std::vector<uint64_t>& Powers() {
    static const std::vector<uint64_t> powers = PowersOf(kBase, 2 * kSpace + 1);
    return powers;
}

const std::vector<uint64_t>& InversePowers() {
    static const std::vector<uint64_t> powers = PowersOf(Power(kBase, kModulus - 2), kSpace);
    return powers;
}

}  // namespace

void AddressSpaceHash::Running::Add(const uint8_t* bytes, uint32_t count) {
    // A byte times a power lies below 2^70: the products are summed as they
    // are, and folded once per call.
    const std::vector<uint64_t>& powers = Powers();
    const auto table = static_cast<uint32_t>(
        std::min<uint64_t>(count, powers.size() - std::min<uint64_t>(position_, powers.size())));
    const uint64_t* power = powers.data() + (position_ < powers.size() ? position_ : 0);
    Wide sum = hash_;
    for (uint32_t k = 0; k < table; ++k) {
        sum += Wide{bytes[k]} * power[k];
    }
    position_ += table;
    if (table < count) {
        uint64_t far = Power(kBase, position_);
        for (uint32_t k = table; k < count; ++k, ++position_) {
            sum += Wide{bytes[k]} * far;
            far = Product(far, kBase);
        }
    }
    hash_ = Fold(sum);
}

uint64_t AddressSpaceHash::Running::Value() const {
    return Reduced(hash_);
}

uint64_t AddressSpaceHash::Shift(uint64_t hash, uint8_t before, uint8_t after, uint64_t position) {
    const std::vector<uint64_t>& powers = Powers();
    const uint64_t power = position < powers.size() ? powers[position] : Power(kBase, position);
    return Reduced(Difference(Sum(hash, Product(after, power)), Product(before, power)));
}

void AddressSpaceHash::Build(const RomImage& image, const BankMap& map) {
    const std::vector<uint64_t>& powers = Powers();
    InversePowers();
    prefix_.resize(2 * kSpace + 1);
    std::array<uint8_t, kWindow> window;  // filled window by window before it is read
    uint64_t hash = 0;
    for (uint32_t s = 0; s < 2 * kSpace; s += kWindow) {
        image.ReadRomBytes(map.ToFileOffset(static_cast<uint16_t>(s)), kWindow, window.data());
        for (uint32_t t = 0; t < kWindow; ++t) {
            prefix_[s + t] = hash;
            hash = Sum(hash, Product(window[t], powers[s + t]));
        }
    }
    prefix_[2 * kSpace] = hash;
}

uint64_t AddressSpaceHash::Segment(uint32_t start, uint32_t count) const {
    const uint64_t difference = Difference(prefix_[start + count], prefix_[start]);
    return Product(difference, InversePowers()[start]);
}

uint64_t AddressSpaceHash::Of(uint16_t pointer, uint32_t length) const {
    // A run longer than the space reads it turn after turn: whole turns from
    // pointer on, then the rest, each at the power of its first position.
    const uint32_t start = pointer % kSpace;
    const uint64_t turnPower = Powers()[kSpace];
    const uint32_t turns = length / kSpace;
    const uint32_t rest = length % kSpace;
    uint64_t hash = 0;
    uint64_t scale = 1;
    if (turns != 0) {
        const uint64_t turn = Segment(start, kSpace);
        for (uint32_t i = 0; i < turns; ++i) {
            hash = Sum(hash, Product(turn, scale));
            scale = Product(scale, turnPower);
        }
    }
    return Reduced(Sum(hash, Product(Segment(start, rest), scale)));
}

}  // namespace fenmap

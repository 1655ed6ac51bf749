#include "core/BpsPatch.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace fenmap {

namespace {

constexpr uint8_t kHeader[] = {'B', 'P', 'S', '1'};
constexpr size_t kFooterSize = 12;
// Equal bytes at the same position worth a source read of their own, and
// repeats of the previous byte worth a target copy.
constexpr size_t kShortestSourceRead = 4;
constexpr size_t kShortestRepeat = 4;
// The room made for the image before the first action (1 MiB, or the size
// the patch gives when smaller): what a damaged header can cost up front.
constexpr uint64_t kFirstRoom = uint64_t{1} << 20;

std::string Checksum(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void PutAction(std::vector<uint8_t>& out, uint32_t action, uint64_t length) {
    // The low two bits hold the action and the rest the length less one, so length must be at
    // least 1. Action 1 with length 5 gives 4 << 2 | 1 = 17.
    BpsPatch::PutNumber(out, (length - 1) << 2 | action);
}

// What reading one number gave.
enum class Number { kRead, kCutShort, kTooLarge, kTooLong };

// The most bytes a 64-bit number takes.
constexpr int kLongestNumber = 10;

// Reads a number at at (which moves past it), before end. A number whose
// value passes 2^64 - 1 is too large; one whose tenth byte is not the last is
// too long (an eleventh byte would add 2^70).
Number GetNumber(const std::vector<uint8_t>& bytes, size_t end, size_t& at, uint64_t& value) {
    value = 0;
    uint64_t shift = 1;
    for (int n = 0; n < kLongestNumber; ++n) {
        if (at >= end) {
            return Number::kCutShort;
        }
        const uint8_t x = bytes[at++];
        uint64_t part = 0;
        if (__builtin_mul_overflow(uint64_t{x & 0x7Fu}, shift, &part) ||
            __builtin_add_overflow(value, part, &value)) {
            return Number::kTooLarge;
        }
        if ((x & 0x80) != 0) {
            return Number::kRead;
        }
        if (n + 1 == kLongestNumber) {
            break;
        }
        shift <<= 7;
        if (__builtin_add_overflow(value, shift, &value)) {
            return Number::kTooLarge;
        }
    }
    return Number::kTooLong;
}

// Makes room in target for extra more bytes: twice the room it had, or more
// when that is not enough, but never more than the size the patch gives
// (which the actions are checked never to pass).
void MakeRoom(std::vector<uint8_t>& target, uint64_t extra, uint64_t targetSize) {
    const uint64_t needed = target.size() + extra;
    if (needed > target.capacity()) {
        const uint64_t doubled = uint64_t{target.capacity()} * 2;
        target.reserve(static_cast<size_t>(std::min(targetSize, std::max(needed, doubled))));
    }
}

// Adds length bytes from bytes at the end of target.
void Append(std::vector<uint8_t>& target, const uint8_t* bytes, uint64_t length,
            uint64_t targetSize) {
    MakeRoom(target, length, targetSize);
    target.insert(target.end(), bytes, bytes + length);
}

}  // namespace

uint32_t BpsPatch::Crc32(const std::vector<uint8_t>& bytes, size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t done = 0;
    while (done < length) {
        // zlib takes the length as a uInt, which may be narrower than size_t, so long data goes in
        // pieces of at most 1 GiB.
        const auto chunk = static_cast<uInt>(std::min<size_t>(length - done, 1u << 30));
        crc = crc32(crc, bytes.data() + done, chunk);
        done += chunk;
    }
    return static_cast<uint32_t>(crc);
}

void BpsPatch::PutNumber(std::vector<uint8_t>& out, uint64_t value) {
    while (true) {
        const uint8_t x = value & 0x7F;
        value >>= 7;
        if (value == 0) {
            // The top bit marks the last byte, not a continuation.
            out.push_back(0x80 | x);
            return;
        }
        out.push_back(x);
        // Makes the two-byte numbers start at 128, where the one-byte ones stop, so no value has
        // two encodings. For 128 the bytes are 0x00 0x80.
        --value;
    }
}

bool BpsPatch::IsBps(const std::vector<uint8_t>& patch) {
    return patch.size() >= sizeof kHeader &&
           std::equal(kHeader, kHeader + sizeof kHeader, patch.begin());
}

std::vector<uint8_t> BpsPatch::Make(const std::vector<uint8_t>& original,
                                    const std::vector<uint8_t>& modified) {
    std::vector<uint8_t> patch(kHeader, kHeader + sizeof kHeader);
    PutNumber(patch, original.size());
    PutNumber(patch, modified.size());
    // No metadata: its length is 0 and the actions follow directly.
    PutNumber(patch, 0);

    const size_t size = modified.size();
    // Bytes the same as the source at the same position.
    auto sameRun = [&](size_t i) {
        size_t j = i;
        while (j < size && j < original.size() && original[j] == modified[j]) {
            ++j;
        }
        return j - i;
    };
    // Bytes equal to the one before i.
    auto repeatRun = [&](size_t i) {
        size_t j = i;
        while (i > 0 && j < size && modified[j] == modified[i - 1]) {
            ++j;
        }
        return j - i;
    };
    size_t i = 0;
    // Bytes from literalStart up to i are not yet covered by an action. They must be flushed
    // before another action is written, since actions fill the target in order.
    size_t literalStart = 0;
    // Where the target copy's relative position stands.
    size_t targetRelative = 0;
    auto flushLiteral = [&](size_t end) {
        if (end > literalStart) {
            PutAction(patch, kTargetRead, end - literalStart);
            patch.insert(patch.end(), modified.begin() + static_cast<std::ptrdiff_t>(literalStart),
                         modified.begin() + static_cast<std::ptrdiff_t>(end));
        }
    };
    while (i < size) {
        const size_t same = sameRun(i);
        // A shorter match stays in the literal, as splitting it would cost extra commands. At the
        // very end of the image no literal has to resume after it, so any length will do.
        if (same >= kShortestSourceRead || (same > 0 && i + same == size)) {
            flushLiteral(i);
            PutAction(patch, kSourceRead, same);
            i += same;
            literalStart = i;
            continue;
        }
        const size_t repeat = repeatRun(i);
        if (repeat >= kShortestRepeat) {
            flushLiteral(i);
            // Copies from the byte before i onwards: each byte written is
            // the one the next reads, so the value repeats.
            PutAction(patch, kTargetCopy, repeat);
            // The distance is counted from where the previous target copy stopped, with the sign
            // in the lowest bit: a move of -3 is stored as 3 << 1 | 1 = 7.
            const int64_t move = static_cast<int64_t>(i - 1) - static_cast<int64_t>(targetRelative);
            PutNumber(patch,
                      static_cast<uint64_t>(move < 0 ? -move : move) << 1 | (move < 0 ? 1 : 0));
            // Apply's position stands here too after the copy, having moved on by the copied
            // length.
            targetRelative = i - 1 + repeat;
            i += repeat;
            literalStart = i;
            continue;
        }
        ++i;
    }
    flushLiteral(size);
    Put32(patch, Crc32(original));
    Put32(patch, Crc32(modified));
    // Computed before its own bytes are appended, so it covers everything ahead of it, the other
    // two checksums included.
    Put32(patch, Crc32(patch));
    return patch;
}

bool BpsPatch::Apply(const std::vector<uint8_t>& base, const std::vector<uint8_t>& patch,
                     std::vector<uint8_t>& out, std::string& error, uint64_t largestImage) {
    out.clear();
    error.clear();
    if (!IsBps(patch)) {
        error = "The file is not a BPS patch (it does not begin with \"BPS1\").";
        return false;
    }
    auto damaged = [&](const std::string& why) {
        error = "The BPS patch is damaged: " + why + ".";
        return false;
    };
    if (patch.size() < sizeof kHeader + 3 + kFooterSize) {
        return damaged("it is too short");
    }
    const size_t end = patch.size() - kFooterSize;
    const uint32_t sourceCrc = Get32(patch, end);
    const uint32_t targetCrc = Get32(patch, end + 4);
    const uint32_t patchCrc = Get32(patch, end + 8);
    const uint32_t patchActual = Crc32(patch, end + 8);
    if (patchActual != patchCrc) {
        return damaged("its checksum is " + Checksum(patchCrc) + ", its bytes give " +
                       Checksum(patchActual));
    }
    size_t at = sizeof kHeader;
    // Reads the next number, where names the part of the patch it is in.
    auto number = [&](const char* where, uint64_t& value) {
        switch (GetNumber(patch, end, at, value)) {
            case Number::kRead:
                return true;
            case Number::kCutShort:
                return damaged(std::string(where) + " is cut short");
            case Number::kTooLarge:
                return damaged(std::string(where) + " holds a number too large for 64 bits");
            case Number::kTooLong:
                return damaged(std::string(where) + " holds a number longer than " +
                               std::to_string(kLongestNumber) + " bytes");
        }
        return false;
    };
    uint64_t sourceSize = 0;
    uint64_t targetSize = 0;
    uint64_t metadataSize = 0;
    if (!number("its header", sourceSize) || !number("its header", targetSize) ||
        !number("its header", metadataSize)) {
        return false;
    }
    if (metadataSize > end - at) {
        return damaged("its metadata of " + std::to_string(metadataSize) +
                       " bytes runs past its end");
    }
    at += static_cast<size_t>(metadataSize);
    if (targetSize > largestImage) {
        error = "The BPS patch makes an image of " + std::to_string(targetSize) +
                " bytes, larger than the largest image the editor can load (" +
                std::to_string(largestImage) + " bytes).";
        return false;
    }
    const uint32_t baseCrc = Crc32(base);
    if (sourceSize != base.size() || sourceCrc != baseCrc) {
        error = "The patch is for another image: it was made against an image of " +
                std::to_string(sourceSize) + " bytes with CRC-32 " + Checksum(sourceCrc) +
                ", the base image has " + std::to_string(base.size()) + " bytes with CRC-32 " +
                Checksum(baseCrc) + ".";
        return false;
    }
    // The image grows as the actions write it, from a first bounded room.
    std::vector<uint8_t> target;
    target.reserve(static_cast<size_t>(std::min<uint64_t>(targetSize, kFirstRoom)));
    uint64_t sourceRelative = 0;
    uint64_t targetRelative = 0;
    // Moves a copy's position by the signed number that follows; false, with
    // beforeStart as the reason, when it would go before the start. Going
    // forward cannot overflow: the position is at most an image's size, the
    // move at most 2^63.
    auto move = [&](uint64_t& position, const char* beforeStart) {
        uint64_t data = 0;
        if (!number("an action", data)) {
            return false;
        }
        const uint64_t distance = data >> 1;
        if ((data & 1) == 0) {
            position += distance;
        } else if (distance <= position) {
            position -= distance;
        } else {
            return damaged(beforeStart);
        }
        return true;
    };
    while (at < end) {
        uint64_t command = 0;
        if (!number("an action", command)) {
            return false;
        }
        const uint64_t length = (command >> 2) + 1;
        const uint64_t written = target.size();
        if (length > targetSize - written) {
            return damaged("an action writes past the end of the image it makes (" +
                           std::to_string(targetSize) + " bytes)");
        }
        switch (command & 3) {
            case kSourceRead:
                if (written + length > base.size()) {
                    return damaged("a source read reaches past the end of the base image");
                }
                Append(target, base.data() + written, length, targetSize);
                break;
            case kTargetRead:
                if (length > end - at) {
                    return damaged("it ends inside the bytes of an action");
                }
                Append(target, patch.data() + at, length, targetSize);
                at += static_cast<size_t>(length);
                break;
            case kSourceCopy:
                if (!move(sourceRelative,
                          "a source copy moves before the start of the base image")) {
                    return false;
                }
                if (sourceRelative > base.size() || length > base.size() - sourceRelative) {
                    return damaged("a source copy reaches past the end of the base image");
                }
                Append(target, base.data() + sourceRelative, length, targetSize);
                sourceRelative += length;
                break;
            default: {
                if (!move(targetRelative,
                          "a target copy moves before the start of the image it makes")) {
                    return false;
                }
                if (targetRelative >= written) {
                    return damaged("a target copy reads past the bytes made so far");
                }
                MakeRoom(target, length, targetSize);
                target.resize(static_cast<size_t>(written + length));
                // Byte by byte: the copy may read what it has just written.
                uint8_t* bytes = target.data();
                for (uint64_t k = 0; k < length; ++k) {
                    bytes[written + k] = bytes[targetRelative + k];
                }
                targetRelative += length;
                break;
            }
        }
    }
    if (target.size() != targetSize) {
        return damaged("its actions make " + std::to_string(target.size()) + " of the " +
                       std::to_string(targetSize) + " bytes it gives as the image's size");
    }
    const uint32_t madeCrc = Crc32(target);
    if (madeCrc != targetCrc) {
        return damaged("the image it makes has CRC-32 " + Checksum(madeCrc) + ", not " +
                       Checksum(targetCrc));
    }
    out = std::move(target);
    return true;
}

}  // namespace fenmap

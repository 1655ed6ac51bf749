/*
 * Makes and applies BPS patches, which rebuild a modified image from an original one through a
 * list of actions. Make scans the modified image once and describes it by source reads, literal
 * bytes and target copies. Apply checks the patch's checksum, header and base image, then replays
 * the actions, source copies included, into a buffer of its own. Both sides keep a relative
 * position for target copies and must advance it alike, or later offsets would point to the wrong
 * bytes.
 */
#include "core/BpsPatch.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace fenmap {

namespace {

constexpr uint8_t kHeader[] = {'B', 'P', 'S', '1'};
// Three 32-bit checksums end the patch: source, target, and the patch itself.
constexpr size_t kFooterSize = 12;
// Equal bytes at the same position worth a source read of their own, and
// repeats of the previous byte worth a target copy.
constexpr size_t kShortestSourceRead = 4;
constexpr size_t kShortestRepeat = 4;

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

// Reads a number at at (which moves past it); false past end or when the
// number does not fit 64 bits.
bool GetNumber(const std::vector<uint8_t>& bytes, size_t end, size_t& at, uint64_t& value) {
    value = 0;
    uint64_t shift = 1;
    for (int n = 0; n < 10; ++n) {
        if (at >= end) {
            return false;
        }
        const uint8_t x = bytes[at++];
        value += (x & 0x7F) * shift;
        if ((x & 0x80) != 0) {
            return true;
        }
        shift <<= 7;
        // Adds back the one that PutNumber takes off for each further byte. The bytes 0x2C 0x81
        // give 44, then 44 + 128 = 172, then 172 + 1 * 128 = 300.
        value += shift;
    }
    return false;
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
                     std::vector<uint8_t>& out, std::string& error) {
    // Stays empty on every failure: the image is built in target and moved here only once its
    // checksum matches.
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
    // The least possible is 4 + 3 + 12 = 19 bytes, as each of the three header numbers takes at
    // least one byte.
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
    uint64_t sourceSize = 0;
    uint64_t targetSize = 0;
    uint64_t metadataSize = 0;
    // The numbers are read left to right, each moving at forward, so end - at is what remains
    // after the third one.
    if (!GetNumber(patch, end, at, sourceSize) || !GetNumber(patch, end, at, targetSize) ||
        !GetNumber(patch, end, at, metadataSize) || metadataSize > end - at) {
        return damaged("its header is cut short");
    }
    at += metadataSize;
    const uint32_t baseCrc = Crc32(base);
    if (sourceSize != base.size() || sourceCrc != baseCrc) {
        error = "The patch is for another image: it was made against an image of " +
                std::to_string(sourceSize) + " bytes with CRC-32 " + Checksum(sourceCrc) +
                ", the base image has " + std::to_string(base.size()) + " bytes with CRC-32 " +
                Checksum(baseCrc) + ".";
        return false;
    }
    // Checked before the allocation below, whose size comes from the patch.
    if (targetSize > (uint64_t{1} << 32)) {
        return damaged("the image it makes is larger than 4 GiB");
    }
    std::vector<uint8_t> target(static_cast<size_t>(targetSize));
    size_t written = 0;
    uint64_t sourceRelative = 0;
    uint64_t targetRelative = 0;
    auto move = [&](uint64_t& position, uint64_t limit) {
        uint64_t data = 0;
        if (!GetNumber(patch, end, at, data)) {
            return false;
        }
        // The lowest bit is the sign. The position has to stay between 0 and limit, and the tests
        // compare distances so that a huge one cannot wrap: at position 90 with limit 100, at most
        // 10 forward is accepted.
        const uint64_t distance = data >> 1;
        if ((data & 1) != 0) {
            if (distance > position) {
                return false;
            }
            position -= distance;
        } else {
            if (distance > limit - std::min(limit, position)) {
                return false;
            }
            position += distance;
        }
        return true;
    };
    while (at < end) {
        uint64_t command = 0;
        if (!GetNumber(patch, end, at, command)) {
            return damaged("an action is cut short");
        }
        const uint64_t length = (command >> 2) + 1;
        // written never exceeds the target's size, so the subtraction cannot wrap.
        if (length > target.size() - written) {
            return damaged("an action writes past the end of the image it makes");
        }
        switch (command & 3) {
            case kSourceRead:
                // A source read takes its bytes from the same position in the base image, so it
                // carries no offset.
                if (written + length > base.size()) {
                    return damaged("a source read reaches past the end of the base image");
                }
                std::copy_n(base.begin() + static_cast<std::ptrdiff_t>(written), length,
                            target.begin() + static_cast<std::ptrdiff_t>(written));
                break;
            case kTargetRead:
                if (length > end - at) {
                    return damaged("its bytes end inside an action");
                }
                std::copy_n(patch.begin() + static_cast<std::ptrdiff_t>(at), length,
                            target.begin() + static_cast<std::ptrdiff_t>(written));
                at += length;
                break;
            case kSourceCopy:
                if (!move(sourceRelative, base.size()) || sourceRelative + length > base.size()) {
                    return damaged("a source copy reaches outside the base image");
                }
                std::copy_n(base.begin() + static_cast<std::ptrdiff_t>(sourceRelative), length,
                            target.begin() + static_cast<std::ptrdiff_t>(written));
                sourceRelative += length;
                break;
            default:
                // Only the start must lie in what is already written; the length may run beyond
                // it. With one byte written, a copy from 0 of length 4 repeats that byte four
                // times.
                if (!move(targetRelative, written) || targetRelative >= written) {
                    return damaged("a target copy reaches outside what is written");
                }
                // Byte by byte: the copy may read what it has just written.
                for (uint64_t k = 0; k < length; ++k) {
                    target[written + k] = target[targetRelative + k];
                }
                targetRelative += length;
                break;
        }
        written += length;
    }
    // Without this, a patch with too few actions would leave zero bytes at the end of the image.
    if (written != target.size()) {
        return damaged("its actions make " + std::to_string(written) + " of the " +
                       std::to_string(target.size()) + " bytes");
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

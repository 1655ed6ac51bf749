/*
 * Stateless helpers for whole-file access and for the texts the editor shows. The file functions
 * pass straight on to WholeFile and drop the reason text. The rest build a new string or number
 * from their arguments alone, so they can be called in any order.
 */
#include "core/CommonTools.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/WholeFile.h"

namespace fenmap::CommonTools {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::string reason;
    return WholeFile::Read(path, reason);
}

bool WriteWholeFile(const std::string& path, const uint8_t* block, uint64_t size) {
    std::string reason;
    return WholeFile::Write(path, block, size, reason);
}

std::string Shortened(std::string_view text, size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    // The cut falls before a character, not inside one of several UTF-8
    // bytes.
    size_t cut = limit;
    // The text is longer than limit here, so text[cut] exists. Bytes of the form 10xxxxxx continue
    // a character: "abcé" has 5 bytes, and with limit 4 the cut moves from 4 to 3, giving
    // "abc...".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

std::string ToHexText(int32_t value) {
    std::ostringstream stream;
    stream << std::hex << static_cast<uint32_t>(value);
    return stream.str();
}

std::string ToDecimalText(int32_t value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// Example: "1-2" reads 2, negates it to -2 at the minus, then adds 1 << 8 because the minus took a
// position, giving 254.
uint32_t ParseHex(std::string_view text) {
    // The value is built modulo 2^32, where 16^position is 0 from the ninth
    // position on; the position therefore stops counting at 8.
    constexpr uint32_t kPositions = 8;
    uint32_t value = 0;
    uint32_t position = 0;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        char c = *it;
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else if (c == '-') {
            value = 0u - value;
            position = std::min(position + 1, kPositions);
            continue;
        } else {
            continue;
        }
        // Shifting a 32-bit value by 32 or more is undefined in C++, so digits from the ninth
        // position on must not reach the shift.
        if (position < kPositions) {
            value += digit << (4 * position);
        }
        position = std::min(position + 1, kPositions);
    }
    return value;
}

std::string RoomIdText(uint32_t id) {
    // The longest result, "0xffffffff (4294967295)", has 23 characters and fits with its
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "0x%02x (%u)", id, id);
    return text;
}

std::string JoinStrings(std::initializer_list<std::string_view> pieces) {
    std::string joined;
    for (std::string_view piece : pieces) {
        joined += piece;
    }
    return joined;
}

}  // namespace fenmap::CommonTools

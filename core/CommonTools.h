#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenmap::CommonTools {

// Whole files (WholeFile::Read and WholeFile::Write, without the reason).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const uint8_t* block, uint64_t size);

// The longest text taken from a file (a name, a value, a path) that a message
// box, a caption or a list line shows whole.
inline constexpr size_t kShownTextLimit = 300;
// text, or its first limit bytes (cut before a character) and "...", so that
// no file can make a window the display server refuses.
std::string Shortened(std::string_view text, size_t limit = kShownTextLimit);

// Number texts. ToHexText gives lower-case digits without prefix; negative
// values show as their 32-bit two's complement.
std::string ToHexText(int32_t value);
std::string ToDecimalText(int32_t value);
// Reads hexadecimal digits from the last character to the first; '-' negates
// what was read so far and takes a digit position; other characters are
// skipped. Arithmetic is modulo 2^32, so more than eight positions wrap.
uint32_t ParseHex(std::string_view text);

// A Room id as the editor shows it (hexadecimal), marked and with the decimal
// beside, for texts that leave the editor: "0x69 (105)".
std::string RoomIdText(uint32_t id);

std::string JoinStrings(std::initializer_list<std::string_view> pieces);
template <typename... More>
std::string JoinStrings(std::string_view first, More&&... more) {
    return JoinStrings({first, std::string_view(more)...});
}

}  // namespace fenmap::CommonTools

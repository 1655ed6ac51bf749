#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenmap::CommonTools {

// Whole files. ReadWholeFile fails (no value) for a file that cannot be opened
// or read, is empty, or is larger than RomImage::kMaxSize.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);
// Writes size bytes to path through a temporary file in the same folder that
// replaces path only when it has been written completely (a link at path is
// followed; the replaced file's permissions are kept). Returns false, leaving
// any existing file untouched, when anything fails. After a successful write
// the temporary files that killed saves of the same target left behind are
// removed.
bool WriteWholeFile(const std::string& path, const uint8_t* block, uint32_t size);

// Number texts. ToHexText gives lower-case digits without prefix; negative
// values show as their 32-bit two's complement.
std::string ToHexText(int32_t value);
std::string ToDecimalText(int32_t value);
// Reads hexadecimal digits from the last character to the first; '-' negates
// what was read so far and takes a digit position; other characters are
// skipped. Arithmetic is modulo 2^32, so more than eight positions wrap.
uint32_t ParseHex(std::string_view text);

std::string JoinStrings(std::initializer_list<std::string_view> pieces);
template <typename... More>
std::string JoinStrings(std::string_view first, More&&... more) {
    return JoinStrings({first, std::string_view(more)...});
}

}  // namespace fenmap::CommonTools

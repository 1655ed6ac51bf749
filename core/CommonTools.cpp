#include "core/CommonTools.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/RomImage.h"

namespace fenmap::CommonTools {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    std::streamoff size = file.tellg();
    if (size <= 0 || size > static_cast<std::streamoff>(RomImage::kMaxSize)) {
        return std::nullopt;
    }
    file.seekg(0, std::ios::beg);
    if (!file) {
        return std::nullopt;
    }
    std::vector<uint8_t> block(static_cast<size_t>(size));
    file.read(reinterpret_cast<char*>(block.data()), size);
    if (file.gcount() != size) {
        return std::nullopt;
    }
    return block;
}

bool WriteWholeFile(const std::string& path, const uint8_t* block, uint32_t size) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target(path);
    if (target.empty() || fs::is_directory(target, error)) {
        return false;
    }
    fs::path temporary = target;
    temporary += ".fenmap-save-" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            return false;
        }
        file.write(reinterpret_cast<const char*>(block), size);
        file.flush();
        if (!file) {
            file.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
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

uint32_t ParseHex(std::string_view text) {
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
            ++position;
            continue;
        } else {
            continue;
        }
        // 16^position modulo 2^32 is 0 from the ninth position on.
        if (position < 8) {
            value += digit << (4 * position);
        }
        ++position;
    }
    return value;
}

std::string JoinStrings(std::initializer_list<std::string_view> pieces) {
    std::string joined;
    for (std::string_view piece : pieces) {
        joined += piece;
    }
    return joined;
}

}  // namespace fenmap::CommonTools

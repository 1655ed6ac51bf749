#include "core/RomImage.h"

#include "core/CommonTools.h"

namespace fenmap {

uint8_t RomImage::ReadRomByte(uint32_t offset) const {
    if (offset >= Size()) {
        return 0x55;
    }
    return bytes[offset];
}

uint16_t RomImage::ReadRomWord(uint32_t offset) const {
    if (offset >= Size() || offset + 1 >= Size()) {
        return 0x5555;
    }
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void RomImage::WriteRomByte(uint32_t offset, uint32_t value) {
    if (offset >= Size()) {
        return;
    }
    bytes[offset] = static_cast<uint8_t>(value);
}

void RomImage::WriteRomWord(uint32_t offset, uint32_t value) {
    if (offset >= Size() || offset + 1 >= Size()) {
        return;
    }
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool RomImage::Load(const std::string& fromPath) {
    bytes.clear();
    bytes.shrink_to_fit();
    path = fromPath;
    auto block = CommonTools::ReadWholeFile(fromPath);
    if (!block) {
        savedBytes_.clear();
        return false;
    }
    bytes = std::move(*block);
    MarkSaved();
    return true;
}

bool RomImage::Save(const std::string& toPath) {
    if (!CommonTools::WriteWholeFile(toPath, bytes.data(), Size())) {
        return false;
    }
    MarkSaved();
    return true;
}

}  // namespace fenmap

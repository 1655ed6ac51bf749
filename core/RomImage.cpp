#include "core/RomImage.h"

#include <algorithm>

#include "core/WholeFile.h"

namespace fenmap {

void RomImage::ReadRomBytes(uint32_t offset, uint32_t count, uint8_t* out) const {
    // Subtracting from the size avoids overflow in offset + count. With 16 bytes, offset 14 and
    // count 4, two are copied and two become 0x55.
    const uint32_t inside = offset >= Size() ? 0 : std::min(count, Size() - offset);
    std::copy_n(bytes.begin() + offset, inside, out);
    for (uint32_t k = inside; k < count; ++k) {
        out[k] = ReadRomByte(offset + k);
    }
}

void RomImage::WriteRomByte(uint32_t offset, uint32_t value) {
    if (offset >= Size()) {
        return;
    }
    journal.Note(offset, bytes[offset]);
    bytes[offset] = static_cast<uint8_t>(value);
}

void RomImage::WriteRomWord(uint32_t offset, uint32_t value) {
    // A word straddling the end is dropped whole, never half written.
    if (offset >= Size() || offset + 1 >= Size()) {
        return;
    }
    journal.Note(offset, bytes[offset]);
    journal.Note(offset + 1, bytes[offset + 1]);
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool RomImage::Load(const std::string& fromPath) {
    // The old bytes go before the new ones are read: an image may be large.
    journal.Clear();
    bytes.clear();
    bytes.shrink_to_fit();
    return Take(fromPath, WholeFile::Read(fromPath, failure));
}

bool RomImage::Reload(const std::string& fromPath, const std::string& stepName) {
    std::optional<std::vector<uint8_t>> block = WholeFile::Read(fromPath, failure);
    if (!block || block->size() != bytes.size()) {
        journal.Clear();
        return Take(fromPath, std::move(block));
    }
    path = fromPath;
    BeginEdit(stepName);
    for (uint32_t offset = 0; offset < Size(); ++offset) {
        if (bytes[offset] != (*block)[offset]) {
            journal.Note(offset, bytes[offset]);
            bytes[offset] = (*block)[offset];
        }
    }
    // The step stays open: what the same action writes next (a question the
    // page asks when it shows the Room again) belongs to it.
    MarkSaved();
    return true;
}

bool RomImage::Take(const std::string& fromPath, std::optional<std::vector<uint8_t>> block) {
    // fromPath may be this image's own path (Revert).
    path = fromPath;
    if (!block) {
        bytes.clear();
        bytes.shrink_to_fit();
        savedBytes_.clear();
        savedBytes_.shrink_to_fit();
        return false;
    }
    bytes = std::move(*block);
    MarkSaved();
    return true;
}

bool RomImage::Save(const std::string& toPath) {
    if (bytes.empty()) {
        failure = "there is no image to write";
        return false;
    }
    if (!WholeFile::Write(toPath, bytes.data(), Size(), failure)) {
        return false;
    }
    MarkSaved();
    return true;
}

}  // namespace fenmap

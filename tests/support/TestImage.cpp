/*
 * Makes blank images in memory, turns CPU addresses into file offsets, and creates temporary
 * folders and files for tests.
 */
#include "support/TestImage.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace fenmap::test {

RomImage MakeImage(uint32_t banks, uint8_t fill) {
    RomImage image;
    image.bytes.assign(16 + banks * 0x4000u, fill);
    // Byte 4 of the header holds the number of 16 KB banks. Bytes 6 to 15 keep the fill value.
    const uint8_t header[] = {'N', 'E', 'S', 0x1A, static_cast<uint8_t>(banks), 0};
    for (size_t i = 0; i < sizeof header && i < image.bytes.size(); ++i) {
        image.bytes[i] = header[i];
    }
    image.MarkSaved();
    return image;
}

// For bank 1 and address 0xC010, bit 14 is set, so the result is 2 * 0x4000 + 0x10 + 16 = 0x8020.
uint32_t FileOffset(uint32_t bank, uint16_t cpuAddress) {
    return (bank + ((cpuAddress >> 14) & 1)) * 0x4000u + (cpuAddress & 0x3FFFu) + 16;
}

void Poke(RomImage& image, uint32_t offset, std::initializer_list<uint8_t> values) {
    for (uint8_t value : values) {
        image.WriteRomByte(offset++, value);
    }
}

std::string MakeTempDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir =
        fs::temp_directory_path() / ("fenmap-test-" + std::to_string(::getpid()) + "-" + name);
    // The process id keeps test programs running side by side apart. Asking for the same name
    // twice in one process empties the earlier folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

void WriteFile(const std::string& path, const std::string& contents) {
    namespace fs = std::filesystem;
    fs::path file(path);
    // A bare file name has an empty parent path, so there is no folder to create.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

}  // namespace fenmap::test

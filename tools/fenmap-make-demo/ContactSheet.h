#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/RomImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"

namespace fenmap::demo {

// A picture of every Room of a game image, and of its overworld, drawn
// straight from the image bytes through the data formats (screens, Tile32
// sets, tile allocation, palettes, VRAM load lists and sprite frames), so
// that a person can look at what the image holds.
class ContactSheet {
  public:
    ContactSheet(const RomImage& image, const DemoDefinition& definition,
                 const std::array<uint32_t, 64>& nesPalette, std::vector<std::string> roomNames);

    // The whole Room at full size (columns x 256 by rows x 240, at least one
    // screen each way; a Room without layout shows its first screen), with
    // its placed units drawn in their first frame when withUnits is set.
    std::vector<uint32_t> DrawRoom(int room, int& width, int& height, bool withUnits = true) const;
    // The overworld (208 x 144).
    std::vector<uint32_t> DrawWorld(int& width, int& height) const;
    // Every Room as a labelled thumbnail, then the overworld, as one 24-bit
    // bitmap file.
    std::vector<uint8_t> SheetBmp() const;

  private:
    struct Surface {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        void Set(int x, int y, uint32_t c) {
            if (x >= 0 && y >= 0 && x < width && y < height) {
                pixels[static_cast<size_t>(y * width + x)] = c;
            }
        }
    };

    uint8_t Byte(uint32_t offset) const { return image_.ReadRomByte(offset); }
    uint16_t Word(uint32_t offset) const { return image_.ReadRomWord(offset); }
    static uint32_t Resolve(const uint8_t banks[2], uint16_t cpu);
    uint32_t EntryOffset(const DemoDefinition::Handler& h, int entry) const;
    uint16_t Pointer(const DemoDefinition::Handler& h, int entry) const;
    // Copies the tiles of VRAM load list entry into patterns.
    void LoadVramList(int entry, std::vector<uint8_t>& patterns) const;
    void BuildPatterns(int room, std::vector<uint8_t>& patterns) const;
    void DrawTile(Surface& s, const std::vector<uint8_t>& patterns, uint32_t at, int x, int y,
                  const uint32_t colours[4], bool sprite, bool flipX, bool flipY) const;
    void DrawFrame(Surface& s, const std::vector<uint8_t>& patterns, uint16_t list, int x, int y,
                   uint32_t palette) const;

    const RomImage& image_;
    const DemoDefinition& definition_;
    std::array<uint32_t, 64> nes_;
    std::vector<std::string> names_;
};

}  // namespace fenmap::demo

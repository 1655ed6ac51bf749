#pragma once

#include <cstdint>
#include <vector>

namespace fenmap::demo {

// A small picture of 2-bit colour indices (0 to 3) on which the tool draws its
// tile art, and from which it cuts NES pattern tiles.
class PixelCanvas {
  public:
    PixelCanvas(int width, int height, uint8_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }

    uint8_t Get(int x, int y) const;
    // Drawing outside the canvas is dropped.
    void Set(int x, int y, uint8_t colour);
    void Fill(uint8_t colour);
    void Rect(int x, int y, int w, int h, uint8_t colour);
    void Frame(int x, int y, int w, int h, uint8_t colour);
    void HLine(int x, int y, int w, uint8_t colour) { Rect(x, y, w, 1, colour); }
    void VLine(int x, int y, int h, uint8_t colour) { Rect(x, y, 1, h, colour); }
    void Line(int x0, int y0, int x1, int y1, uint8_t colour);
    void Disc(int cx, int cy, int r, uint8_t colour);
    // Sprinkles colour over the pixels whose colour is onto, about one in
    // every `every` of them, chosen by a fixed hash of (x, y, seed).
    void Speckle(uint8_t onto, uint8_t colour, int every, uint32_t seed);
    // Replaces one colour by another everywhere.
    void Replace(uint8_t from, uint8_t to);
    // Mirror images in place.
    void FlipHorizontal();
    void FlipVertical();
    // Copies another canvas onto this one at (x, y); colour 0 of the source
    // is skipped when transparent is set.
    void Blit(const PixelCanvas& source, int x, int y, bool transparent);

    // One 8 x 8 pattern tile (16 bytes: plane 0 rows, then plane 1 rows) cut
    // at (x, y).
    std::vector<uint8_t> Tile(int x, int y) const;
    // The four tiles of the 16 x 16 picture at (x, y) in column order:
    // top-left, bottom-left, top-right, bottom-right (64 bytes).
    std::vector<uint8_t> Group(int x, int y) const;

  private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

// A fixed integer hash used for all the tool's pseudo-random choices, so that
// the demo comes out the same on every run and every platform.
uint32_t DemoHash(uint32_t a, uint32_t b = 0, uint32_t c = 0);

}  // namespace fenmap::demo

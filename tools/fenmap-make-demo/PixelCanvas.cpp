/*
 * Rasterises simple shapes into one array of colour indices, stored row by row, and packs parts of
 * it as NES pattern tiles. Shapes, speckles and blits end in Set, which drops points outside the
 * canvas and keeps two bits, so callers may draw past the edges. Replace and the flips work on the
 * array directly. Tile and Group read through Get, so a cut reaching past the edge is filled with
 * colour 0.
 */
#include "tools/fenmap-make-demo/PixelCanvas.h"

#include <cstdlib>

namespace fenmap::demo {

// Unsigned arithmetic wraps at 32 bits by definition, which keeps the result equal on all
// platforms. Changing a constant or a shift changes the choices made from it throughout the demo.
uint32_t DemoHash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = 0x9E3779B9u ^ a;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h ^= b + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= c + 0x165667B1u + (h << 6) + (h >> 2);
    h = (h ^ (h >> 16)) * 0x27D4EB2Fu;
    return h ^ (h >> 15);
}

PixelCanvas::PixelCanvas(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

uint8_t PixelCanvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<size_t>(y * width_ + x)];
}

void PixelCanvas::Set(int x, int y, uint8_t colour) {
    // x needs its own test: an x equal to the width would otherwise land in the next row.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<size_t>(y * width_ + x)] = colour & 3;
}

void PixelCanvas::Fill(uint8_t colour) {
    Rect(0, 0, width_, height_, colour);
}

void PixelCanvas::Rect(int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            Set(i, j, colour);
        }
    }
}

// Width and height include the border, so a frame at 1 with width 28 has its right side at 28.
void PixelCanvas::Frame(int x, int y, int w, int h, uint8_t colour) {
    HLine(x, y, w, colour);
    HLine(x, y + h - 1, w, colour);
    VLine(x, y, h, colour);
    VLine(x + w - 1, y, h, colour);
}

// Bresenham's line for any direction, both ends included. From (15,14) to (11,18) the error starts
// at 0 and both tests pass in each round, giving a pure diagonal.
void PixelCanvas::Line(int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PixelCanvas::Disc(int cx, int cy, int r, uint8_t colour) {
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
            // The extra r / 2 rounds the outline: with r 3 the limit is 10, so (3,1) is included
            // and the sides do not end in a single pixel.
            if (x * x + y * y <= r * r + r / 2) {
                Set(cx + x, cy + y, colour);
            }
        }
    }
}

// The choice depends only on position and seed, so repeating a call picks the same places. every
// is a divisor and must not be 0.
void PixelCanvas::Speckle(uint8_t onto, uint8_t colour, int every, uint32_t seed) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (Get(x, y) == onto &&
                DemoHash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) %
                        static_cast<uint32_t>(every) ==
                    0) {
                Set(x, y, colour);
            }
        }
    }
}

void PixelCanvas::Replace(uint8_t from, uint8_t to) {
    for (uint8_t& p : pixels_) {
        if (p == from) {
            p = to;
        }
    }
}

void PixelCanvas::FlipHorizontal() {
    for (int y = 0; y < height_; ++y) {
        // Only half the width is walked, since a full pass would swap everything back. An odd
        // middle column stays.
        for (int x = 0; x < width_ / 2; ++x) {
            std::swap(pixels_[static_cast<size_t>(y * width_ + x)],
                      pixels_[static_cast<size_t>(y * width_ + width_ - 1 - x)]);
        }
    }
}

void PixelCanvas::FlipVertical() {
    for (int y = 0; y < height_ / 2; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::swap(pixels_[static_cast<size_t>(y * width_ + x)],
                      pixels_[static_cast<size_t>((height_ - 1 - y) * width_ + x)]);
        }
    }
}

void PixelCanvas::Blit(const PixelCanvas& source, int x, int y, bool transparent) {
    for (int j = 0; j < source.Height(); ++j) {
        for (int i = 0; i < source.Width(); ++i) {
            const uint8_t c = source.Get(i, j);
            if (!transparent || c != 0) {
                Set(x + i, y + j, c);
            }
        }
    }
}

std::vector<uint8_t> PixelCanvas::Tile(int x, int y) const {
    std::vector<uint8_t> tile(16, 0);
    for (int r = 0; r < 8; ++r) {
        uint8_t plane0 = 0, plane1 = 0;
        for (int c = 0; c < 8; ++c) {
            const uint8_t v = Get(x + c, y + r);
            // The leftmost pixel goes to bit 7. Colour 2 there sets 0x80 in byte 8 + r and leaves
            // byte r alone.
            plane0 |= static_cast<uint8_t>((v & 1) << (7 - c));
            plane1 |= static_cast<uint8_t>(((v >> 1) & 1) << (7 - c));
        }
        tile[r] = plane0;
        tile[8 + r] = plane1;
    }
    return tile;
}

std::vector<uint8_t> PixelCanvas::Group(int x, int y) const {
    std::vector<uint8_t> group;
    for (int k = 0; k < 4; ++k) {
        const std::vector<uint8_t> t = Tile(x + (k / 2) * 8, y + (k % 2) * 8);
        group.insert(group.end(), t.begin(), t.end());
    }
    return group;
}

}  // namespace fenmap::demo

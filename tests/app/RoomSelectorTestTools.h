#pragma once

// What the Room Selector's tests share: the colours and rows they look at and
// the helpers that read the pictures the dialog shows (header only: the test
// programs take only *Test.cpp files).

#include "app/RoomSelectorDialog.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"
#include "rooms/RoomPictureCaches.h"
#include "rooms/ScreenRenderer.h"
#include "support/GameFolder.h"
#include "support/ScriptedDialogsCheck.h"
#include "support/TinyGame.h"
#include "support/qt/PlainLabel.h"

namespace fenmap::test {

// Not a colour of the grey palette of TinyGame (red, green and blue differ).
constexpr uint32_t kBackground = 0x123456;
constexpr int kSize = RoomSelectorDialog::kThumbnailSize;
// Rows the Room name (with its halo) may touch: the box starts at y 3, the
// halo moves it up to 1 row up and 2 rows down, and it is 15 rows high.
constexpr int kNameTop = 2;
constexpr int kNameBottom = 20;

inline uint16_t ScreenAt(uint32_t i) {
    return static_cast<uint16_t>(TinyGame::kMapAllocData + 64 * i);
}

// One map cell of a thumbnail: where it lies and the Map Allocation list
// position whose screen it shows.
struct Cell {
    int x;
    int y;
    int width;
    int height;
    uint32_t listIndex;
};

// What the core draws for Room room with these cells: the background, and in
// each cell its screen drawn at full size and scaled to the cell.
inline std::vector<uint32_t> ExpectedThumbnail(GameData& game, uint32_t room,
                                               const std::vector<Cell>& cells) {
    std::vector<uint32_t> expected(kSize * kSize, kBackground);
    game.currentRoom = static_cast<uint8_t>(room);
    game.SelectRoom();
    std::vector<uint32_t> screenPixels(256 * 240);
    PixelSurface screen{256, 240, screenPixels.data()};
    for (const Cell& cell : cells) {
        const uint16_t address = game.module.pahMapAlloc.DataWord(game.image, 2 * cell.listIndex);
        ScreenRenderer::DrawScreen(game, screen, 0, 0, address);
        std::vector<uint32_t> scaled(static_cast<size_t>(cell.width) * cell.height);
        Resampler::ResizeImage(cell.width, cell.height, scaled.data(), 256, 240,
                               screenPixels.data());
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                expected[(cell.y + y) * kSize + cell.x + x] = scaled[y * cell.width + x];
            }
        }
    }
    return expected;
}

inline QImage Picture(const QLabel* label) {
    return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

inline uint32_t PixelAt(const QImage& picture, int x, int y) {
    return picture.pixel(x, y) & 0xFFFFFFu;
}

// Pixels of the slot's picture that differ from expected; the rows of the
// name are left out unless withName is set.
inline int Mismatches(const QLabel* label, const std::vector<uint32_t>& expected,
                      bool withName = false) {
    const QImage picture = Picture(label);
    if (picture.width() != kSize || picture.height() != kSize) {
        return kSize * kSize;
    }
    int count = 0;
    for (int y = 0; y < kSize; ++y) {
        if (!withName && y >= kNameTop && y < kNameBottom) {
            continue;
        }
        for (int x = 0; x < kSize; ++x) {
            count += PixelAt(picture, x, y) != expected[y * kSize + x];
        }
    }
    return count;
}

inline int CountPixels(const QImage& picture, uint32_t pixel, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += PixelAt(picture, x, y) == pixel;
        }
    }
    return count;
}

// The centre of slot slot, in the dialog's coordinates.
inline QPoint SlotCentre(int slot) {
    return QPoint(10 + 250 * (slot % 4) + 115, 20 + 250 * (slot / 4) + 115);
}

// Rooms of one screen each (layout width and height 0, so one cell of 230 x
// 230), told apart by the shared background colour of their palette records:
// Room n is grey level 4 (n + 1).

}  // namespace fenmap::test

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "model/GameData.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/RoomMapView.h"
#include "rooms/ScreenRenderer.h"
#include "rooms/Tile32Conversion.h"

namespace fenmap {
namespace {

// A game built in memory: a Room of 16 x 8 screens (Room 0) and two Rooms that
// share its Tile32 set with lists of 16 x 8 screens of their own, 384 distinct
// screens in all, drawing on a set of 146 distinct blocks.
//
//   bank 0: pointer tables          bank 1 (data banks 1, 2): lists, layout, palette
//   bank 2 (data banks 2, 3): the Tile32 set
//   banks 3, 4: the screens (phMapScreenData), from 0x8000
constexpr uint32_t kBanks = 8;
constexpr uint32_t kRooms = 3;
constexpr uint32_t kColumns = 16;
constexpr uint32_t kRows = 8;
constexpr uint32_t kScreensPerRoom = kColumns * kRows;

uint32_t FileOffset(uint32_t bank, uint16_t address) {
    return (bank + ((address >> 14) & 1)) * 0x4000u + (address & 0x3FFFu) + 16;
}

void SetUpHandler(PointerArrayHandler& handler, uint16_t tableStart, uint32_t stride,
                  uint8_t dataBank) {
    handler.tableBank = 0;
    handler.tableStart = tableStart;
    handler.stride = stride;
    handler.tableEdge = static_cast<uint16_t>(tableStart + kRooms * stride);
    handler.banks[0] = dataBank;
    handler.banks[1] = static_cast<uint8_t>(dataBank + 1);
    handler.dataEdge = 0xC000;
    handler.current = 0;
}

std::unique_ptr<GameData> MakeGame() {
    auto game = std::make_unique<GameData>();
    RomImage& image = game->image;
    image.bytes.assign(16 + kBanks * 0x4000u, 0);
    GameModule& m = game->module;
    m.rooms = kRooms;
    m.mapIndexes = 512;
    m.mapAllocDataStart = 0x8000;
    m.phMapScreenData.banks[0] = 3;
    m.phMapScreenData.banks[1] = 4;
    SetUpHandler(m.pahMapAlloc, 0x8000, 2, 1);
    SetUpHandler(m.pahMapLayout, 0x8100, 4, 1);
    SetUpHandler(m.pahPal, 0x8200, 2, 1);
    SetUpHandler(m.pahTile32, 0x8300, 2, 2);

    std::mt19937 random(12345);
    for (uint32_t i = 0; i < 64; ++i) {
        game->resources.colours.NesPalette[i] = random() & 0xFFFFFF;
    }
    for (uint8_t& byte : game->PatternMemory) {
        byte = static_cast<uint8_t>(random());
    }
    for (uint32_t r = 0; r < kRooms; ++r) {
        // Every Room its own list, all the same Tile32 set.
        const auto list = static_cast<uint16_t>(0x8000 + 0x200 * r);
        image.WriteRomWord(FileOffset(0, static_cast<uint16_t>(0x8000 + 2 * r)), list);
        for (uint32_t k = 0; k < kScreensPerRoom; ++k) {
            const auto screen = static_cast<uint16_t>(0x8000 + 64 * (kScreensPerRoom * r + k));
            image.WriteRomWord(FileOffset(1, static_cast<uint16_t>(list + 2 * k)), screen);
        }
        image.WriteRomWord(FileOffset(1, static_cast<uint16_t>(list + 2 * kScreensPerRoom)),
                           0xFFFF);
        image.WriteRomWord(FileOffset(0, static_cast<uint16_t>(0x8300 + 2 * r)), 0x8000);
    }
    // Room 0's layout: W' = 18, H = 8, every screen once.
    image.WriteRomWord(FileOffset(0, 0x8100), 0x9000);
    image.WriteRomByte(FileOffset(0, 0x8102), kColumns + 2);
    image.WriteRomByte(FileOffset(0, 0x8103), kRows);
    for (uint32_t row = 0; row < kRows; ++row) {
        for (uint32_t column = 0; column < kColumns; ++column) {
            image.WriteRomByte(
                FileOffset(1, static_cast<uint16_t>(0x9000 + row * (kColumns + 2) + column + 1)),
                row * kColumns + column);
        }
    }
    image.WriteRomWord(FileOffset(0, 0x8200), 0x9200);
    for (uint32_t k = 0; k < 32; ++k) {
        image.WriteRomByte(FileOffset(1, static_cast<uint16_t>(0x9200 + k)), random() & 0x3F);
    }
    // 146 blocks of random tiles, sub-palettes and physics, as the original
    // set of a Room: blocks 0-119 for block rows 0-6, and blocks 120-145 for
    // block row 7, whose bottom half repeats the top half.
    for (uint32_t i = 0; i < 146; ++i) {
        uint8_t bytes[7];
        for (uint8_t& byte : bytes) {
            byte = static_cast<uint8_t>(random());
        }
        if (i >= 120) {
            bytes[1] = bytes[0];
            bytes[3] = bytes[2];
            bytes[4] = static_cast<uint8_t>((bytes[4] & 0x0F) | (bytes[4] & 0x0F) << 4);
            bytes[5] = static_cast<uint8_t>((bytes[5] & 0xF0) | bytes[5] >> 4);
            bytes[6] = static_cast<uint8_t>((bytes[6] & 0xF0) | bytes[6] >> 4);
        }
        for (uint32_t b = 0; b < 7; ++b) {
            image.WriteRomByte(FileOffset(2, static_cast<uint16_t>(0x8000 + 7 * i + b)), bytes[b]);
        }
    }
    for (uint32_t s = 0; s < kRooms * kScreensPerRoom; ++s) {
        const uint32_t offset =
            m.phMapScreenData.ToFileOffset(static_cast<uint16_t>(0x8000 + 64 * s));
        for (uint32_t b = 0; b < 64; ++b) {
            image.WriteRomByte(offset + b, b < 56 ? random() % 120 : 120 + random() % 26);
        }
    }
    game->currentRoom = 0;
    return game;
}

void BM_BuildRoomMapView(benchmark::State& state) {
    const auto game = MakeGame();
    RoomMapView view;
    FirstSeenTable table;
    for (auto _ : state) {
        RoomMapConverter::BuildRoomMapView(*game, view, &table);
        benchmark::DoNotOptimize(view.ScreenCount());
    }
}
BENCHMARK(BM_BuildRoomMapView)->Unit(benchmark::kMicrosecond);

// The conversion run after every painted tile: 16 x 8 screens and the 256
// screens of the two sharing Rooms.
void BM_ConvertRoomMapView(benchmark::State& state) {
    const auto game = MakeGame();
    RoomMapView view;
    RoomMapConverter::BuildRoomMapView(*game, view, nullptr);
    Tile32Conversion conversion;
    for (auto _ : state) {
        RoomMapConverter::ConvertRoomMapView(view, conversion);
        benchmark::DoNotOptimize(conversion.count);
    }
    state.counters["screens"] = view.ScreenCount() + view.ExtraCount();
    state.counters["blocks"] = conversion.count;
    state.counters["overflow"] = conversion.overflow;
}
BENCHMARK(BM_ConvertRoomMapView)->Unit(benchmark::kMicrosecond);

// The same Room painted with random tiles everywhere: the set overflows after
// a few screens and nearly every candidate is looked up without success.
void BM_ConvertRoomMapViewOverflowing(benchmark::State& state) {
    const auto game = MakeGame();
    RoomMapView view;
    RoomMapConverter::BuildRoomMapView(*game, view, nullptr);
    std::mt19937 random(99);
    for (uint32_t k = 0; k < view.ScreenCount(); ++k) {
        for (uint32_t i = 0; i < ExpandedScreen::kPlaneSize; ++i) {
            view.Screen(k).tiles[i] = static_cast<uint8_t>(random());
        }
    }
    Tile32Conversion conversion;
    for (auto _ : state) {
        RoomMapConverter::ConvertRoomMapView(view, conversion);
        benchmark::DoNotOptimize(conversion.count);
    }
    state.counters["blocks"] = conversion.count;
    state.counters["overflow"] = conversion.overflow;
}
BENCHMARK(BM_ConvertRoomMapViewOverflowing)->Unit(benchmark::kMicrosecond);

void BM_DrawScreen(benchmark::State& state) {
    const auto game = MakeGame();
    std::vector<uint32_t> pixels(256 * 240);
    PixelSurface surface{256, 240, pixels.data()};
    for (auto _ : state) {
        ScreenRenderer::DrawScreen(*game, surface, 0, 0, 0x8040);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fenmap

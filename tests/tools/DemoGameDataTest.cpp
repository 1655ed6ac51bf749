/*
 * Runs the core on the demo game and checks that its results agree with the manifest the generator
 * kept while laying the data out. Each test starts from a freshly loaded and parsed image, picks
 * Rooms through the fixture, and expands, converts or draws them with the core's own classes. The
 * conversion tests write into the image in memory and put the original bytes back after each Room,
 * so that Rooms are judged independently. Pictures are compared as hashes or pixel by pixel, which
 * catches changes in graphics and palette as well as in the map data.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/ByteBuffer.h"
#include "model/GameData.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/RoomMapView.h"
#include "rooms/ScreenRenderer.h"
#include "rooms/Tile32Conversion.h"
#include "support/ScriptedDialogsCheck.h"
#include "tools/DemoTestTools.h"
#include "tools/fenmap-make-demo/ContactSheet.h"
#include "tools/fenmap-make-demo/NtscPalette.h"

namespace fenmap::test {
namespace {

// The demo loaded with the core exactly as start-up does: the module from
// the demo folder, then the image, then Parse image.
class DemoGameDataTest : public ::testing::Test {
  protected:
    // The order matters: parsing uses the handlers from the module on the bytes of the image, so
    // both must be there first. A failed assertion here keeps GoogleTest from running the test's
    // body on a half-loaded game.
    void SetUp() override {
        ASSERT_TRUE(game.LoadModule(dialogs, {}, DemoDir()));
        ASSERT_TRUE(game.image.Load(DemoDir() + "/" + demo::DemoGame::kImageName));
        game.ParseImage();
    }

    // SelectRoom takes its Room from currentRoom, so that is set first. The cast means that Room
    // numbers have to stay below 256.
    void Select(uint32_t room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
    }

    // A hash of the pixels of every screen of a Room's list, drawn by the
    // core with the Room's own graphics and palette.
    std::vector<uint64_t> ScreenPixels(uint32_t room) {
        // The Room stays selected after the call. A caller that goes through other Rooms has to
        // select its own again before it goes on with it.
        Select(room);
        ByteBuffer buffer;
        // Four bytes for each pixel of a 256 x 240 screen, 245760 in all. The same buffer is drawn
        // over for each screen of the list.
        buffer.Allocate(256 * 240 * 4);
        PixelSurface surface{256, 240, reinterpret_cast<uint32_t*>(buffer.Data())};
        std::vector<uint64_t> hashes;
        for (uint32_t k = 0; k < game.ScreenCount(room); ++k) {
            // List entries are 16-bit addresses, so entry k starts at byte 2 * k.
            const uint16_t address = game.module.pahMapAlloc.DataWord(game.image, 2 * k, room);
            ScreenRenderer::DrawScreen(game, surface, 0, 0, address);
            // Each pixel is mixed in and then multiplied, which makes the result depend on the
            // order of the pixels and not only on their colours. The multiplication is unsigned,
            // so it may wrap freely.
            uint64_t h = 1469598103934665603ull;
            for (int i = 0; i < 256 * 240; ++i) {
                h = (h ^ surface.pixels[i]) * 1099511628211ull;
            }
            hashes.push_back(h);
        }
        return hashes;
    }

    CheckedDialogs dialogs;
    // GoogleTest builds a new fixture for each test, so changes to this image do not reach the
    // next test.
    GameData game;
    const demo::DemoManifest& manifest = Demo().Manifest();
};

TEST_F(DemoGameDataTest, FreeSpaceOfEveryDataAreaIsWhatTheToolLeft) {
    // Pairs each handler's free space, as parsing computed it, with the generator's figure. The
    // chopper movements and the trucks are not in this table; the layout tests work theirs out
    // from the bytes.
    const std::vector<std::pair<const PointerArrayHandler*, const demo::DataAreaManifest*>> areas =
        {
            {&game.module.pahMapAlloc, &manifest.mapAlloc},
            {&game.module.pahMapLayout, &manifest.mapLayout},
            {&game.module.pahTile32, &manifest.tile32},
            {&game.module.pahTileLoad, &manifest.tileLoad},
            {&game.module.pahPal, &manifest.palette},
            {&game.module.pahUnit, &manifest.unit},
            {&game.module.pahTileLoadType2, &manifest.vramLoad},
        };
    for (const auto& [handler, area] : areas) {
        EXPECT_EQ(handler->FreeSpace, area->freeSpace) << area->key;
        EXPECT_GT(handler->FreeSpace, 0) << area->key;
    }
    // Room for the records Data management allocates: a Tile32 set, a tile
    // allocation, a palette, a list.
    EXPECT_GE(game.module.pahTile32.FreeSpace, 1024);
    EXPECT_GE(game.module.pahTileLoad.FreeSpace, 96);
    EXPECT_GE(game.module.pahPal.FreeSpace, 32);
}

TEST_F(DemoGameDataTest, FirstUnusedScreenFindsTheScreenNoRoomLists) {
    ASSERT_GE(manifest.firstUnusedScreen, 0);
    // The core answers with an address while the manifest holds an index, so the index is
    // converted before the two are compared.
    const int32_t address = game.FirstUnusedScreen();
    EXPECT_EQ(address, game.ScreenAddressOf(static_cast<uint32_t>(manifest.firstUnusedScreen)));
    EXPECT_EQ(game.ScreenUsage.size(), game.module.mapIndexes);
    // Screens past the 8 bytes at 0xC800 are in use, each where the core
    // expects it.
    uint32_t afterHole = 0;
    // Without the hole, screen 264 would lie at 0x8600 + 264 * 64 = 0xC800. From there on
    // addresses are 8 bytes further, and the round trip from index to address and back shows that
    // both directions allow for it.
    for (uint32_t i = 264; i < game.module.mapIndexes; ++i) {
        afterHole += game.ScreenUsage[i] > 0 ? 1 : 0;
        EXPECT_EQ(game.ScreenIndexOf(game.ScreenAddressOf(i)), i);
    }
    EXPECT_GT(afterHole, 40u);
    for (uint32_t i = 0; i < game.module.mapIndexes; ++i) {
        EXPECT_EQ(game.ScreenUsage[i] > 0, manifest.screenUsed[i]) << "screen " << i;
    }
}

TEST_F(DemoGameDataTest, EveryRoomWithLayoutExpandsAndConvertsWithinTheLimit) {
    int withLayout = 0;
    for (uint32_t r = 0; r < game.module.rooms; ++r) {
        Select(r);
        RoomMapView view;
        RoomMapConverter::BuildRoomMapView(game, view, nullptr);
        // Bytes 2 and 3 of a Room's table entry are its stored width and height. A view is
        // expected exactly when neither is zero, so a stored width of 2 still counts.
        const bool hasLayout = game.module.pahMapLayout.TableByte(game.image, 2, r) != 0 &&
                               game.module.pahMapLayout.TableByte(game.image, 3, r) != 0;
        ASSERT_EQ(view.valid, hasLayout) << "Room " << r;
        if (!view.valid) {
            continue;
        }
        ++withLayout;
        Tile32Conversion conversion;
        RoomMapConverter::ConvertRoomMapView(view, conversion);
        ASSERT_TRUE(conversion.valid) << "Room " << r;
        EXPECT_EQ(conversion.overflow, 0u) << "Room " << r;
        EXPECT_EQ(conversion.count, static_cast<uint32_t>(manifest.tile32Blocks[r]))
            << "Room " << r;
    }
    EXPECT_GT(withLayout, 100);
    // The manifest must name a Room close to the limit, otherwise the overflow check above would
    // only have met easy cases. A set holds 146 blocks of 7 bytes in 1024, and this Room uses at
    // least 140.
    ASSERT_GE(manifest.nearLimitRoom, 0);
    EXPECT_GE(manifest.tile32Blocks[static_cast<size_t>(manifest.nearLimitRoom)], 140);
}

TEST_F(DemoGameDataTest, ConvertingAnUnchangedRoomKeepsEveryScreenAndItsOwnSetByteForByte) {
    // Which Rooms use each Tile32 set, and how their screens look now.
    std::map<uint16_t, std::vector<uint32_t>> bySet;
    std::vector<std::vector<uint64_t>> before(game.module.rooms);
    for (uint32_t r = 0; r < game.module.rooms; ++r) {
        // Rooms with the same pointer use the same Tile32 set, so the pointer serves as the key.
        // The pictures are taken in this first pass, before anything is written.
        bySet[game.module.pahTile32.Pointer(game.image, 0, r)].push_back(r);
        before[r] = ScreenPixels(r);
    }
    const std::vector<uint8_t> original = game.image.bytes;
    int own = 0, shared = 0;
    for (uint32_t r = 0; r < game.module.rooms; ++r) {
        Select(r);
        RoomMapView view;
        RoomMapConverter::BuildRoomMapView(game, view, nullptr);
        if (!view.valid) {
            continue;
        }
        Tile32Conversion conversion;
        RoomMapConverter::ConvertRoomMapView(view, conversion);
        RoomMapConverter::WriteTile32Conversion(game, conversion);
        const std::vector<uint32_t>& users = bySet[game.module.pahTile32.Pointer(game.image, 0, r)];
        // With a single user the rewritten set must be identical to the byte. With several, a Room
        // other than the first may number the blocks in another order, so for those only the
        // pictures of the sharing Rooms are compared.
        if (users.size() == 1) {
            ++own;
            EXPECT_TRUE(game.image.bytes == original) << "Room " << r << " changed the image";
        } else {
            ++shared;
        }
        for (uint32_t q : users) {
            EXPECT_EQ(ScreenPixels(q), before[q]) << "Room " << q << " after converting Room " << r;
        }
        // Undoes the conversion, so the next Room starts from the generated image and not from the
        // result of this one.
        game.image.bytes = original;
    }
    // These minimums keep the test from passing merely because one of the two cases hardly
    // occurred.
    EXPECT_GT(own, 10);
    EXPECT_GT(shared, 50);
}

TEST_F(DemoGameDataTest, TheFirstRoomOfASharedSetAlsoWritesBackTheSameBytes) {
    // The sets are laid out in the scanning order of the set's lowest Room.
    for (const std::vector<int>& group : manifest.tile32SharingGroups) {
        // The first Room of a group is its lowest, the one whose scanning order the blocks follow,
        // so converting it finds them in the order in which they are already stored.
        const std::vector<uint8_t> original = game.image.bytes;
        Select(static_cast<uint32_t>(group.front()));
        RoomMapView view;
        RoomMapConverter::BuildRoomMapView(game, view, nullptr);
        if (!view.valid) {
            continue;
        }
        ASSERT_FALSE(view.sharingRooms.empty()) << "Room " << group.front();
        Tile32Conversion conversion;
        RoomMapConverter::ConvertRoomMapView(view, conversion);
        RoomMapConverter::WriteTile32Conversion(game, conversion);
        EXPECT_TRUE(game.image.bytes == original) << "Room " << group.front();
        game.image.bytes = original;
    }
    EXPECT_GE(manifest.tile32SharingGroups.size(), 10u);
}

TEST_F(DemoGameDataTest, TheContactSheetDrawsRoomsAsTheCoreDraws) {
    const demo::ContactSheet sheet(game.image, Demo().Definition(), demo::NtscPalette::Compute(),
                                   Demo().RoomNames());
    ByteBuffer buffer;
    buffer.Allocate(256 * 240 * 4);
    PixelSurface surface{256, 240, reinterpret_cast<uint32_t*>(buffer.Data())};
    for (uint32_t r = 0; r < game.module.rooms; ++r) {
        int width = 0, height = 0;
        const std::vector<uint32_t> picture =
            sheet.DrawRoom(static_cast<int>(r), width, height, false);
        Select(r);
        const uint32_t storedWidth = game.module.pahMapLayout.TableByte(game.image, 2, r);
        if (storedWidth == 0) {
            continue;
        }
        // The stored width includes two border columns: 5 stored means 3 columns of screens and a
        // picture 768 pixels wide. A stored width of 2 is drawn as one column.
        const uint32_t columns = storedWidth > 2 ? storedWidth - 2 : 1;
        ASSERT_EQ(width, static_cast<int>(columns * 256));
        // Top-left screen of each Room, as its layout names it.
        const uint8_t index = game.module.pahMapLayout.DataByte(game.image, 1, r);
        ASSERT_LT(index, game.ScreenCount(r));
        ScreenRenderer::DrawScreen(game, surface, 0, 0,
                                   game.module.pahMapAlloc.DataWord(game.image, 2 * index, r));
        int differing = 0;
        for (int y = 0; y < 240; ++y) {
            // The picture's rows are as wide as the whole Room, hence y * width, while only the
            // first 256 x 240 pixels are compared. Counting the differences gives one failure for
            // a Room instead of up to 61440.
            for (int x = 0; x < 256; ++x) {
                differing +=
                    surface.At(x, y) != picture[static_cast<size_t>(y * width + x)] ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "Room " << r;
    }
    // The sheet itself is a 24-bit bitmap of every Room and the overworld.
    const std::vector<uint8_t> bmp = sheet.SheetBmp();
    // 54 bytes are the two bitmap headers (14 + 40), so a larger size means that pixels follow.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[28], 24);
}

}  // namespace
}  // namespace fenmap::test

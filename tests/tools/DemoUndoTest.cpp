#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/AgreeingDialogs.h"
#include "model/DataAllocation.h"
#include "model/DataCategory.h"
#include "model/GameData.h"
#include "tools/DemoTestTools.h"

namespace fenmap::test {
namespace {

void LoadDemo(GameData& game, Dialogs& dialogs) {
    ASSERT_TRUE(game.LoadModule(dialogs, {}, DemoDir()));
    ASSERT_TRUE(game.image.Load(DemoDir() + "/" + demo::DemoGame::kImageName));
    game.ParseImage();
}

// What undo leaves behind is derived again, as the editor does after it.
void Rederive(GameData& game) {
    game.ComputeFreeSpace();
    game.RecomputeScreenUsage();
    game.SelectRoom();
}

// One edit with all its parameters drawn up front, so that it can be played
// again on another copy of the image.
using Edit = std::function<void(GameData&, Dialogs&)>;

Edit RandomEdit(std::mt19937& random, uint32_t rooms, uint32_t imageSize) {
    const uint32_t room = random() % rooms;
    const uint32_t kind = random() % 6;
    const auto category = DataCategory::All()[random() % DataCategory::kCount];
    const uint32_t roomB = random() % rooms;
    const uint32_t offset = 16 + random() % (imageSize - 80);
    const uint32_t length = 1 + random() % 48;
    const uint32_t seed = random();
    return [=](GameData& game, Dialogs& dialogs) {
        game.currentRoom = static_cast<uint8_t>(room);
        Rederive(game);
        const auto refresh = []() {};
        switch (kind) {
            case 0: {
                std::mt19937 values(seed);
                for (uint32_t i = 0; i < length; ++i) {
                    game.image.WriteRomByte(offset + i, values() & 0xFF);
                }
                break;
            }
            case 1: {
                // Grows the Room's record: later records move, pointers follow.
                std::vector<uint8_t> bytes(length, static_cast<uint8_t>(seed));
                category.Handler(game).InsertBytes(game.image, 0, bytes.data(), length);
                break;
            }
            case 2:
                DataAllocation::AllocateUniqueData(game, dialogs, category, refresh);
                break;
            case 3:
                DataAllocation::SetPointerToRoom(game, dialogs, category, roomB, refresh);
                break;
            case 4:
                DataAllocation::JoinIdenticalData(game, dialogs, category, refresh);
                break;
            default:
                DataAllocation::DeleteUnusedData(game, dialogs, category, refresh);
                break;
        }
    };
}

// Random edits, undos and redos on the demo: after every undo and redo the
// image is exactly what it was at that point of the history, and at the end
// it equals a fresh copy with only the remaining edits played on it.
TEST(DemoUndoTest, RandomEditsUndosAndRedosEqualReplayingTheEditsThatRemain) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        AgreeingDialogs dialogs;
        GameData game;
        LoadDemo(game, dialogs);
        std::mt19937 random(seed);
        std::vector<Edit> done;
        std::vector<Edit> undone;
        // The image after 0, 1, ... of the done edits, then the undone ones.
        std::vector<std::vector<uint8_t>> states{game.image.bytes};
        for (int action = 0; action < 120; ++action) {
            const uint32_t roll = random() % 100;
            if (roll < 60) {
                Edit edit = RandomEdit(random, game.RoomCount(), game.image.Size());
                game.image.BeginEdit("edit");
                edit(game, dialogs);
                if (game.image.journal.CloseStep(game.image.bytes)) {
                    done.push_back(std::move(edit));
                    undone.clear();
                    states.resize(done.size());
                    states.push_back(game.image.bytes);
                }
            } else if (roll < 85) {
                ASSERT_EQ(game.image.Undo(), !done.empty());
                if (!done.empty()) {
                    undone.push_back(std::move(done.back()));
                    done.pop_back();
                    Rederive(game);
                    ASSERT_EQ(game.image.bytes, states[done.size()])
                        << "seed " << seed << ", action " << action;
                }
            } else {
                ASSERT_EQ(game.image.Redo(), !undone.empty());
                if (!undone.empty()) {
                    done.push_back(std::move(undone.back()));
                    undone.pop_back();
                    Rederive(game);
                    ASSERT_EQ(game.image.bytes, states[done.size()])
                        << "seed " << seed << ", action " << action;
                }
            }
        }
        EXPECT_GT(done.size() + undone.size(), 20u) << "too few edits changed the image";

        GameData replay;
        LoadDemo(replay, dialogs);
        for (const Edit& edit : done) {
            edit(replay, dialogs);
        }
        EXPECT_EQ(game.image.bytes, replay.image.bytes) << "seed " << seed;
        EXPECT_EQ(game.image.IsModified(), !done.empty() && game.image.bytes != states[0]);
    }
}

}  // namespace
}  // namespace fenmap::test

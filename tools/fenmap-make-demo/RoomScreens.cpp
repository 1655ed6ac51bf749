/*
 * Paints the Rooms, numbers their distinct screens, converts these to 64 bytes each together with
 * the Tile32 sets they refer to, and writes the result into the image. The four public steps run
 * in this order: PaintRooms, AllocateScreens, BuildTile32Sets, WriteScreens. Each uses what the
 * one before left in the Rooms or in the screen tables. A screen's position in screens_ is its
 * number everywhere, in the lists, the converted bytes and the image. Layout cells are different:
 * they hold positions within the Room's own list.
 */
#include "tools/fenmap-make-demo/RoomScreens.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/fenmap-make-demo/DemoLayout.h"
#include "tools/fenmap-make-demo/DemoRandom.h"
#include "tools/fenmap-make-demo/RoomPainter.h"
#include "tools/fenmap-make-demo/Tile32SetBuilder.h"

namespace fenmap::demo {

namespace {

namespace L = DemoLayout;

constexpr int kRooms = RoomCatalogue::kRooms;

}  // namespace

void RoomScreens::PaintRooms() {
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& work = rooms_[static_cast<size_t>(r)];
        // The owner is taken over already resolved, so a chain of sharing Rooms ends at one owner.
        // This needs the Room referred to to have a lower number.
        if (plan.shareListOf >= 0) {
            work.listOwner = rooms_[static_cast<size_t>(plan.shareListOf)].listOwner;
            continue;
        }
        work.listOwner = r;
        // A copied list counts as the Room's own, but nothing is painted: its screens are taken
        // over in AllocateScreens.
        if (plan.copyListOf >= 0) {
            continue;
        }
        // A twin uses the other Room's theme and shape, seed included, and so gets the same
        // picture.
        const RoomPlan& painted =
            plan.twinOf >= 0 ? plans_[static_cast<size_t>(plan.twinOf)] : plan;
        RoomPainter painter(themes_[painted.theme], painted.shape);
        work.map = std::make_unique<RoomMap>(painter.Paint());
        if (plan.nearLimitBlocks > 0) {
            AddVariety(r, plan.nearLimitBlocks);
        }
    }
}

void RoomScreens::AddVariety(int room, int target) {
    // A busy machine hall: wall panels in every sub-palette until the Room's
    // set is one or two blocks short of the 146-block limit.
    RoomMap& map = *rooms_[static_cast<size_t>(room)].map;
    const Theme& theme = themes_[plans_[static_cast<size_t>(room)].theme];
    // Converts the entire map with a fresh builder, so the result is the size of this Room's set
    // as it stands after a trial change, without screens of other Rooms.
    auto count = [&]() {
        Tile32SetBuilder b;
        for (int r = 0; r < map.Rows(); ++r) {
            for (int c = 0; c < map.Cols(); ++c) {
                b.AddScreen(map.Screen(r, c));
            }
        }
        return b.Count();
    };
    const Role pieces[] = {Role::WallDecoA, Role::WallDecoB, Role::WallDecoC,
                           Role::Band,      Role::Pillar,    Role::Crate};
    // The seed depends on the Room number alone, which keeps the result the same from run to run.
    DemoRandom random(static_cast<uint32_t>(room * 131 + 7));
    int blocks = count();
    for (int attempt = 0; attempt < 4000 && blocks < target; ++attempt) {
        const int bx = random.Below(map.Width() / 2);
        const int by = random.Below(map.Height() / 2);
        const int x = bx * 2, y = by * 2;
        // Only blocks starting in rows 2 to 10 of a screen are used, which also keeps a block from
        // straddling two screens. For example y = 14 is skipped, as its second row would belong to
        // the next screen, while y = 18 is row 3 of the second screen and is used.
        if (y % 15 > 10 || y % 15 < 2) {
            continue;
        }
        bool background = true;
        for (int k = 0; k < 4; ++k) {
            // k runs over the block's four cells: top-left, top-right, bottom-left, bottom-right.
            // All must be plain background, so floors, ladders and doors stay intact.
            background = background && map.RoleAt(x + k % 2, y + k / 2) == Role::Background;
        }
        if (!background) {
            continue;
        }
        std::array<MapCell, 4> before{};
        for (int k = 0; k < 4; ++k) {
            before[static_cast<size_t>(k)] = map.CellAt(x + k % 2, y + k / 2);
            MapCell cell = theme.Cell(pieces[random.Below(6)]);
            cell.palette = static_cast<uint8_t>(random.Below(4));
            // Some cells stay as they were, which gives mixed blocks. The piece and palette are
            // drawn before this test, so changing the order would change the whole demo.
            if (random.Chance(30)) {
                cell = before[static_cast<size_t>(k)];
            }
            map.SetCell(x + k % 2, y + k / 2, cell);
        }
        const int now = count();
        // A change that overshoots is undone in full. With a target of 145 and a count of 144, a
        // trial giving 146 is taken back and one giving 145 ends the loop.
        if (now > target) {
            for (int k = 0; k < 4; ++k) {
                map.SetCell(x + k % 2, y + k / 2, before[static_cast<size_t>(k)]);
            }
        } else {
            blocks = now;
        }
    }
    // Reached with a wrong count when the attempts run out, or when the Room had more blocks than
    // the target from the start.
    if (blocks != target) {
        throw std::logic_error("demo layout: the busy Room did not reach its block count");
    }
}

void RoomScreens::AllocateScreens() {
    auto addScreen = [&](const ScreenCells& cells) {
        screens_.push_back(cells);
        return static_cast<int>(screens_.size()) - 1;
    };
    for (int r = 0; r < kRooms; ++r) {
        const RoomPlan& plan = plans_[static_cast<size_t>(r)];
        RoomWork& work = rooms_[static_cast<size_t>(r)];
        // Sharing and copying Rooms use the same screen numbers as their source. The source must
        // come earlier in the loop, or its lists would still be empty here.
        if (work.listOwner != r || plan.copyListOf >= 0) {
            const int from = plan.copyListOf >= 0 ? plan.copyListOf : work.listOwner;
            const RoomWork& other = rooms_[static_cast<size_t>(from)];
            work.listScreens = other.listScreens;
            work.layoutCols = other.layoutCols;
            work.layoutRows = other.layoutRows;
            work.layoutCells = other.layoutCells;
            continue;
        }
        const RoomMap& map = *work.map;
        work.layoutCols = plan.layoutColumns > 0 ? plan.layoutColumns : map.Cols();
        work.layoutRows = map.Rows();
        // The solid filler of a maze: one screen of the Room's fill.
        std::vector<ScreenCells> unique;
        for (int lr = 0; lr < work.layoutRows; ++lr) {
            for (int lc = 0; lc < work.layoutCols; ++lc) {
                // Repeats the painted columns when the layout is wider: with 4 painted columns,
                // layout column 6 shows painted column 2. Repeats find their screen in unique and
                // add none.
                const int pc = lc % map.Cols();
                const ScreenCells cells = map.Screen(lr, pc);
                // Starts as the position a new screen would get and stays so if no equal one is
                // found. Screens A B A C give the list A B C and the cells 0 1 0 2.
                size_t index = unique.size();
                for (size_t k = 0; k < unique.size(); ++k) {
                    if (unique[k] == cells) {
                        index = k;
                        break;
                    }
                }
                if (index == unique.size()) {
                    unique.push_back(cells);
                }
                work.layoutCells.push_back(static_cast<uint8_t>(index));
            }
        }
        // Equal screens are merged within a Room but not between Rooms, which is why a twin gets
        // screens of its own.
        for (const ScreenCells& cells : unique) {
            work.listScreens.push_back(addScreen(cells));
        }
        if (r == 0x20) {
            // Three screens of a cut Room: no Room lists them any more; the
            // old list that did is still in the Map Allocation data.
            for (int k = 0; k < 3; ++k) {
                // The remainder wraps round when the Room has fewer than three distinct screens;
                // with two, the picks are 0, 1, 0.
                cutScreens_.push_back(addScreen(unique[static_cast<size_t>(k % unique.size())]));
            }
        }
    }
    // At least four numbers must remain unused. The lower bound makes sure that there are screens
    // on both sides of the hole between 263 and 264.
    if (screens_.size() + 4 > L::kMapIndexes || screens_.size() < 280) {
        throw std::logic_error("demo layout: " + std::to_string(screens_.size()) +
                               " screens do not fit the plan");
    }
    // Sized for all screen numbers, not just those in use, so that WriteScreens has zero bytes for
    // the rest.
    screenBytes_.assign(L::kMapIndexes, {});
    screenHasBytes_.assign(L::kMapIndexes, false);
}

void RoomScreens::BuildTile32Sets() {
    std::map<int, std::vector<int>> groups;
    for (int r = 0; r < kRooms; ++r) {
        const int g = plans_[static_cast<size_t>(r)].tile32Group;
        // A Room without a group gets a key of its own, such as 1032 for Room 0x20. Group numbers
        // must stay below 1000 to keep clear of these.
        groups[g >= 0 ? g : 1000 + r].push_back(r);
    }
    // Sets in the order of their first Room.
    std::vector<std::vector<int>> ordered;
    for (auto& [key, members] : groups) {
        ordered.push_back(members);
    }
    // The map is ordered by key, not by Room. Members were added in rising order, so a[0] is the
    // lowest Room of its group.
    std::sort(ordered.begin(), ordered.end(),
              [](const std::vector<int>& a, const std::vector<int>& b) { return a[0] < b[0]; });
    manifest_.tile32Blocks.assign(kRooms, 0);
    manifest_.ownTile32Set.assign(kRooms, false);
    for (const std::vector<int>& members : ordered) {
        // The editor converts a Room's own screens first, then those of the
        // Rooms that share its set with other lists, in Room order. Laid out
        // from the first Room's view, converting that Room gives the same
        // bytes back.
        Tile32SetBuilder builder;
        const int first = members[0];
        std::vector<int> order = rooms_[static_cast<size_t>(first)].listScreens;
        for (size_t k = 1; k < members.size(); ++k) {
            const RoomWork& w = rooms_[static_cast<size_t>(members[k])];
            // Members that use the first Room's list would add nothing. Others may bring the same
            // screens in again, and these are then converted a second time.
            if (w.listOwner != rooms_[static_cast<size_t>(first)].listOwner ||
                plans_[static_cast<size_t>(members[k])].copyListOf >= 0) {
                order.insert(order.end(), w.listScreens.begin(), w.listScreens.end());
            }
        }
        for (int s : order) {
            const std::array<uint8_t, 64> bytes =
                builder.AddScreen(screens_[static_cast<size_t>(s)]);
            // A screen has just one place in the image. If Rooms sharing a list were put in
            // different Tile32 groups, it would need different block numbers for each set, and
            // this stops the build.
            if (screenHasBytes_[static_cast<size_t>(s)] &&
                screenBytes_[static_cast<size_t>(s)] != bytes) {
                throw std::logic_error("demo layout: a screen converts two ways");
            }
            screenBytes_[static_cast<size_t>(s)] = bytes;
            screenHasBytes_[static_cast<size_t>(s)] = true;
        }
        for (int r : members) {
            manifest_.tile32Blocks[static_cast<size_t>(r)] = builder.Count();
            manifest_.ownTile32Set[static_cast<size_t>(r)] = members.size() == 1;
        }
        if (members.size() > 1) {
            std::vector<int> sharing;
            // Collects the first Room and the members with a list other than its own. If Room 11
            // uses Room 10's list and Room 12 has its own, the group noted is 10 and 12; with just
            // 10 and 11 nothing is noted.
            for (int r : members) {
                if (rooms_[static_cast<size_t>(r)].listOwner !=
                        rooms_[static_cast<size_t>(first)].listOwner ||
                    r == first) {
                    sharing.push_back(r);
                }
            }
            if (sharing.size() > 1) {
                manifest_.tile32SharingGroups.push_back(sharing);
            }
        }
        tile32Groups_.push_back(members);
        tile32Sets_.push_back(builder.Bytes());
    }
    // The cut Room's screens keep the bytes they had; screens past the last
    // one in use are empty.
    for (size_t k = 0; k < cutScreens_.size(); ++k) {
        const int s = cutScreens_[k];
        screenBytes_[static_cast<size_t>(s)] =
            screenBytes_[static_cast<size_t>(rooms_[0x20].listScreens[0])];
        screenHasBytes_[static_cast<size_t>(s)] = true;
    }
}

void RoomScreens::WriteScreens() {
    for (uint32_t i = 0; i < L::kMapIndexes; ++i) {
        const std::vector<uint8_t> bytes(screenBytes_[i].begin(), screenBytes_[i].end());
        image_.PutCpu(L::kScreenBank, L::kScreenBank + 1, L::ScreenAddress(static_cast<int>(i)),
                      bytes, "screen " + std::to_string(i));
    }
    // The 8 bytes at 0xC800 between screens 263 and 264 belong to the game's
    // code: a small jump table.
    image_.PutCpu(L::kScreenBank, L::kScreenBank + 1, L::kScreenHole,
                  {0x4C, 0x08, 0xC8, 0x4C, 0x00, 0x80, 0xEA, 0x60}, "screen hole");
    manifest_.screenUsed.assign(L::kMapIndexes, false);
    manifest_.roomScreens.assign(kRooms, 0);
    for (int r = 0; r < kRooms; ++r) {
        for (int s : rooms_[static_cast<size_t>(r)].listScreens) {
            manifest_.screenUsed[static_cast<size_t>(s)] = true;
        }
        // Counts the distinct screens in the list, not the cells of the layout.
        manifest_.roomScreens[static_cast<size_t>(r)] =
            static_cast<int>(rooms_[static_cast<size_t>(r)].listScreens.size());
    }
    // Screens of cut Rooms are in no list and so count as unused, although they hold bytes.
    for (uint32_t i = 0; i < L::kMapIndexes; ++i) {
        if (!manifest_.screenUsed[i]) {
            manifest_.firstUnusedScreen = static_cast<int>(i);
            break;
        }
    }
}

}  // namespace fenmap::demo

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/GameData.h"
#include "tests/fuzz/FuzzDialogs.h"

namespace fenmap::fuzz {

// What opening the editor and showing every page on a Room computes in the
// core, in groups that the image fuzz targets run one at a time (a fuzzing run
// picks one with FENMAP_FUZZ_CORE) or all together (replays).
struct Core {
    std::string_view name;
    // Runs the group on the game's current Room (SelectRoom has been run).
    void (*run)(GameData& game, FuzzDialogs& dialogs);
};

// Every group, in the order replays run them. A page's core joins the image
// targets with one entry in this table (FuzzCores.cpp).
std::span<const Core> Cores();

// The groups a run takes: the one FENMAP_FUZZ_CORE names, or all of them.
// Aborts on a name that is not in the table.
std::span<const Core> SelectedCores();

// The argument that makes a fuzz program print the names of the groups it
// runs, one a line (none for a target without groups), and end before it
// fuzzes or replays anything, so that scripts/fuzz takes the groups from the
// table above. (libFuzzer leaves arguments that begin with "--" to the
// program.)
inline constexpr std::string_view kListCoresArgument = "--list-cores";
// For LLVMFuzzerInitialize: lists cores and exits when the argument is given.
void ListCoresWhenAsked(int argc, char** argv, std::span<const Core> cores);

// Whether the Data management group runs the commands that work on a whole
// table (Delete unused data, Join identical data); on by default. A target
// that runs the groups on two Rooms of one image runs them on the first only:
// they do not depend on the Room, and on a damaged table of tens of
// thousands of entries one join takes most of an execution.
void RunTableCommands(bool run);

// Runs cores on every Room of the opened image (rooms below RoomCount()),
// each after the Room change that the main window makes.
void RunOnEveryRoom(GameData& game, FuzzDialogs& dialogs, std::span<const Core> cores);
// The same on one Room.
void RunOnRoom(GameData& game, FuzzDialogs& dialogs, std::span<const Core> cores, uint32_t room);

}  // namespace fenmap::fuzz

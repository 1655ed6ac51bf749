/*
 * Looks inside the reader in two ways: through the full trace of a small document, and by calling
 * HandleKey and HandleValue directly. The second test sets depth and inSequence itself, in place
 * of YAML events, and watches how a key picks the section, handler, target and width that the next
 * value uses. Its steps build on each other, since each call starts from the state left by the one
 * before.
 */
#include "module/ModuleReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/module/ModuleReaderTest.h"

namespace fenmap {
namespace {

using test::ModuleReaderTest;

TEST_F(ModuleReaderTest, TracesEveryEventKind) {
    ASSERT_TRUE(
        Read("miscData:\n"
             "  rooms: &n 5\n"
             "  areas: *n\n"
             "unitSpriteReg: [1, 0x2]\n"));
    // Keys and values leave the same SCALAR line, with the text as written (0x2, not 2). The
    // anchor &n leaves no line of its own.
    const std::vector<std::string> expected = {
        "Now YAML reading starts.\nl",
        "Now YAML readins starts also.\nl",
        "There was a mapping start.\nl",
        "There was a SCALAR: miscData\nl",
        "There was a mapping start.\nl",
        "There was a SCALAR: rooms\nl",
        "There was a SCALAR: 5\nl",
        "There was a SCALAR: areas\nl",
        "There was an alias.\nl",
        "There was a mapping end.\nl",
        "There was a SCALAR: unitSpriteReg\nl",
        "There was a sequence start.\nl",
        "There was a SCALAR: 1\nl",
        "There was a SCALAR: 0x2\nl",
        "There was a sequence end.\nl",
        "There was a mapping end.\nl",
        "Now YAML reading ends.\nl",
        "Now YAML reading ended somehow.\nl",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(module.rooms, 5u);
    // Aliases are not resolved.
    EXPECT_EQ(module.areas, 0u);
    EXPECT_EQ(module.unitSpriteReg[0], 1);
    EXPECT_EQ(module.unitSpriteReg[1], 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ModuleReaderTest, ReaderStateFollowsKeysAndEvents) {
    ModuleReader reader(module, dialogs);
    // A reference, so it shows each change at once and lets the test set fields.
    ModuleReaderState& state = reader.State();
    EXPECT_EQ(state.depth, -1);
    EXPECT_EQ(state.section, ModuleReaderState::kNoSection);
    EXPECT_EQ(state.handler, nullptr);
    EXPECT_EQ(state.target.First(), nullptr);
    // A value without a target is accepted and stores nothing.
    EXPECT_TRUE(reader.HandleValue("5"));

    state.depth = 0;
    EXPECT_TRUE(reader.HandleKey("levelPointerArrayHandlers"));
    EXPECT_EQ(state.section, ModuleReaderState::kLevelHandlers);
    // A field key is refused until a handler has been chosen.
    EXPECT_FALSE(reader.HandleKey("pBank"));
    EXPECT_TRUE(reader.HandleKey("pahUnit"));
    EXPECT_EQ(state.handler, &module.pahUnit);
    EXPECT_TRUE(reader.HandleKey("dBank"));
    EXPECT_EQ(state.target.First(), &module.pahUnit.banks[0]);
    EXPECT_EQ(state.target.Remaining(), 2u);
    EXPECT_EQ(state.width, 8u);
    state.inSequence = true;
    // 0x103 keeps its low 8 bits, 3. In a sequence each store moves the target on by one; the
    // third value finds no room and is dropped, yet still accepted.
    EXPECT_TRUE(reader.HandleValue("0x103"));
    EXPECT_EQ(state.target.First(), &module.pahUnit.banks[1]);
    EXPECT_TRUE(reader.HandleValue("4"));
    EXPECT_EQ(state.target.Remaining(), 0u);
    EXPECT_TRUE(reader.HandleValue("5"));
    EXPECT_EQ(module.pahUnit.banks[0], 3);
    EXPECT_EQ(module.pahUnit.banks[1], 4);
    state.inSequence = false;

    // Section keys count at depth 0 only.
    state.depth = 1;
    EXPECT_FALSE(reader.HandleKey("miscData"));
    EXPECT_FALSE(reader.HandleKey("unitSpriteReg"));
    // The refused keys left pahUnit selected, so its fields can still be named at depth 1.
    EXPECT_TRUE(reader.HandleKey("pointerPad"));
    EXPECT_EQ(state.width, 32u);
    state.depth = 0;
    EXPECT_TRUE(reader.HandleKey("pointerHandlersBanks"));
    EXPECT_TRUE(reader.HandleKey("phMapScreenData"));
    EXPECT_EQ(state.target.First(), &module.phMapScreenData.banks[0]);
    EXPECT_EQ(state.width, 8u);
    // Every scalar of the misc section is 32 bits wide, key or not.
    EXPECT_TRUE(reader.HandleKey("miscData"));
    // Neither a key nor, below, a value, but the width is set all the same.
    EXPECT_FALSE(reader.HandleKey("-1"));
    EXPECT_EQ(state.width, 32u);
    EXPECT_FALSE(reader.HandleValue("-1"));
    EXPECT_TRUE(reader.HandleKey("rooms"));
    // Every scalar of the bank section is 8 bits wide, also a value that
    // still goes to an earlier key's target.
    // (A scalar event tries it as a key first, which sets the width.)
    EXPECT_TRUE(reader.HandleKey("pointerHandlersBanks"));
    EXPECT_FALSE(reader.HandleKey("0x1FF"));
    EXPECT_TRUE(reader.HandleValue("0x1FF"));
    // The target is still rooms, as a section key doesn't change it: 0x1FF is cut to 0xFF here and
    // kept whole below, once a scalar tried under miscData has set the width back to 32.
    EXPECT_EQ(module.rooms, 0xFFu);
    EXPECT_TRUE(reader.HandleKey("miscData"));
    EXPECT_FALSE(reader.HandleKey("0x1FF"));
    EXPECT_TRUE(reader.HandleValue("0x1FF"));
    EXPECT_EQ(module.rooms, 0x1FFu);
    EXPECT_TRUE(reader.HandleKey("gameMapTileChunks"));
    EXPECT_EQ(state.section, ModuleReaderState::kNoSection);
    EXPECT_EQ(state.target.Remaining(), 164u);
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace fenmap

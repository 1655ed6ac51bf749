#include "module/ModuleReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/module/ModuleReaderTest.h"

namespace fenmap {
namespace {

using test::kEndedSomehow;
using test::kEnds;
using test::ModuleReaderTest;

// Scalars that are neither a key in their place nor a value get the warning,
// with the scalar as caption; OK goes on with the rest of the file.
TEST_F(ModuleReaderTest, UnrecognisedScalarsWarnAndOkGoesOn) {
    struct Case {
        const char* name;
        std::string yaml;
        std::vector<std::string> captions;
        // What the file stores besides the tail's areas (default: nothing).
        std::function<void(const GameModule&)> check;
    };
    const std::string tail = "miscData:\n  areas: 5\n";
    const Case cases[] = {
        {"key of another section",
         "levelPointerArrayHandlers:\n  pahPal:\n    rooms: 9\n",
         {"rooms"},
         {}},
        {"sub-key under miscData", "miscData:\n  pBank: 3\n", {"pBank"}, {}},
        {"misspelt key", "miscData:\n  Rooms: 3\n", {"Rooms"}, {}},
        {"negative number", "miscData:\n  rooms: -5\n", {"-5"}, {}},
        {"word value", "miscData:\n  rooms: many\n", {"many"}, {}},
        // The sub-key then has no handler either.
        {"other handler in level section",
         "levelPointerArrayHandlers:\n  pahMapAreaMovement:\n    pBank: 3\n",
         {"pahMapAreaMovement", "pBank"},
         {}},
        {"level handler in other section",
         "otherPointerArrayHandlers:\n  pahPal:\n    pBank: 3\n",
         {"pahPal", "pBank"},
         {}},
        {"bank key outside its section", "miscData:\n  phSprite: [1, 2]\n", {"phSprite"}, {}},
        {"section key at depth 1",
         "root:\n  levelPointerArrayHandlers:\n    pahPal:\n      pBank: 3\n",
         {"root", "levelPointerArrayHandlers", "pahPal", "pBank"},
         {}},
        {"array key at depth 1", "miscData:\n  unitSpriteReg: [1]\n", {"unitSpriteReg"}, {}},
        {"array key ends the section",
         "miscData:\n  rooms: 1\nunitSpriteReg: [1]\nmapIndexes: 2\n",
         {"mapIndexes"},
         [](const GameModule& m) {
             EXPECT_EQ(m.rooms, 1u);
             EXPECT_EQ(m.unitSpriteReg[0], 1);
         }},
        // A sub-key before any handler key has no field: it is not a key.
        {"sub-key before any handler",
         "levelPointerArrayHandlers:\n  pBank: 3\n  pahPal:\n    pBank: 4\n",
         {"pBank"},
         [](const GameModule& m) { EXPECT_EQ(m.pahPal.tableBank, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        module = GameModule();
        trace.clear();
        dialogs.messages.clear();
        ExpectWarnings(c.captions.size(), BoxAnswer::Ok);
        ASSERT_TRUE(Read(c.yaml + tail));
        CheckWarnings(c.captions);
        // The file was read to its end, and nothing was stored for the
        // unrecognised scalars.
        EXPECT_EQ(module.areas, 5u);
        EXPECT_EQ(trace.back(), kEndedSomehow);
        if (c.check) {
            c.check(module);
        } else {
            EXPECT_EQ(module.rooms, 0u);
            EXPECT_EQ(module.unitSpriteReg[0], 0);
            EXPECT_EQ(module.pahPal.tableBank, 0);
        }
        EXPECT_EQ(module.mapIndexes, 0u);
        EXPECT_EQ(module.phSprite.banks[0], 0);
        EXPECT_EQ(module.pahMapAlloc.tableBank, 0);
        EXPECT_EQ(module.pahMapAreaMovement.tableBank, 0);
    }
    EXPECT_TRUE(dialogs.exitCodes.empty());
}

TEST_F(ModuleReaderTest, CancelAtTheWarningQuitsWithC0deAndStopsReading) {
    dialogs.ExpectMessage(ModuleReader::kUnrecognisedText, BoxAnswer::Cancel);
    EXPECT_FALSE(
        Read("miscData:\n"
             "  rooms: 3\n"
             "  bogus: 4\n"
             "  areas: 5\n"
             "  alsoBogus: 6\n"));
    CheckWarnings({"bogus"});
    ASSERT_EQ(dialogs.exitCodes, std::vector<int>{0xC0DE});
    EXPECT_EQ(module.rooms, 3u);
    EXPECT_EQ(module.areas, 0u);
    // The cancelled scalar was the last thing read.
    EXPECT_EQ(trace.back(), "There was a SCALAR: bogus\nl");
    EXPECT_EQ(TraceCount(kEndedSomehow), 0u);
}

// The box names the file, the line and column and the parser's own words on
// its second line; the values read before the error stay.
TEST_F(ModuleReaderTest, SyntaxErrorShowsWhereAndKeepsEarlierValues) {
    struct Case {
        const char* yaml;
        std::string secondLine;
        // The reader decodes ahead of the parser, so a bad byte stops the
        // read before the values in front of it.
        bool keepsValues = true;
    };
    const std::string path = dir_ + "/data.yaml";
    const std::vector<Case> cases{
        {"miscData:\n"
         "  rooms: 5\n"
         "  areas: 6\n"
         "  mapIndexes: \"unterminated\n"
         "  numOfMapTrucks: 7\n",
         path + ", line 6, column 1: found unexpected end of stream (while scanning a quoted "
                "scalar at line 4, column 15)"},
        {"miscData:\n"
         "  rooms: 5\n"
         "  areas: 6\n"
         "    mapIndexes: 9\n",
         path + ", line 4, column 15: mapping values are not allowed in this context"},
        // Bytes that are not UTF-8: the reader's offset is turned into a line.
        {"miscData:\n"
         "  rooms: 5\n"
         "  areas: 6\n"
         "  map\xff: 9\n",
         path + ", line 4, column 6: invalid leading UTF-8 octet", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaml);
        module = GameModule();
        dialogs.messages.clear();
        trace.clear();
        const std::string text = std::string(ModuleReader::kParseFailedText) + "\n" + c.secondLine;
        dialogs.ExpectMessage(text);
        EXPECT_TRUE(Read(c.yaml));
        CheckErrorBox(text);
        EXPECT_EQ(module.rooms, c.keepsValues ? 5u : 0u);
        EXPECT_EQ(module.areas, c.keepsValues ? 6u : 0u);
        EXPECT_EQ(module.mapIndexes, 0u);
        EXPECT_EQ(module.numOfMapTrucks, 0u);
        EXPECT_EQ(TraceCount(kEnds), 0u);
        EXPECT_EQ(TraceCount(kEndedSomehow), 0u);
    }
}

}  // namespace
}  // namespace fenmap

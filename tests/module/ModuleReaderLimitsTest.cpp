// The bounds a data.yaml must keep before the parser sees it (its size and
// how deeply it nests), and the texts a file can put into a box.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "module/ModuleReader.h"
#include "module/YamlNestingScan.h"
#include "support/ScriptedDialogsCheck.h"

namespace fenmap {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Repeated(const std::string& piece, size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// Text nested levels deep, one per style of nesting, and where the reader
// says it goes too deep. A line of block structure counts as a level of its
// own, so the flow collections are refused at their 64th bracket.
struct Nesting {
    const char* style;
    std::function<std::string(size_t)> make;
    const char* place;
};

std::string Indented(size_t levels) {
    std::string text;
    for (size_t i = 0; i < levels; ++i) {
        text += std::string(i, ' ') + "a:\n";
    }
    return text;
}

const std::vector<Nesting>& Nestings() {
    static const std::vector<Nesting> nestings = {
        {"flow sequences", [](size_t n) { return Repeated("[", n) + Repeated("]", n) + "\n"; },
         "line 1, column 64"},
        {"flow mappings", [](size_t n) { return Repeated("{a: ", n) + "1" + Repeated("}", n); },
         "line 1, column 253"},
        {"compact block sequences", [](size_t n) { return Repeated("- ", n) + "x\n"; },
         "line 1, column 127"},
        {"compact block mappings", [](size_t n) { return Repeated("? ", n) + "x\n"; },
         "line 1, column 127"},
        {"indented block mappings", Indented, "line 65, column 65"},
    };
    return nestings;
}

TEST(ModuleReaderLimitsTest, DeepNestingIsRefusedQuicklyWithItsPlace) {
    for (const Nesting& nesting : Nestings()) {
        SCOPED_TRACE(nesting.style);
        // Indentation grows with the square of the depth: a few thousand
        // levels already fill megabytes.
        const bool indented = std::string(nesting.style) == "indented block mappings";
        const std::vector<uint8_t> bytes = Bytes(nesting.make(indented ? 3000 : 1000000));
        GameModule module;
        test::CheckedDialogs dialogs;
        dialogs.ExpectMessage(std::string(ModuleReader::kParseFailedText) +
                              "\nmodules/x/data.yaml, " + nesting.place +
                              ": nesting deeper than 64 levels");
        const auto start = std::chrono::steady_clock::now();
        ModuleReader reader(module, dialogs);
        EXPECT_TRUE(reader.ReadDataYamlBytes(&bytes, "modules/x/data.yaml"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].icon, BoxIcon::Stop);
    }
}

TEST(ModuleReaderLimitsTest, NestingUpToTheLimitIsNoProblem) {
    for (const Nesting& nesting : Nestings()) {
        SCOPED_TRACE(nesting.style);
        EXPECT_FALSE(YamlNestingScan::FindDeeperThan(Bytes(nesting.make(30)), 64).has_value());
        EXPECT_TRUE(YamlNestingScan::FindDeeperThan(Bytes(nesting.make(70)), 64).has_value());
    }
    // Brackets inside quotes, comments and block scalars open nothing.
    const std::string quiet = "a: \"[[[[[[\" # {{{{{{{{\nb: '[[[['\nc: |\n  [[[[[[[[[[[[\n";
    EXPECT_FALSE(YamlNestingScan::FindDeeperThan(Bytes(quiet), 3).has_value());
    // The place is where the limit is passed: the third "[" of line 2.
    const auto mark = YamlNestingScan::FindDeeperThan(Bytes("a: 1\nb: [[[1]]]\n"), 3);
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->line, 1u);
    EXPECT_EQ(mark->column, 5u);
}

TEST(ModuleReaderLimitsTest, ADefinitionLargerThan16MiBIsRefused) {
    const std::vector<uint8_t> bytes = Bytes("rooms: 1\n" + std::string(16 << 20, '#'));
    GameModule module;
    test::CheckedDialogs dialogs;
    dialogs.ExpectMessage(std::string(ModuleReader::kParseFailedText) +
                          "\ndata.yaml: the file holds " + std::to_string(bytes.size()) +
                          " bytes, more than a game definition can (16 MiB)");
    ModuleReader reader(module, dialogs);
    EXPECT_TRUE(reader.ReadDataYamlBytes(&bytes, "data.yaml"));
    EXPECT_EQ(module.rooms, 0u);
}

// A huge scalar the reader does not know is the caption of its warning: cut
// to what a box can show, and the reading goes on after OK.
TEST(ModuleReaderLimitsTest, AHugeUnrecognisedScalarMakesAShortBox) {
    const std::string scalar((16 << 20) - 64, 'z');
    const std::vector<uint8_t> bytes = Bytes("miscData:\n  rooms: " + scalar + "\n  areas: 7\n");
    GameModule module;
    test::CheckedDialogs dialogs;
    dialogs.ExpectMessage(ModuleReader::kUnrecognisedText, BoxAnswer::Ok);
    ModuleReader reader(module, dialogs);
    EXPECT_TRUE(reader.ReadDataYamlBytes(&bytes, "data.yaml"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, CommonTools::Shortened(scalar));
    EXPECT_LE(dialogs.messages[0].caption.size(), CommonTools::kShownTextLimit + 3);
    EXPECT_EQ(module.areas, 7u);
}

}  // namespace
}  // namespace fenmap

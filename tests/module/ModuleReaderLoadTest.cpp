/*
 * Checks loading from disk: what the user is told when module.cfg or data.yaml can't be read, and
 * which outcomes end the program. A data.yaml that is missing or empty gives one error box and
 * loading continues, whereas a missing module.cfg or Cancel at a warning gives no config and
 * records an exit code. The expected boxes are queued before the call that shows them, and the
 * recorded ones are cleared between steps because CheckErrorBox accepts exactly one.
 */
#include "module/ModuleReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/ModuleConfig.h"
#include "support/TestImage.h"
#include "tests/module/ModuleReaderTest.h"

namespace fenmap {
namespace {

using test::kEndedSomehow;
using test::ModuleReaderTest;

TEST_F(ModuleReaderTest, MissingOrEmptyFileIsReported) {
    // The path and the reason on the second line.
    const std::string missing =
        "Couldn't load the YAML file!\n" + dir_ + "/missing.yaml: No such file or directory";
    const std::string empty = "Couldn't load the YAML file!\n" + dir_ + "/data.yaml: is empty";
    dialogs.ExpectMessage(missing);
    dialogs.ExpectMessage(empty);
    // True means that the user didn't quit, not that anything was read: both failures return it.
    EXPECT_TRUE(ModuleReader(module, dialogs).ReadDataYaml(dir_ + "/missing.yaml"));
    CheckErrorBox(missing);
    dialogs.messages.clear();
    EXPECT_TRUE(Read(""));
    CheckErrorBox(empty);
    // Both attempts fail before the first trace line.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(dialogs.exitCodes.empty());
}

// module.cfg, then data.yaml of the module it names.
TEST_F(ModuleReaderTest, LoadDefinitionReadsTheNamedModule) {
    test::WriteFile(dir_ + "/module.cfg", "demo\n");
    test::WriteFile(dir_ + "/modules/demo/data.yaml", "miscData:\n  rooms: 12\n");
    std::optional<ModuleConfig> config = ModuleReader::LoadDefinition(
        module, dialogs, [this](std::string_view text) { trace.emplace_back(text); }, dir_);
    ASSERT_TRUE(config);
    // The folder is kept relative to dir_ and ends in a slash.
    EXPECT_EQ(config->folder, "modules/demo/");
    EXPECT_EQ(module.rooms, 12u);
    EXPECT_EQ(trace.back(), kEndedSomehow);
    EXPECT_TRUE(dialogs.exitCodes.empty());
}

TEST_F(ModuleReaderTest, LoadDefinitionFailures) {
    // No module.cfg: the program ends with code 0 before any YAML is read.
    dialogs.ExpectMessage(ModuleConfig::OpenFailedMessage(dir_));
    // An empty trace callback is accepted. Without module.cfg there is no config, and exit code 1
    // is recorded.
    EXPECT_FALSE(ModuleReader::LoadDefinition(module, dialogs, {}, dir_));
    CheckErrorBox("Can't open \"module.cfg\"!\nLooked in the folder \"" + dir_ +
                  "\"; start fenmap with --game DIR to read the game from another folder.");
    EXPECT_EQ(dialogs.exitCodes, std::vector<int>{1});

    // An empty first line names "modules//": reading data.yaml fails and
    // loading goes on.
    dialogs.messages.clear();
    // Drops the 1 recorded above, so that the later checks see only the codes of their own step.
    dialogs.exitCodes.clear();
    test::WriteFile(dir_ + "/module.cfg", "\ndemo\n");
    const std::string failure =
        "Couldn't load the YAML file!\n" + dir_ + "/modules//data.yaml: No such file or directory";
    dialogs.ExpectMessage(failure);
    std::optional<ModuleConfig> config = ModuleReader::LoadDefinition(module, dialogs, {}, dir_);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->folder, "modules//");
    CheckErrorBox(failure);
    EXPECT_TRUE(dialogs.exitCodes.empty());

    // Cancel at a warning ends the program with 0xC0DE.
    dialogs.messages.clear();
    test::WriteFile(dir_ + "/module.cfg", "demo");
    test::WriteFile(dir_ + "/modules/demo/data.yaml", "miscData:\n  bogus: 1\n");
    dialogs.ExpectMessage(ModuleReader::kUnrecognisedText, BoxAnswer::Cancel);
    EXPECT_FALSE(ModuleReader::LoadDefinition(module, dialogs, {}, dir_));
    EXPECT_EQ(dialogs.exitCodes, std::vector<int>{0xC0DE});
}

}  // namespace
}  // namespace fenmap

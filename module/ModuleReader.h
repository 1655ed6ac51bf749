#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dialogs.h"
#include "module/GameModule.h"
#include "module/ModuleConfig.h"
#include "module/ModuleReaderState.h"

namespace fenmap {

// Reads a game definition's data.yaml into a GameModule with libyaml's event
// parser. Every event is traced to the debug output; every scalar is first
// tried as a key (which chooses where the following value goes) and then as a
// value (which is stored there). Errors are shown in message boxes and the
// values read so far are kept; only the user's Cancel on the warning about an
// unrecognised scalar ends the program.
class ModuleReader {
  public:
    // Receives the debug trace, one text per call (each ends in "\nl").
    using TraceSink = std::function<void(std::string_view)>;

    static constexpr const char* kInitFailedText = "Failed to initialize YAML parser.";
    static constexpr const char* kLoadFailedText = "Couldn't load the YAML file!";
    // Shown with a second line: the file, the line and column, and the
    // parser's own description of the problem.
    static constexpr const char* kParseFailedText = "Problem while parsing YAML.";
    static constexpr const char* kUnrecognisedText =
        "YAML content recognized as neither key or value. (Check spelling and letter case!). "
        "Press Cancel to quit.";
    // The warning about a handler whose entries overlap, after
    // "<handler key>: pointerPad <n>".
    static constexpr const char* kSmallStrideText =
        " is below 2, so the entries of its pointer table overlap. Pages read the table as it "
        "is; the Data management commands that move records refuse it. Press Cancel to quit.";
    // Exit code when the user quits at the unrecognised-scalar warning.
    static constexpr int kQuitExitCode = 0xC0DE;

    ModuleReader(GameModule& module, Dialogs& dialogs, TraceSink trace = TraceSink());

    // Reads module.cfg in baseDir and then the module's data.yaml into module:
    // the part of loading the module that precedes the screen usage table,
    // the palette file, bitmaps and name lists. Returns the configuration for
    // those later steps, or no value when the program is ending (module.cfg
    // missing, or Cancel at a warning); EndProgram has then been called and
    // the caller must return at once.
    static std::optional<ModuleConfig> LoadDefinition(GameModule& module, Dialogs& dialogs,
                                                      const TraceSink& trace,
                                                      const std::string& baseDir = std::string());

    // Reads one data.yaml file. Returns true when loading goes on (also after
    // an error box), false when the user chose to quit and EndProgram was
    // called.
    bool ReadDataYaml(const std::string& path);
    // The same for the file's bytes as read (null: the file could not be
    // read, which is reported as a missing file is); path names the file in
    // the description of a parse error.
    bool ReadDataYamlBytes(const std::vector<uint8_t>* bytes,
                           const std::string& path = "data.yaml");

    // The two halves of scalar handling; each tells whether it accepted the
    // scalar. They work on the current state (reset by ReadDataYaml).
    bool HandleKey(std::string_view text);
    bool HandleValue(std::string_view text);

    const ModuleReaderState& State() const { return state_; }
    ModuleReaderState& State() { return state_; }

  private:
    // Writes value into the target, truncated to the width, and moves the
    // target on inside a sequence.
    void Store(uint32_t value);
    // A scalar event: key, else value, else the warning. False when the user
    // chose to quit.
    bool HandleScalar(std::string_view text);
    // After a read: the warning about every handler whose stride (pointerPad)
    // is below 2. False when the user quits there.
    bool WarnAboutStrides();
    void Trace(std::string_view text) const;

    GameModule& module_;
    Dialogs& dialogs_;
    TraceSink trace_;
    // Why ReadDataYaml could not read its file.
    std::string loadFailure_;
    ModuleReaderState state_;
};

}  // namespace fenmap

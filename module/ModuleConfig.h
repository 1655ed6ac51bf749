#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Dialogs.h"

namespace fenmap {

// Which module the editor uses: module.cfg in the working directory names a
// folder under "modules/" that holds the module's data.yaml and name lists.
// Every path the module loader reads is relative to the working directory;
// baseDir stands for it ("" is the process's current directory), so tests can
// point the loader at a folder of their own.
class ModuleConfig {
  public:
    static constexpr const char* kFileName = "module.cfg";
    static constexpr const char* kOpenFailedText = "Can't open \"module.cfg\"!";

    // The box shown when module.cfg cannot be opened: kOpenFailedText, and a
    // second line naming the folder looked in (baseDir, or the working
    // directory) and how to choose another.
    static std::string OpenFailedMessage(const std::string& baseDir);

    // Reads the module name from module.cfg in baseDir. When the file cannot
    // be opened, shows the error box, ends the program with exit code 0 and
    // returns no value (the caller stops at once, since a scripted EndProgram
    // returns).
    static std::optional<ModuleConfig> Read(Dialogs& dialogs,
                                            const std::string& baseDir = std::string());

    // The working directory as given ("" for the current one).
    std::string baseDir;
    // The first line of module.cfg, untrimmed.
    std::string name;
    // "modules/" + name + "/", relative to the working directory.
    std::string folder;

    // A path relative to the working directory, as the file system needs it.
    std::string PathOf(std::string_view relative) const;
    // A file of the module folder (data.yaml, the name lists).
    std::string ModuleFilePath(std::string_view fileName) const;
    std::string DataYamlPath() const { return ModuleFilePath("data.yaml"); }
};

}  // namespace fenmap

#include "module/ModuleConfig.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/CommonTools.h"
#include "core/WholeFile.h"
#include "core/WindowTools.h"

namespace fenmap {

std::optional<ModuleConfig> ModuleConfig::Read(Dialogs& dialogs, const std::string& baseDir) {
    ModuleConfig config;
    config.baseDir = baseDir;
    const std::string path = config.PathOf(kFileName);
    // Only a regular file is read: a folder or a FIFO of that name is no
    // file to read (and a FIFO would never answer).
    std::string reason;
    const std::optional<std::vector<uint8_t>> bytes = WholeFile::ReadRegular(path, reason);
    if (!bytes) {
        WindowTools::ShowError(dialogs, OpenFailedMessage(baseDir));
        dialogs.EndProgram(Dialogs::kFailedExitCode);
        return std::nullopt;
    }
    // The first line, without its line break; an empty file gives an empty
    // name. The file is text: a CR LF line break counts as one break, as it
    // does for a text file written on any system; nothing else is removed.
    const auto lineEnd = std::find(bytes->begin(), bytes->end(), uint8_t{'\n'});
    std::string line(bytes->begin(), lineEnd);
    if (lineEnd != bytes->end() && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    config.name = line;
    config.folder = "modules/" + config.name + "/";
    return config;
}

std::string ModuleConfig::OpenFailedMessage(const std::string& baseDir) {
    std::error_code error;
    std::filesystem::path folder = baseDir.empty() ? std::filesystem::current_path(error)
                                                   : std::filesystem::absolute(baseDir, error);
    if (error) {
        folder = baseDir.empty() ? std::filesystem::path(".") : std::filesystem::path(baseDir);
    }
    const std::string shown = CommonTools::Shortened(folder.lexically_normal().string());
    // A folder named with --game that is not there is the mistake to name.
    if (!baseDir.empty() && !std::filesystem::is_directory(folder, error)) {
        return std::string(kOpenFailedText) + "\nThe folder \"" + shown +
               "\" given with --game does not exist.";
    }
    return std::string(kOpenFailedText) + "\nLooked in the folder \"" + shown +
           "\"; start fenmap with --game DIR to read the game from another folder.";
}

std::string ModuleConfig::PathOf(std::string_view relative) const {
    if (baseDir.empty()) {
        return std::string(relative);
    }
    std::string path = baseDir;
    if (path.back() != '/') {
        path += '/';
    }
    path += relative;
    return path;
}

std::string ModuleConfig::ModuleFilePath(std::string_view fileName) const {
    return PathOf(folder + std::string(fileName));
}

}  // namespace fenmap

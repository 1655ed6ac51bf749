#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/PrintingDialogs.h"
#include "model/GameData.h"

namespace fenmap {

// The game definition and the image, loaded for a command. What the editor
// would show in a message box while loading goes to the error stream.
class CliSession {
  public:
    // The window colour the editor takes from its style (Qt's default button
    // face), with which cells that name no screen are tinted as on the page.
    static constexpr uint32_t kBackgroundPixel = 0xEFEFEF;

    explicit CliSession(std::ostream& err) : err_(err), dialogs_(err) {}

    // Reads the game definition from gameDir (the working directory when
    // none is given), then the image at romPath. False, with the reason on
    // the error stream, when either cannot be read.
    bool Load(const std::optional<std::string>& gameDir, const std::string& romPath);
    // Load, then opens the image as the editor does: what it would ask about
    // the image as warnings, and the image parsed.
    bool Open(const std::optional<std::string>& gameDir, const std::string& romPath);
    void SelectRoom(uint32_t room);

    GameData game;

  private:
    // What the editor would ask on opening the image, as warnings.
    void WarnAboutImage();

    std::ostream& err_;
    PrintingDialogs dialogs_;
};

}  // namespace fenmap

#pragma once

#include <optional>
#include <string>

#include "core/Dialogs.h"

namespace fenmap::fuzz {

// Answers every box as a user who lets the program go on would (OK, Yes),
// chooses no file and records an end of the program, so that a fuzz input
// runs through every step that the data lets it reach.
class FuzzDialogs : public Dialogs {
  public:
    BoxAnswer ShowMessage(const MessageBoxRequest& box) override {
        ++boxes;
        return box.buttons == BoxButtons::Ok || box.buttons == BoxButtons::OkCancel
                   ? BoxAnswer::Ok
                   : BoxAnswer::Yes;
    }
    std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&,
                                              const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&,
                                              const std::string&) override {
        return std::nullopt;
    }
    void EndProgram(int) override { ended = true; }

    int boxes = 0;
    bool ended = false;
};

}  // namespace fenmap::fuzz

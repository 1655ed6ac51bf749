#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Dialogs.h"

namespace fenmap {

// Dialogs for a program without windows: every message box is printed as
// one line ("Caption: text", the text's line breaks kept) to a stream and
// answered so that the work goes on (OK, Yes); file dialogs and choice
// dialogs are cancelled;
// ending the program is recorded for the caller to act on.
class PrintingDialogs : public Dialogs {
  public:
    explicit PrintingDialogs(std::ostream& stream) : stream_(stream) {}

    BoxAnswer ShowMessage(const MessageBoxRequest& box) override;
    std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override;
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override;
    std::optional<std::vector<int>> ChooseOptions(const ChoiceRequest& request) override;
    void EndProgram(int exitCode) override;

    bool Ended() const { return ended_; }
    // How many error boxes (the stop icon) were printed.
    size_t ErrorsShown() const { return errors_; }
    int ExitCode() const { return exitCode_; }

  private:
    std::ostream& stream_;
    bool ended_ = false;
    size_t errors_ = 0;
    int exitCode_ = 0;
};

}  // namespace fenmap

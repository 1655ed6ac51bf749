#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Dialogs.h"

namespace fenmap {

// Dialogs that answer every box as a user who lets the program go on would
// (OK, Yes), take the items a choice dialog offers first, choose no file and
// record an end of the program: for running
// the operations without anyone to ask (fuzzing, benchmarks, long tests).
class AgreeingDialogs : public Dialogs {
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
    // The items offered first.
    std::optional<std::vector<int>> ChooseOptions(const ChoiceRequest& request) override {
        std::vector<int> chosen;
        for (const ChoiceRequest::Question& question : request.questions) {
            chosen.push_back(question.chosen);
        }
        return chosen;
    }
    void EndProgram(int exitCode) override {
        ended = true;
        endCode = exitCode;
    }

    int boxes = 0;
    bool ended = false;
    int endCode = 0;
};

}  // namespace fenmap

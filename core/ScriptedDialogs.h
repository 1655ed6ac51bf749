#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Dialogs.h"

namespace fenmap {

// A Dialogs implementation that answers from a script instead of asking a
// person: every message box and file dialog is recorded, answered from the
// queue of expectations, and reported to onUnexpected when none is queued or
// the queued one asked for another text. Ending the program records the code.
class ScriptedDialogs : public Dialogs {
  public:
    struct Expectation {
        enum class Kind { Message, OpenFile, SaveFile, Choice };
        Kind kind = Kind::Message;
        std::string text;  // message text or dialog title to expect
        BoxAnswer answer = BoxAnswer::Ok;
        std::optional<std::string> path;          // chosen path; none cancels
        std::optional<std::vector<int>> choices;  // chosen items; none cancels
    };

    // Queue the next box with this text and the answer to give it.
    void ExpectMessage(const std::string& text, BoxAnswer answer = BoxAnswer::Ok);
    // Queue a file dialog with this title; no path means Cancel.
    void ExpectOpenFile(const std::string& title, std::optional<std::string> path);
    void ExpectSaveFile(const std::string& title, std::optional<std::string> path);
    // Queue a choice dialog with this title; no choices means Cancel.
    void ExpectChoice(const std::string& title, std::optional<std::vector<int>> choices);

    BoxAnswer ShowMessage(const MessageBoxRequest& box) override;
    std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override;
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override;
    std::optional<std::vector<int>> ChooseOptions(const ChoiceRequest& request) override;
    void EndProgram(int exitCode) override;

    // What was shown, in order.
    std::vector<MessageBoxRequest> messages;
    struct FileRequest {
        bool save = false;
        std::string title;
        std::string filter;
        std::string initialName;
    };
    std::vector<FileRequest> fileRequests;
    std::vector<ChoiceRequest> choiceRequests;
    // Exit codes passed to EndProgram, in order.
    std::vector<int> exitCodes;

    bool AllExpectationsMet() const { return expected_.empty(); }
    // Called with a description of every box or dialog not expected. The
    // default records it in unexpected.
    std::function<void(const std::string&)> onUnexpected;
    std::vector<std::string> unexpected;

  private:
    std::optional<Expectation> Take(Expectation::Kind kind, const std::string& text);
    std::deque<Expectation> expected_;
};

}  // namespace fenmap

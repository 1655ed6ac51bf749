/*
 * Plays back scripted answers in place of real dialogs. The Expect methods append to one queue;
 * each box or dialog call records its request, then has Take compare it with the front entry by
 * kind and text. A match is removed and supplies the answer, while a mismatch is reported and gets
 * a fallback reply. Expectations must therefore be queued in the order the dialogs will appear.
 */
#include "core/ScriptedDialogs.h"

#include <utility>

namespace fenmap {

void ScriptedDialogs::ExpectMessage(const std::string& text, BoxAnswer answer) {
    expected_.push_back({Expectation::Kind::Message, text, answer, std::nullopt, std::nullopt});
}

void ScriptedDialogs::ExpectOpenFile(const std::string& title, std::optional<std::string> path) {
    // Ok only fills the answer field here: ChooseOpenFile returns the path alone, and an absent
    // path is the cancel.
    expected_.push_back(
        {Expectation::Kind::OpenFile, title, BoxAnswer::Ok, std::move(path), std::nullopt});
}

void ScriptedDialogs::ExpectSaveFile(const std::string& title, std::optional<std::string> path) {
    expected_.push_back(
        {Expectation::Kind::SaveFile, title, BoxAnswer::Ok, std::move(path), std::nullopt});
}

void ScriptedDialogs::ExpectChoice(const std::string& title,
                                   std::optional<std::vector<int>> choices) {
    expected_.push_back(
        {Expectation::Kind::Choice, title, BoxAnswer::Ok, std::nullopt, std::move(choices)});
}

std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::Take(Expectation::Kind kind,
                                                                  const std::string& text) {
    // Only the front entry is considered. With A then B queued, a request for B fails and leaves A
    // in front, so B cannot match until A has been shown. The empty test must come first, as
    // front() needs an element.
    if (expected_.empty() || expected_.front().kind != kind || expected_.front().text != text) {
        std::string description = "unexpected ";
        description += kind == Expectation::Kind::Message    ? "message box"
                       : kind == Expectation::Kind::OpenFile ? "open-file dialog"
                       : kind == Expectation::Kind::SaveFile ? "save-file dialog"
                                                             : "choice dialog";
        description += ": \"" + text + "\"";
        if (!expected_.empty()) {
            description += " (expected \"" + expected_.front().text + "\")";
        }
        // A handler replaces the list: while one is set, nothing is added to unexpected.
        if (onUnexpected) {
            onUnexpected(description);
        } else {
            unexpected.push_back(description);
        }
        return std::nullopt;
    }
    // Moved out before pop_front destroys the entry.
    Expectation taken = std::move(expected_.front());
    expected_.pop_front();
    return taken;
}

BoxAnswer ScriptedDialogs::ShowMessage(const MessageBoxRequest& box) {
    // Recorded before matching, so messages also holds the unexpected boxes.
    messages.push_back(box);
    auto expectation = Take(Expectation::Kind::Message, box.text);
    if (!expectation) {
        // An unexpected box is answered the safe way: Cancel where there is one.
        return box.buttons == BoxButtons::Ok      ? BoxAnswer::Ok
               : box.buttons == BoxButtons::YesNo ? BoxAnswer::No
                                                  : BoxAnswer::Cancel;
    }
    return expectation->answer;
}

std::optional<std::string> ScriptedDialogs::ChooseOpenFile(const std::string& title,
                                                           const std::string& filter,
                                                           const std::string& initialName) {
    fileRequests.push_back({false, title, filter, initialName});
    auto expectation = Take(Expectation::Kind::OpenFile, title);
    // No value means either a scripted cancel or a failed match; only the latter was reported by
    // Take.
    return expectation ? expectation->path : std::nullopt;
}

std::optional<std::string> ScriptedDialogs::ChooseSaveFile(const std::string& title,
                                                           const std::string& filter,
                                                           const std::string& initialName) {
    fileRequests.push_back({true, title, filter, initialName});
    auto expectation = Take(Expectation::Kind::SaveFile, title);
    return expectation ? expectation->path : std::nullopt;
}

std::optional<std::vector<int>> ScriptedDialogs::ChooseOptions(const ChoiceRequest& request) {
    choiceRequests.push_back(request);
    auto expectation = Take(Expectation::Kind::Choice, request.title);
    // An empty vector is passed on as a value, distinct from the nullopt that cancels.
    return expectation ? expectation->choices : std::nullopt;
}

void ScriptedDialogs::EndProgram(int exitCode) {
    // Only records the code and returns, so the caller's following statements still run.
    exitCodes.push_back(exitCode);
}

}  // namespace fenmap

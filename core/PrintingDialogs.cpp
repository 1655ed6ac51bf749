/*
 * Answers every dialog at once, without waiting for a user, so work that asks questions can run to
 * its end unattended.
 */
#include "core/PrintingDialogs.h"

namespace fenmap {

BoxAnswer PrintingDialogs::ShowMessage(const MessageBoxRequest& box) {
    stream_ << box.caption << ": " << box.text << "\n";
    // Warnings and questions are printed too but leave the error count alone.
    if (box.icon == BoxIcon::Stop) {
        ++errors_;
    }
    switch (box.buttons) {
        case BoxButtons::YesNo:
        case BoxButtons::YesNoCancel:
            return BoxAnswer::Yes;
        // OkCancel lands here as well and is answered Ok, never Cancel.
        default:
            return BoxAnswer::Ok;
    }
}

std::optional<std::string> PrintingDialogs::ChooseOpenFile(const std::string&, const std::string&,
                                                           const std::string&) {
    return std::nullopt;
}

std::optional<std::string> PrintingDialogs::ChooseSaveFile(const std::string&, const std::string&,
                                                           const std::string&) {
    return std::nullopt;
}

std::optional<std::vector<int>> PrintingDialogs::ChooseOptions(const ChoiceRequest&) {
    return std::nullopt;
}

void PrintingDialogs::EndProgram(int exitCode) {
    // The first call wins: EndProgram(2) followed by EndProgram(0) leaves exit code 2. The call
    // returns, so the caller keeps running.
    if (!ended_) {
        ended_ = true;
        exitCode_ = exitCode;
    }
}

}  // namespace fenmap

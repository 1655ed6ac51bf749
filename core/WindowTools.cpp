/*
 * Reduces message boxes, file choosers and scroll notifications to plain integer results. The
 * dialog functions pass their request to the Dialogs object they are given and translate its
 * answer, keeping no state here. The scroll functions work on a ScrollState owned by the caller:
 * ScrollStep moves its position, SliderPosition just reads it.
 */
#include "core/WindowTools.h"

#include <algorithm>

namespace fenmap::WindowTools {

void ShowError(Dialogs& dialogs, const std::string& text) {
    dialogs.ShowMessage({Dialogs::kDefaultCaption, text, BoxIcon::Stop, BoxButtons::Ok});
}

int AskOkCancel(Dialogs& dialogs, const std::string& text, int silent, const std::string& caption) {
    if (silent != 0) {
        return -1;
    }
    BoxAnswer answer =
        dialogs.ShowMessage({caption.empty() ? std::string(Dialogs::kDefaultCaption) : caption,
                             text, BoxIcon::Warning, BoxButtons::OkCancel});
    // An answer other than Ok, whatever it is, ends up as 1.
    return answer == BoxAnswer::Ok ? 0 : 1;
}

int ChooseOpenFile(Dialogs& dialogs, std::string& name, const std::string& title,
                   const std::string& filter) {
    auto chosen = dialogs.ChooseOpenFile(title, filter, std::string());
    if (!chosen) {
        return -1;
    }
    // The path is appended, so name must come in empty if the caller wants the path alone.
    name += *chosen;
    return 0;
}

int ChooseSaveFile(Dialogs& dialogs, std::string& name, const std::string& title,
                   const std::string& filter, const std::string& initialName) {
    auto chosen = dialogs.ChooseSaveFile(title, filter, initialName);
    if (!chosen) {
        return -1;
    }
    name += *chosen;
    return 0;
}

int32_t ScrollStep(int32_t code, int32_t position, ScrollState& bar, int32_t lineStep) {
    const int32_t current = bar.position;
    int32_t next;
    switch (code) {
        case kLineUp:
            next = std::max(current - lineStep, 0);
            break;
        case kLineDown:
            // Stops at the limit: from 95 with a step of 10 and a limit of 100 the result is 100.
            next = std::min(current + lineStep, bar.Limit());
            break;
        case kPageUp:
            next = std::max(current - bar.page, 0);
            break;
        case kPageDown:
            next = std::min(current + bar.page, bar.Limit());
            break;
        case kThumbTrack:
            next = position;
            break;
        // The remaining codes, kThumbPosition and kEndScroll among them, leave the bar untouched.
        default:
            return -1;
    }
    bar.position = next;
    return next;
}

int32_t SliderPosition(int32_t code, int32_t /*position*/, const ScrollState& slider) {
    if (code == kThumbTrack || code == kEndScroll) {
        return slider.position;
    }
    return -1;
}

}  // namespace fenmap::WindowTools

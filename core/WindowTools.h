#pragma once

#include <cstdint>
#include <string>

#include "core/Dialogs.h"
#include "core/ScrollState.h"

namespace fenmap::WindowTools {

// Scroll bar and slider notification codes.
enum ScrollCode : int32_t {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7,
    kEndScroll = 8,
};

// Error box without owner: default caption, stop icon, OK.
void ShowError(Dialogs& dialogs, const std::string& text);
// Returns -1 at once when silent is not 0; otherwise a warning box with OK and
// Cancel under caption ("Error" when empty): 0 for OK, 1 for Cancel.
int AskOkCancel(Dialogs& dialogs, const std::string& text, int silent,
                const std::string& caption = std::string());
// Append the chosen full path to name and return 0, or return -1 (name left
// as it is) when cancelled.
int ChooseOpenFile(Dialogs& dialogs, std::string& name, const std::string& title,
                   const std::string& filter);
int ChooseSaveFile(Dialogs& dialogs, std::string& name, const std::string& title,
                   const std::string& filter, const std::string& initialName);

// New position after a scroll notification, or -1 when the caller should not
// scroll. Codes that move the thumb also store the new position in bar.
int32_t ScrollStep(int32_t code, int32_t position, ScrollState& bar, int32_t lineStep);
// The slider's position for thumb-track (5) and end-track (8), else -1.
int32_t SliderPosition(int32_t code, int32_t position, const ScrollState& slider);

}  // namespace fenmap::WindowTools

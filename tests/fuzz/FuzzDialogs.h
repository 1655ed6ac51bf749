#pragma once

#include "core/AgreeingDialogs.h"

namespace fenmap::fuzz {

// A fuzz input runs through every step that the data lets it reach: every
// box is answered so that the work goes on.
using FuzzDialogs = AgreeingDialogs;

}  // namespace fenmap::fuzz

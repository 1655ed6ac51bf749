#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace fenmap::demo::NtscPalette {

// The 64 NES colours as 0x00RRGGBB, computed from a model of the console's
// composite video signal: each colour is a square wave between two voltage
// levels (chosen by its luma bits) whose phase is given by its hue bits; the
// wave is decoded as YIQ over one colour cycle and turned into gamma-corrected
// RGB. Hue 0 is the grey column, hues 13 to 15 the blacks.
std::array<uint32_t, 64> Compute();

// The palette file the editor reads: 64 x (red, green, blue), 192 bytes.
std::vector<uint8_t> FileBytes();

}  // namespace fenmap::demo::NtscPalette

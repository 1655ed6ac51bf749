#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/DemoManifest.h"

namespace fenmap::demo::ModuleFiles {

// The game definition as the editor reads it: one YAML document with the
// handler sections, the bank pairs, the scalars and the four sequences.
std::string DataYaml(const DemoDefinition& definition);

// A name list: one line per entry, each ended by a line break.
std::string NameList(const std::vector<std::string>& names);

// fr_nesB.pal: the computed NES palette.
std::vector<uint8_t> PaletteFile();

// bitmap/n.bmp: the picture of physics type n, white on black (the editor
// tints it), an 8-bit bitmap with a grey colour table, 30 x 30 pixels.
std::vector<uint8_t> PhysicsIcon(int type);

// bitmap/doorN.bmp (N = 1 to 4): the entrance marker, a 16 x 16 24-bit
// bitmap.
std::vector<uint8_t> DoorImage(int number);

}  // namespace fenmap::demo::ModuleFiles

/*
 * Fills five fixed-size tables of names from text files, one line per id, and looks names up by id
 * with a bounds check.
 */
#include "module/NameLists.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/CommonTools.h"

namespace fenmap {

// The tables get their full size here because ReadNameList only overwrites entries and never grows
// a table.
NameLists::NameLists()
    : unitNames(kUnitNames),
      vramLoadNames(kVramLoadNames),
      musicNames(kMusicNames),
      roomNames(kRoomNames),
      itemNames(kItemNames) {}

void NameLists::Load(const std::string& moduleFolder, uint32_t rooms) {
    const std::filesystem::path folder(moduleFolder);
    ReadNameList((folder / "unit.txt").string(), unitNames, kUnitNames, kUnitPlaceholder);
    ReadNameList((folder / "VRAMload.txt").string(), vramLoadNames, kVramLoadNames,
                 kVramLoadPlaceholder);
    ReadNameList((folder / "music.txt").string(), musicNames, kMusicNames, kMusicPlaceholder);
    // With rooms at 10, entries 10 to 255 keep their earlier text.
    ReadNameList((folder / "roomlist.txt").string(), roomNames, std::min(rooms, kRoomNames),
                 kRoomPlaceholder);
    ReadNameList((folder / "item.txt").string(), itemNames, kItemNames, kItemPlaceholder);
}

void NameLists::ReadNameList(const std::string& path, std::vector<std::string>& table,
                             uint32_t count, std::string_view placeholder) {
    count = std::min<uint32_t>(count, static_cast<uint32_t>(table.size()));
    std::ifstream file(path, std::ios::binary);
    std::string line;
    for (uint32_t i = 0; i < count; ++i) {
        // A failed read leaves the stream false, so with count 5 a three-line file gives entries 3
        // and 4 placeholders; a blank line still counts as a name.
        if (file && std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            table[i] = line;
        } else {
            table[i] = CommonTools::ToHexText(static_cast<int32_t>(i));
            table[i] += placeholder;
        }
    }
}

const std::string& NameLists::Lookup(const std::vector<std::string>& table, uint32_t id) {
    // Static, so that the returned reference outlives the call.
    static const std::string empty;
    return id < table.size() ? table[id] : empty;
}

}  // namespace fenmap

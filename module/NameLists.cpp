#include "module/NameLists.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "core/CommonTools.h"
#include "core/WholeFile.h"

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
    // A list that cannot be read (missing, or not a regular file) gives the
    // placeholders; a line is the bytes before a line break, a CR before it
    // removed, a last line without break included.
    std::string reason;
    const std::optional<std::vector<uint8_t>> bytes = WholeFile::ReadRegular(path, reason);
    size_t at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (bytes && at < bytes->size()) {
            size_t end = at;
            while (end < bytes->size() && (*bytes)[end] != '\n') {
                ++end;
            }
            std::string line(bytes->begin() + static_cast<std::ptrdiff_t>(at),
                             bytes->begin() + static_cast<std::ptrdiff_t>(end));
            at = end + 1;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // Names go into lists, captions and messages: a line of any
            // length is cut to what they can show.
            table[i] = CommonTools::Shortened(line);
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

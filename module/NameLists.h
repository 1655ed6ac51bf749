#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fenmap {

// The module's name lists, each indexed by id. A text is the line's bytes as
// they are in the file (no character set is assumed here). Entries that were
// not read are empty texts.
class NameLists {
  public:
    static constexpr uint32_t kUnitNames = 144;
    static constexpr uint32_t kVramLoadNames = 255;
    static constexpr uint32_t kMusicNames = 256;
    static constexpr uint32_t kRoomNames = 256;
    static constexpr uint32_t kItemNames = 26;

    // Appended to the hexadecimal id of an entry the file does not give. The
    // unit and VRAM load placeholders end with a space, the others do not.
    static constexpr std::string_view kUnitPlaceholder = " : ?? ";
    static constexpr std::string_view kVramLoadPlaceholder = " : ?? ";
    static constexpr std::string_view kMusicPlaceholder = " : ??";
    static constexpr std::string_view kRoomPlaceholder = " : ??";
    static constexpr std::string_view kItemPlaceholder = " : ??";

    NameLists();
    virtual ~NameLists() = default;

    // Reads the five lists from moduleFolder ("unit.txt", "VRAMload.txt",
    // "music.txt", "roomlist.txt", "item.txt", in that order); rooms Room
    // names are read, at most kRoomNames. A missing file is not an error.
    void Load(const std::string& moduleFolder, uint32_t rooms);

    // Entries 0 to count - 1 of table (at most its size) become the file's
    // lines without their line breaks (LF or CR LF; a last line without one
    // counts). Entries the file does not reach, or all of them when it cannot
    // be opened, become ToHexText(id) + placeholder. Later lines are not read,
    // later entries are left alone.
    static void ReadNameList(const std::string& path, std::vector<std::string>& table,
                             uint32_t count, std::string_view placeholder);

    // The name of an id; an empty text for ids beyond the list.
    const std::string& UnitName(uint32_t id) const { return Lookup(unitNames, id); }
    const std::string& VramLoadName(uint32_t id) const { return Lookup(vramLoadNames, id); }
    const std::string& MusicName(uint32_t id) const { return Lookup(musicNames, id); }
    const std::string& RoomName(uint32_t id) const { return Lookup(roomNames, id); }
    const std::string& ItemName(uint32_t id) const { return Lookup(itemNames, id); }

    std::vector<std::string> unitNames;
    std::vector<std::string> vramLoadNames;
    std::vector<std::string> musicNames;
    std::vector<std::string> roomNames;
    std::vector<std::string> itemNames;

  private:
    static const std::string& Lookup(const std::vector<std::string>& table, uint32_t id);
};

}  // namespace fenmap

/*
 * Reports what an image holds: a row for each Room and a row for each data area, as text tables or
 * as one JSON object. Run first gathers everything into RoomLine and AreaLine records and only
 * then prints, so both formats show the same figures. Gathering needs an opened session, and the
 * Room figures also need each Room selected in turn. The helpers at the top make names valid UTF-8
 * and escape them for JSON.
 */
#include "tools/fenmap-cli/InfoCommand.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/CommonTools.h"
#include "model/ImageCheck.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/RoomMapView.h"
#include "rooms/Tile32Conversion.h"
#include "tools/fenmap-cli/CliOptions.h"
#include "tools/fenmap-cli/CliSession.h"

namespace fenmap {

namespace {

// Checks the pattern of lead and continuation bytes, not whether each code point is allowed. Plain
// ASCII and an empty string pass.
bool IsUtf8(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        size_t more = 0;
        // The lead byte's high bits tell how many bytes follow: 110 means one, 1110 two, 11110
        // three. Anything else from 0x80 up, such as a stray continuation byte, cannot start a
        // character.
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                more = 1;
            } else if ((c & 0xF0) == 0xE0) {
                more = 2;
            } else if ((c & 0xF8) == 0xF0) {
                more = 3;
            } else {
                return false;
            }
        }
        for (size_t k = 1; k <= more; ++k) {
            // The length is tested first, so a character cut off at the end of the string fails
            // without reading past it.
            if (i + k >= bytes.size() ||
                (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += more + 1;
    }
    return true;
}

// Bytes of a name list as UTF-8: as they are when they are UTF-8, taken as
// Latin-1 otherwise.
std::string AsUtf8(const std::string& bytes) {
    // Tested first because converting text that is already UTF-8 would encode its bytes a second
    // time.
    if (IsUtf8(bytes)) {
        return bytes;
    }
    std::string text;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // Latin-1 values equal the Unicode code points, so two bytes are enough. 0xE9 gives
            // 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Returns the text quoted for JSON. Bytes from 0x80 up pass through unchanged, so the caller has
// to supply UTF-8, as AsUtf8 does for Room names.
std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            json += escape;
        } else {
            json += static_cast<char>(c);
        }
    }
    return json + "\"";
}

// One Room's row. tile32 and tile32Over mean something only when hasLayout is true; otherwise the
// output shows null or a dash.
struct RoomLine {
    uint32_t id = 0;
    std::string name;
    uint32_t screens = 0;
    uint32_t columns = 0;
    uint32_t rows = 0;
    bool hasLayout = false;
    uint32_t tile32 = 0;
    bool tile32Over = false;
};

// One data area's row. The sizes are signed because free can be negative when an area holds more
// than it has room for.
struct AreaLine {
    std::string name;
    uint32_t start = 0;
    uint32_t end = 0;
    int64_t size = 0;
    int64_t used = 0;
    int64_t free = 0;
};

}  // namespace

const char* const InfoCommand::kHelp =
    "Usage: fenmap-cli [--game DIR] info ROM [--json]\n"
    "\n"
    "Lists the Rooms (id, name, screens in the Map Allocation list, layout size in\n"
    "screens, Tile32 blocks used) and every data area with its size, used and free\n"
    "bytes. A data area is counted from its first record to its end. --json prints\n"
    "the same as one JSON object.\n";

int InfoCommand::Run(const CliOptions& options) {
    if (options.positional.size() != 1 || options.output || options.room || options.allDir ||
        options.world || options.areas || options.trucks || options.HasGraphicsOptions()) {
        return Usage("info", "info takes one ROM file and --json");
    }
    CliSession session(err_);
    if (!session.Open(options.gameDir, options.positional[0])) {
        return kFailure;
    }
    GameData& game = session.game;

    std::vector<RoomLine> rooms;
    for (uint32_t id = 0; id < game.RoomCount(); ++id) {
        // The map view below is built from the game's current Room, so the selection has to come
        // first.
        session.SelectRoom(id);
        RoomLine line;
        line.id = id;
        line.name = AsUtf8(game.resources.names.RoomName(id));
        line.screens = game.ScreenCount(id);
        const uint32_t width = game.module.pahMapLayout.TableByte(game.image, 2, id);
        line.rows = game.module.pahMapLayout.TableByte(game.image, 3, id);
        // The stored width is two more than the columns reported: 6 gives 4. The guard keeps a
        // stored 0 or 1 from wrapping around to a huge unsigned number.
        line.columns = width > 2 ? width - 2 : 0;
        RoomMapView view;
        RoomMapConverter::BuildRoomMapView(game, view, nullptr);
        // Without a valid view there is nothing to convert, so the Tile32 figures keep their
        // defaults.
        line.hasLayout = view.valid;
        if (view.valid) {
            Tile32Conversion conversion;
            RoomMapConverter::ConvertRoomMapView(view, conversion);
            line.tile32 = conversion.count;
            line.tile32Over = conversion.overflow != 0;
        }
        rooms.push_back(line);
    }
    // Leaves the session on Room 0 and not on the last Room the loop visited.
    session.SelectRoom(0);

    std::vector<AreaLine> areas;
    for (uint32_t k = 0; k < ImageCheck::kRecordKinds; ++k) {
        const auto kind = static_cast<ImageCheck::RecordKind>(k);
        const PointerArrayHandler& handler = ImageCheck::Handler(game, kind);
        AreaLine area;
        area.name = ImageCheck::Name(kind);
        // Turns the kind's name into a heading: "palette" would become "Palettes". The name must
        // not be empty, because its first character is replaced.
        area.name += "s";
        area.name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(area.name[0])));
        area.end = handler.dataEdge;
        // Starting at the end lets the loop search for the lowest pointer; an area without a
        // usable one ends up with start equal to end and size 0.
        area.start = handler.dataEdge;
        for (uint32_t entry = 0; entry < ImageCheck::EntriesUsed(game, kind); ++entry) {
            const uint16_t pointer = handler.Pointer(game.image, 0, entry);
            // Pointers below 0x8000 lie outside the cartridge's program space in the NES address
            // map and are passed over. With an end of 0xC000 and pointers 0xB000, 0xA800 and 0,
            // the start becomes 0xA800 and the size 6144.
            if (pointer >= 0x8000 && pointer < area.start) {
                area.start = pointer;
            }
        }
        area.size = static_cast<int64_t>(area.end) - area.start;
        area.free = handler.FreeSpace;
        // With size 6144, 100 bytes free means 6044 used. When free is negative the area counts as
        // fully used, and the negative figure is still shown as the shortfall.
        area.used = area.free >= 0 ? area.size - area.free : area.size;
        areas.push_back(area);
    }
    {
        // Recounts the uses of each screen before ScreenUsage is read below. Screens are a pool of
        // 64-byte blocks, so they are measured by count and not by pointers as the other areas
        // are.
        game.RecomputeScreenUsage();
        AreaLine screens;
        screens.name = "Screens";
        screens.start = game.module.mapAllocDataStart;
        const auto count = static_cast<uint32_t>(game.ScreenUsage.size());
        // The end lies just past the last screen. The test for zero keeps count - 1 from wrapping
        // around when there are no screens.
        screens.end = count == 0 ? screens.start
                                 : static_cast<uint32_t>(game.ScreenAddressOf(count - 1)) + 64;
        screens.size = int64_t{64} * count;
        // A screen used by several Rooms counts once. With 10 screens, 7 of them in use, the row
        // shows size 640, used 448 and free 192.
        const auto used = std::count_if(game.ScreenUsage.begin(), game.ScreenUsage.end(),
                                        [](uint32_t uses) { return uses > 0; });
        screens.used = int64_t{64} * used;
        screens.free = screens.size - screens.used;
        areas.push_back(screens);
    }

    const std::string rom = options.positional[0];
    // The JSON branch writes the whole object and returns, so none of the text tables can get
    // mixed into it.
    if (options.json) {
        out_ << "{\n  \"rom\": " << JsonString(rom) << ",\n  \"size\": " << game.image.Size()
             << ",\n  \"rooms\": [\n";
        for (size_t i = 0; i < rooms.size(); ++i) {
            const RoomLine& r = rooms[i];
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%02x", r.id);
            out_ << "    {\"id\": " << r.id << ", \"idHex\": \"" << hex
                 << "\", \"name\": " << JsonString(r.name) << ", \"screens\": " << r.screens
                 << ", \"layout\": {\"columns\": " << r.columns << ", \"rows\": " << r.rows
                 << "}, \"tile32Blocks\": ";
            // Without a layout tile32Blocks is null and the key tile32OverLimit is left out, so a
            // reader of the JSON must allow for its absence.
            if (r.hasLayout) {
                out_ << r.tile32 << ", \"tile32OverLimit\": " << (r.tile32Over ? "true" : "false");
            } else {
                out_ << "null";
            }
            // JSON permits no comma after the last element, so it is written only while another
            // Room follows.
            out_ << "}" << (i + 1 < rooms.size() ? "," : "") << "\n";
        }
        out_ << "  ],\n  \"dataAreas\": [\n";
        for (size_t i = 0; i < areas.size(); ++i) {
            const AreaLine& a = areas[i];
            out_ << "    {\"name\": " << JsonString(a.name) << ", \"start\": " << a.start
                 << ", \"end\": " << a.end << ", \"size\": " << a.size << ", \"used\": " << a.used
                 << ", \"free\": " << a.free << "}" << (i + 1 < areas.size() ? "," : "") << "\n";
        }
        out_ << "  ]\n}\n";
        return kSuccess;
    }
    out_ << rom << ": " << game.image.Size() << " bytes, " << rooms.size() << " Rooms\n\n";
    char line[256];
    // Room ids as the editor shows them (hexadecimal), the decimal beside.
    std::snprintf(line, sizeof line, "%-11s %-34s %7s  %-7s %6s\n", "Room", "Name", "Screens",
                  "Layout", "Tile32");
    out_ << line;
    for (const RoomLine& r : rooms) {
        const std::string layout = std::to_string(r.columns) + " x " + std::to_string(r.rows);
        // A plus sign marks a Room whose conversion overflowed, so the number before it is not the
        // full need. A dash means there is no layout.
        const std::string tile32 =
            r.hasLayout ? std::to_string(r.tile32) + (r.tile32Over ? "+" : "") : "-";
        // The widths match those of the header row above and have to change together. They pad
        // short text but do not cut long text, so a name over 34 characters pushes its row to the
        // right.
        std::snprintf(line, sizeof line, "%-11s %-34s %7u  %-7s %6s\n",
                      CommonTools::RoomIdText(r.id).c_str(), r.name.c_str(), r.screens,
                      layout.c_str(), tile32.c_str());
        out_ << line;
    }
    out_ << "\n";
    std::snprintf(line, sizeof line, "%-26s %6s  %6s  %6s  %6s  %6s\n", "Data area", "From", "End",
                  "Size", "Used", "Free");
    out_ << line;
    for (const AreaLine& a : areas) {
        // The casts match %lld, as int64_t is plain long on some platforms. The addresses print in
        // hexadecimal here, whereas the JSON gives them as decimal numbers.
        std::snprintf(line, sizeof line, "%-26s 0x%04X  0x%04X  %6lld  %6lld  %6lld\n",
                      a.name.c_str(), a.start, a.end, static_cast<long long>(a.size),
                      static_cast<long long>(a.used), static_cast<long long>(a.free));
        out_ << line;
    }
    return kSuccess;
}

}  // namespace fenmap

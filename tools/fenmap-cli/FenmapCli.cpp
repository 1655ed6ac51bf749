/*
 * Runs a command line program that lists, checks, draws and patches cartridge images without
 * opening a window. Run turns the arguments into one Options value and hands it to the method for
 * the chosen command, whose return value is the exit status. Info, Check and Render each build
 * their own Session, which must load the game definition and the image before its GameData is
 * used; Patch works on plain file bytes and needs no Session. Info and Render also parse the image
 * before they select a Room, because what they read or draw next depends on the current Room.
 * Listings and requested help go to out_, while errors, warnings and progress go to err_, so that
 * output can be piped.
 */
#include "tools/fenmap-cli/FenmapCli.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "core/CommonTools.h"
#include "core/PatchFile.h"
#include "core/PngFile.h"
#include "core/PrintingDialogs.h"
#include "model/GameData.h"
#include "model/ImageAudit.h"
#include "model/ImageCheck.h"
#include "rooms/RoomMapConverter.h"
#include "rooms/RoomMapView.h"
#include "rooms/RoomPicture.h"
#include "rooms/Tile32Conversion.h"
#include "world/WorldMapRenderer.h"

#ifndef FENMAP_VERSION
// Used when the build does not define the version itself; it must stay a string literal or
// something else that can be streamed.
#define FENMAP_VERSION "0.1"
#endif

namespace fenmap {

namespace {

constexpr const char* kProgram = "fenmap-cli";
// The window colour the editor takes from its style (Qt's default button
// face), with which cells that name no screen are tinted as on the page.
constexpr uint32_t kBackgroundPixel = 0xEFEFEF;

// Printed on out_ with status 0 when help is asked for, but on err_ with status 2 when the command
// is left out.
const char* const kMainHelp =
    "Usage: fenmap-cli [--game DIR] COMMAND [ARGUMENTS]\n"
    "\n"
    "Information, checks, pictures and patches of the cartridge image Fenmap edits,\n"
    "without a window. The game definition (module.cfg, modules/<name>/, fr_nesB.pal,\n"
    "bitmap/) is read from the working directory, as the editor reads it, or from DIR.\n"
    "\n"
    "Commands:\n"
    "  info ROM [--json]                     the Rooms and the use of every data area\n"
    "  check ROM                             the image against the game definition\n"
    "  render ROM --room N -o FILE.png       one Room's whole map\n"
    "  render ROM --all DIR                  every Room, one PNG each\n"
    "  render ROM --world [--areas] [--trucks] -o FILE.png\n"
    "                                        the world map\n"
    "  patch make ORIGINAL MODIFIED -o OUT.ips|OUT.bps\n"
    "  patch apply BASE PATCH -o OUT\n"
    "\n"
    "Options:\n"
    "  --game DIR   read the game definition from DIR\n"
    "  --help       this text; COMMAND --help tells more about a command\n"
    "  --version    the program's version\n"
    "\n"
    "Exit status: 0 done, 1 failed (or check found problems), 2 wrong usage.\n";

const char* const kInfoHelp =
    "Usage: fenmap-cli [--game DIR] info ROM [--json]\n"
    "\n"
    "Lists the Rooms (id, name, screens in the Map Allocation list, layout size in\n"
    "screens, Tile32 blocks used) and every data area with its size, used and free\n"
    "bytes. A data area is counted from its first record to its end. --json prints\n"
    "the same as one JSON object.\n";

const char* const kCheckHelp =
    "Usage: fenmap-cli [--game DIR] check ROM\n"
    "\n"
    "Tests the image against the game definition, as the editor does when it opens an\n"
    "image, and more: the iNES header, tables and data areas past the end of the file,\n"
    "every pointer inside its data area, every list ended inside its area, records\n"
    "that overlap without being shared whole, screen addresses that name no screen,\n"
    "layout cells naming an index beyond their list, screens naming Tile32 blocks\n"
    "beyond the 146 of a set, unit types and item ids past their tables.\n"
    "One line per problem on standard output, with the Room and the file offset.\n"
    "Exit status 0 when the image is sound, 1 when a problem was found.\n";

const char* const kRenderHelp =
    "Usage: fenmap-cli [--game DIR] render ROM --room N -o FILE.png\n"
    "       fenmap-cli [--game DIR] render ROM --all DIR\n"
    "       fenmap-cli [--game DIR] render ROM --world [--areas] [--trucks] -o FILE.png\n"
    "\n"
    "Draws Room N's whole map at 1:1 (256 x 240 pixels a screen) as the Map editing\n"
    "page draws it, cells that name no screen dimmed; --all draws every Room with a\n"
    "map layout into DIR as room-NNN-Name.png. N is decimal or 0x hexadecimal.\n"
    "--world draws the world map at 1:1 (208 x 144 pixels) as the Main Map Editor\n"
    "draws it, with the overworld's graphics; --areas adds the Area markers with\n"
    "Area 0 selected (its frame, chopper and path preview), --trucks every truck at\n"
    "its start with truck 0's route.\n";

const char* const kPatchHelp =
    "Usage: fenmap-cli patch make ORIGINAL MODIFIED -o OUT.ips|OUT.bps\n"
    "       fenmap-cli patch apply BASE PATCH -o OUT\n"
    "\n"
    "make writes the patch that turns ORIGINAL into MODIFIED, as IPS or BPS after the\n"
    "name's extension (IPS reaches 16 MiB; BPS carries CRC-32 checksums of both\n"
    "images). apply writes BASE with the patch applied to OUT; a BPS patch made for\n"
    "another image is refused, naming both checksums, and nothing is written.\n";

}  // namespace

// Holds the parsed command line before any command judges it. The optional members tell an option
// that was not given from one given with an empty value, which lets each command refuse options
// that belong to another.
struct FenmapCli::Options {
    std::string command;
    // Words that are neither options nor the command, in order. For patch the first is make or
    // apply and the two file names follow; for the others the only one is the ROM path.
    std::vector<std::string> positional;
    std::optional<std::string> gameDir;
    std::optional<std::string> output;
    std::optional<std::string> room;
    std::optional<std::string> allDir;
    bool json = false;
    bool world = false;
    bool areas = false;
    bool trucks = false;
    bool help = false;
};

namespace {

// Goes by the form of the bytes: the lead byte tells how many continuation bytes must follow. 0xC3
// 0xA9 passes with one, while 0xE9 followed by 'a' fails, since 0x61 & 0xC0 is 0x40 and not 0x80.
// Empty text passes.
bool IsUtf8(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        size_t more = 0;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                more = 1;
            } else if ((c & 0xF0) == 0xE0) {
                more = 2;
            } else if ((c & 0xF8) == 0xF0) {
                more = 3;
            } else {
                // Reached by a continuation byte standing where a lead byte should be (0x80 to
                // 0xBF) and by 0xF8 and above.
                return false;
            }
        }
        for (size_t k = 1; k <= more; ++k) {
            // The length is tested first, so a sequence cut off at the end of the text is refused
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
    if (IsUtf8(bytes)) {
        return bytes;
    }
    std::string text;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // A Latin-1 byte is its own code point and always fits two UTF-8 bytes: 0xE9 gives
            // 0xC0 | 3 = 0xC3 and then 0x80 | 0x29 = 0xA9. The shift binds tighter than the or.
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Returns the text with its quotes. Only the quote, the backslash and control characters are
// escaped; bytes from 0x80 up pass unchanged, so the result is UTF-8 just when the text is. This
// is why Info passes Room names through AsUtf8 first.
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

// A Room number in decimal or 0x hexadecimal; no value when it is neither.
std::optional<uint32_t> ParseNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // A bare "0x" is too short to count as hexadecimal; it is then read as decimal and refused at
    // the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // Eight digits is the most that fits 32 bits in both bases (0xFFFFFFFF and 99999999), so the
    // conversion below can neither overflow nor throw.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    // Every character is tested because std::stoul alone would accept a sign, leading spaces and
    // trailing text.
    for (char c : digits) {
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                  : std::isdigit(static_cast<unsigned char>(c)))) {
            return std::nullopt;
        }
    }
    // The base is given outright, so a leading zero does not mean octal: "010" is 10 and "0x1F" is
    // 31.
    return static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
}

// A Room's name for a file name: letters and digits kept, runs of anything
// else one '-'.
std::string FileNamePart(const std::string& name) {
    // "Deep  Cave (2)" becomes "Deep-Cave-2": the second space and the bracket add nothing after a
    // dash, and the dash left by the last bracket is removed at the end. A name without letters or
    // digits gives an empty string, which the caller must allow for.
    std::string part;
    for (unsigned char c : name) {
        if (std::isalnum(c) != 0 && c < 0x80) {
            part += static_cast<char>(c);
        } else if (!part.empty() && part.back() != '-') {
            part += '-';
        }
    }
    while (!part.empty() && part.back() == '-') {
        part.pop_back();
    }
    return part;
}

// The game definition and the image, loaded for a command.
class Session {
  public:
    explicit Session(std::ostream& err) : err_(err), dialogs_(err) {}

    // Reads the definition first and the image second, and stops at the first failure. The message
    // is already on err_ when this returns false, so callers only return kFailure.
    bool Load(const std::optional<std::string>& gameDir, const std::string& romPath) {
        if (!game.LoadModule(dialogs_, {}, gameDir.value_or(std::string()))) {
            err_ << kProgram << ": the game definition could not be read"
                 << (gameDir ? " from " + *gameDir : std::string(" from the working directory"))
                 << ".\n";
            return false;
        }
        game.BackgroundPixel = kBackgroundPixel;
        if (!game.image.Load(romPath)) {
            err_ << kProgram << ": Failed to load the ROM file " << romPath << ".\n";
            return false;
        }
        return true;
    }

    // What the editor would ask on opening the image, as warnings.
    void WarnAboutImage() {
        // Prints at most kProblemsShown problems and counts the rest in one closing line. The
        // warnings do not stop the command or change its exit status.
        const std::vector<ImageProblem> problems = ImageCheck::Run(game);
        const size_t shown = std::min<size_t>(problems.size(), ImageCheck::kProblemsShown);
        for (size_t i = 0; i < shown; ++i) {
            err_ << kProgram << ": warning: " << problems[i].Line() << "\n";
        }
        if (problems.size() > shown) {
            err_ << kProgram << ": warning: ... and " << problems.size() - shown
                 << " more (see fenmap-cli check).\n";
        }
    }

    // The id is narrowed to a byte, so 256 would select Room 0; callers pass only ids below
    // RoomCount(). The call to game.SelectRoom() must follow the assignment, as it is given no id
    // of its own.
    void SelectRoom(uint32_t room) {
        game.currentRoom = static_cast<uint8_t>(room);
        game.SelectRoom();
    }

    GameData game;

  private:
    std::ostream& err_;
    PrintingDialogs dialogs_;
};

// One Room's row, gathered before anything is printed so that the table and the JSON show the same
// figures.
struct RoomLine {
    uint32_t id = 0;
    std::string name;
    uint32_t screens = 0;
    uint32_t columns = 0;
    uint32_t rows = 0;
    bool hasLayout = false;
    // Means something only when hasLayout is set; otherwise it stays 0 and is printed as null or
    // "-".
    uint32_t tile32 = 0;
    bool tile32Over = false;
};

// One data area's row. The end is the address just past the area, and the sizes are signed because
// an area's free space can be negative.
struct AreaLine {
    std::string name;
    uint32_t start = 0;
    uint32_t end = 0;
    int64_t size = 0;
    int64_t used = 0;
    int64_t free = 0;
};

}  // namespace

// Returns kWrongUsage so that a caller can report and leave in one statement. With an empty
// command the hint points at the general help instead of a command's own.
int FenmapCli::Usage(const std::string& command, const std::string& problem) {
    err_ << kProgram << ": " << problem << "\n";
    err_ << "Try '" << kProgram << (command.empty() ? "" : " " + command) << " --help'.\n";
    return kWrongUsage;
}

// An empty or unknown name falls through to the main help, so this cannot fail.
void FenmapCli::Help(const std::string& command) {
    if (command == "info") {
        out_ << kInfoHelp;
    } else if (command == "check") {
        out_ << kCheckHelp;
    } else if (command == "render") {
        out_ << kRenderHelp;
    } else if (command == "patch") {
        out_ << kPatchHelp;
    } else {
        out_ << kMainHelp;
    }
}

// Options may stand before or after the command, since the loop only collects them and nothing is
// carried out until all arguments are read. When a valued option is repeated, the last value wins.
int FenmapCli::Run(const std::vector<std::string>& arguments) {
    Options options;
    // Options that take a value, and where it goes.
    const std::map<std::string, std::optional<std::string> Options::*> valued = {
        {"--game", &Options::gameDir},
        {"-o", &Options::output},
        {"--output", &Options::output},
        {"--room", &Options::room},
        {"--all", &Options::allDir}};
    // Both tables map a spelling to a member of Options, so a new option needs an entry here and a
    // member, and then a refusal in each command that does not take it.
    const std::map<std::string, bool Options::*> flags = {
        {"--json", &Options::json},     {"--world", &Options::world}, {"--areas", &Options::areas},
        {"--trucks", &Options::trucks}, {"--help", &Options::help},   {"-h", &Options::help}};
    bool version = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--version") {
            version = true;
        } else if (auto v = valued.find(argument); v != valued.end()) {
            if (i + 1 >= arguments.size()) {
                return Usage(options.command, "the option " + argument + " needs a value");
            }
            // The next argument is taken as the value whatever it looks like, and stepping i keeps
            // it from being read again: "-o --json" names a file "--json".
            options.*(v->second) = arguments[++i];
        } else if (auto f = flags.find(argument); f != flags.end()) {
            options.*(f->second) = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone "-" does not get here; the length test lets it through as an ordinary word.
            return Usage(options.command, "unknown option " + argument);
        } else if (options.command.empty()) {
            options.command = argument;
        } else {
            options.positional.push_back(argument);
        }
    }
    // Tested after the loop, so an unknown option or a missing value is reported even when
    // --version is present.
    if (version) {
        out_ << kProgram << " " << FENMAP_VERSION << "\n";
        return kSuccess;
    }
    // "help render" prints the same text as "render --help".
    if (options.command == "help") {
        Help(options.positional.empty() ? std::string() : options.positional[0]);
        return kSuccess;
    }
    // Comes before the commands check their arguments, so "render --help" works without a ROM
    // file. With no command, the empty name selects the main help.
    if (options.help) {
        Help(options.command);
        return kSuccess;
    }
    if (options.command.empty()) {
        err_ << kMainHelp;
        return kWrongUsage;
    }
    if (options.command == "info") {
        return Info(options);
    }
    if (options.command == "check") {
        return Check(options);
    }
    if (options.command == "render") {
        return Render(options);
    }
    if (options.command == "patch") {
        return Patch(options);
    }
    return Usage("", "unknown command " + options.command);
}

// Collects all Rooms and data areas first and then prints them as JSON or as a table. Options of
// other commands are refused rather than ignored.
int FenmapCli::Info(const Options& options) {
    if (options.positional.size() != 1 || options.output || options.room || options.allDir ||
        options.world || options.areas || options.trucks) {
        return Usage("info", "info takes one ROM file and --json");
    }
    Session session(err_);
    if (!session.Load(options.gameDir, options.positional[0])) {
        return kFailure;
    }
    session.WarnAboutImage();
    GameData& game = session.game;
    game.ParseImage();

    std::vector<RoomLine> rooms;
    for (uint32_t id = 0; id < game.RoomCount(); ++id) {
        // The map view below is built from the current Room, so the Room must be selected before
        // its line is filled.
        session.SelectRoom(id);
        RoomLine line;
        line.id = id;
        line.name = AsUtf8(game.resources.names.RoomName(id));
        line.screens = game.ScreenCount(id);
        const uint32_t width = game.module.pahMapLayout.TableByte(game.image, 2, id);
        line.rows = game.module.pahMapLayout.TableByte(game.image, 3, id);
        // The stored width is two more than the columns reported: 18 gives 16. Widths of 2 or less
        // give 0, because the unsigned subtraction would wrap.
        line.columns = width > 2 ? width - 2 : 0;
        RoomMapView view;
        RoomMapConverter::BuildRoomMapView(game, view, nullptr);
        line.hasLayout = view.valid;
        if (view.valid) {
            Tile32Conversion conversion;
            RoomMapConverter::ConvertRoomMapView(view, conversion);
            line.tile32 = conversion.count;
            line.tile32Over = conversion.overflow != 0;
        }
        rooms.push_back(line);
    }
    session.SelectRoom(0);

    std::vector<AreaLine> areas;
    for (uint32_t k = 0; k < ImageCheck::kRecordKinds; ++k) {
        const auto kind = static_cast<ImageCheck::RecordKind>(k);
        const PointerArrayHandler& handler = ImageCheck::Handler(game, kind);
        AreaLine area;
        area.name = ImageCheck::Name(kind);
        area.name += "s";
        // The "s" added above also guarantees that there is a first character to change.
        area.name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(area.name[0])));
        area.end = handler.dataEdge;
        // The search for the lowest pointer starts at the end of the area, so an area without a
        // usable pointer comes out with size 0.
        area.start = handler.dataEdge;
        for (uint32_t entry = 0; entry < ImageCheck::EntriesUsed(game, kind); ++entry) {
            const uint16_t pointer = handler.Pointer(game.image, 0, entry);
            // Cartridge ROM is addressed from 0x8000 up, so lower values are not taken for
            // records. With pointers 0x9C04, 0 and 0x9C00 and an edge of 0x9C20, the start becomes
            // 0x9C00 and the size 32.
            if (pointer >= 0x8000 && pointer < area.start) {
                area.start = pointer;
            }
        }
        area.size = static_cast<int64_t>(area.end) - area.start;
        area.free = handler.FreeSpace;
        // Used never exceeds the size: 32 bytes with 10 free give 22 used, while a free count of
        // -3 gives 32 used and is still shown as -3.
        area.used = area.free >= 0 ? area.size - area.free : area.size;
        areas.push_back(area);
    }
    {
        // Must run before ScreenUsage is read, since both the number of screens and their use are
        // taken from it.
        game.RecomputeScreenUsage();
        AreaLine screens;
        screens.name = "Screens";
        screens.start = game.module.mapAllocDataStart;
        const auto count = static_cast<uint32_t>(game.ScreenUsage.size());
        // Without screens, count - 1 would wrap to a huge index, so the area is then empty.
        // Otherwise the end lies 64 bytes, one screen, past the address of the last one.
        screens.end = count == 0 ? screens.start
                                 : static_cast<uint32_t>(game.ScreenAddressOf(count - 1)) + 64;
        screens.size = int64_t{64} * count;
        // A screen used many times counts once. Ten screens of which seven are used give 640 bytes
        // in all, 448 used and 192 free.
        const auto used = std::count_if(game.ScreenUsage.begin(), game.ScreenUsage.end(),
                                        [](uint32_t uses) { return uses > 0; });
        screens.used = int64_t{64} * used;
        screens.free = screens.size - screens.used;
        areas.push_back(screens);
    }

    const std::string rom = options.positional[0];
    if (options.json) {
        out_ << "{\n  \"rom\": " << JsonString(rom) << ",\n  \"size\": " << game.image.Size()
             << ",\n  \"rooms\": [\n";
        for (size_t i = 0; i < rooms.size(); ++i) {
            const RoomLine& r = rooms[i];
            out_ << "    {\"id\": " << r.id << ", \"name\": " << JsonString(r.name)
                 << ", \"screens\": " << r.screens << ", \"layout\": {\"columns\": " << r.columns
                 << ", \"rows\": " << r.rows << "}, \"tile32Blocks\": ";
            // A Room without a layout gets null, and the key tile32OverLimit is then left out, so
            // a reader of the JSON must not expect it in each Room.
            if (r.hasLayout) {
                out_ << r.tile32 << ", \"tile32OverLimit\": " << (r.tile32Over ? "true" : "false");
            } else {
                out_ << "null";
            }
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
    // Shared by all rows below; snprintf keeps each within the buffer. The column widths pad short
    // names but do not cut long ones.
    char line[256];
    std::snprintf(line, sizeof line, "%4s  %-34s %7s  %-7s %6s\n", "Room", "Name", "Screens",
                  "Layout", "Tile32");
    out_ << line;
    for (const RoomLine& r : rooms) {
        const std::string layout = std::to_string(r.columns) + " x " + std::to_string(r.rows);
        // A trailing "+" marks a Room whose conversion overflowed, the table's counterpart of
        // tile32OverLimit.
        const std::string tile32 =
            r.hasLayout ? std::to_string(r.tile32) + (r.tile32Over ? "+" : "") : "-";
        std::snprintf(line, sizeof line, "%4u  %-34s %7u  %-7s %6s\n", r.id, r.name.c_str(),
                      r.screens, layout.c_str(), tile32.c_str());
        out_ << line;
    }
    out_ << "\n";
    std::snprintf(line, sizeof line, "%-26s %6s  %6s  %6s  %6s  %6s\n", "Data area", "From", "End",
                  "Size", "Used", "Free");
    out_ << line;
    for (const AreaLine& a : areas) {
        // The casts are needed because %lld takes long long, while int64_t is plain long on some
        // platforms.
        std::snprintf(line, sizeof line, "%-26s 0x%04X  0x%04X  %6lld  %6lld  %6lld\n",
                      a.name.c_str(), a.start, a.end, static_cast<long long>(a.size),
                      static_cast<long long>(a.used), static_cast<long long>(a.free));
        out_ << line;
    }
    return kSuccess;
}

// Writes only the problem lines to out_ and the closing count to err_, so piped output is one
// problem per line. A found problem returns the same status as an image that could not be loaded.
int FenmapCli::Check(const Options& options) {
    if (options.positional.size() != 1 || options.output || options.room || options.allDir ||
        options.json || options.world || options.areas || options.trucks) {
        return Usage("check", "check takes one ROM file");
    }
    Session session(err_);
    if (!session.Load(options.gameDir, options.positional[0])) {
        return kFailure;
    }
    const std::vector<ImageProblem> problems = ImageAudit::Run(session.game);
    for (const ImageProblem& problem : problems) {
        out_ << problem.Line() << "\n";
    }
    if (problems.empty()) {
        err_ << options.positional[0] << ": no problems found.\n";
        return kSuccess;
    }
    err_ << options.positional[0] << ": " << problems.size()
         << (problems.size() == 1 ? " problem" : " problems") << " found.\n";
    return kFailure;
}

int FenmapCli::Render(const Options& options) {
    // Exactly one mode must be chosen: "--room 3 --world" counts 2 and no mode counts 0, and both
    // are refused.
    const int modes = (options.room ? 1 : 0) + (options.allDir ? 1 : 0) + (options.world ? 1 : 0);
    if (options.positional.size() != 1 || modes != 1 || options.json) {
        return Usage("render", "render takes one ROM file and one of --room N, --all DIR, --world");
    }
    // From here on the branches for one Room and for the world may dereference options.output
    // without testing it again.
    if (!options.allDir && !options.output) {
        return Usage("render", "render --room and --world need -o FILE.png");
    }
    if (options.allDir && options.output) {
        return Usage("render", "render --all writes into its folder; -o is not used");
    }
    if (!options.world && (options.areas || options.trucks)) {
        return Usage("render", "--areas and --trucks belong to --world");
    }
    // Parsed before the Session loads, so a malformed number is refused without reading any file.
    // Whether the Room exists can only be tested after loading.
    std::optional<uint32_t> room;
    if (options.room) {
        room = ParseNumber(*options.room);
        if (!room) {
            return Usage("render", "--room needs a Room number, not " + *options.room);
        }
    }
    Session session(err_);
    if (!session.Load(options.gameDir, options.positional[0])) {
        return kFailure;
    }
    session.WarnAboutImage();
    GameData& game = session.game;
    game.ParseImage();

    if (options.world) {
        // Room 0 is current, as in the editor after opening an image; the
        // overworld's graphics are loaded over its pattern memory.
        session.SelectRoom(0);
        SurfaceBuffer picture;
        WorldMapRenderer::RenderWorldMap(game, picture, options.areas, options.trucks);
        std::string error;
        if (!PngFile::Write(*options.output, picture.surface, error)) {
            err_ << kProgram << ": " << error << "\n";
            return kFailure;
        }
        return kSuccess;
    }

    if (room) {
        // Counts as wrong usage, not as failure, although the image had to be loaded to find out.
        if (*room >= game.RoomCount()) {
            return Usage("render", "there is no Room " + *options.room + "; the game has " +
                                       std::to_string(game.RoomCount()));
        }
        session.SelectRoom(*room);
        std::string error;
        if (!RoomPicture::Export(game, *options.output, error)) {
            err_ << kProgram << ": " << error << "\n";
            return kFailure;
        }
        return kSuccess;
    }

    std::error_code failure;
    std::filesystem::create_directories(*options.allDir, failure);
    // The folder's presence decides, not the error code above, so a folder that already exists is
    // fine.
    if (!std::filesystem::is_directory(*options.allDir)) {
        err_ << kProgram << ": cannot make the folder " << *options.allDir << ".\n";
        return kFailure;
    }
    // Progress is shown only on a terminal; in a redirected log the carriage returns would pile up
    // in one long line.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    uint32_t written = 0;
    std::vector<std::string> skipped;
    for (uint32_t id = 0; id < game.RoomCount(); ++id) {
        if (terminal) {
            // The carriage return makes each message overwrite the last. As no newline follows, it
            // has to be flushed to appear.
            err_ << "\rRendering Room " << id + 1 << " of " << game.RoomCount() << "..."
                 << std::flush;
        }
        session.SelectRoom(id);
        char number[16];
        // Three digits keep the files in Room order when sorted by name. Sixteen bytes hold the
        // five characters of "room-", the ten digits of the largest id and the terminator.
        std::snprintf(number, sizeof number, "room-%03u", id);
        const std::string part = FileNamePart(game.resources.names.RoomName(id));
        // Room 7 named "Old Mill" becomes room-007-Old-Mill.png. When no part of the name can be
        // kept, the dash goes too: room-007.png.
        const std::string path = (std::filesystem::path(*options.allDir) /
                                  (number + (part.empty() ? "" : "-" + part) + ".png"))
                                     .string();
        std::string error;
        SurfaceBuffer picture;
        if (!RoomPicture::Draw(game, picture, error)) {
            // A Room that cannot be drawn does not stop the run. Its reason is kept until the loop
            // ends so that it does not break into the progress line.
            skipped.push_back(error);
            continue;
        }
        // A failed write does end the run; pictures written before it stay in the folder.
        if (!PngFile::Write(path, picture.surface, error)) {
            if (terminal) {
                err_ << "\n";
            }
            err_ << kProgram << ": " << error << "\n";
            return kFailure;
        }
        ++written;
    }
    if (terminal) {
        err_ << "\n";
    }
    for (const std::string& reason : skipped) {
        err_ << kProgram << ": skipped: " << reason << "\n";
    }
    err_ << "Rendered " << written << " of " << game.RoomCount() << " Rooms into "
         << *options.allDir << ".\n";
    return kSuccess;
}

// Handles make and apply together, as both read two files, compute a result in memory and write it
// to one output.
int FenmapCli::Patch(const Options& options) {
    // The test for an empty list must come first, because the rest reads the first word.
    if (options.positional.empty() ||
        (options.positional[0] != "make" && options.positional[0] != "apply")) {
        return Usage("patch", "patch needs make or apply");
    }
    const bool make = options.positional[0] == "make";
    if (options.positional.size() != 3 || !options.output || options.room || options.allDir ||
        options.json || options.world || options.areas || options.trucks) {
        return Usage("patch", make ? "patch make takes ORIGINAL MODIFIED -o OUT.ips|OUT.bps"
                                   : "patch apply takes BASE PATCH -o OUT");
    }
    // Only make depends on the format. Apply is not given one, so its output may have any
    // extension.
    const PatchFile::Format format = PatchFile::FormatOfName(*options.output);
    if (make && format == PatchFile::Format::Unknown) {
        return Usage("patch", "the patch file name must end in .ips or .bps");
    }
    std::vector<std::vector<uint8_t>> inputs;
    // Starts at 1 to skip the word make or apply. The order matters below: inputs[0] is ORIGINAL
    // or BASE, inputs[1] is MODIFIED or PATCH.
    for (size_t i = 1; i < 3; ++i) {
        auto bytes = CommonTools::ReadWholeFile(options.positional[i]);
        if (!bytes) {
            err_ << kProgram << ": Failed to read the file " << options.positional[i] << ".\n";
            return kFailure;
        }
        inputs.push_back(std::move(*bytes));
    }
    std::vector<uint8_t> result;
    std::string error;
    // The whole result is built before the output file is touched, so a refused patch leaves an
    // existing file as it was.
    const bool done = make ? PatchFile::Make(format, inputs[0], inputs[1], result, error)
                           : PatchFile::Apply(inputs[0], inputs[1], result, error);
    if (!done) {
        err_ << kProgram << ": " << error << " Nothing was written.\n";
        return kFailure;
    }
    // An empty result is reported as a failed write without calling WriteWholeFile.
    if (result.empty() || !CommonTools::WriteWholeFile(*options.output, result.data(),
                                                       static_cast<uint32_t>(result.size()))) {
        err_ << kProgram << ": Failed to write the file " << *options.output << ".\n";
        return kFailure;
    }
    err_ << "Wrote " << *options.output << " (" << result.size() << " bytes).\n";
    return kSuccess;
}

}  // namespace fenmap

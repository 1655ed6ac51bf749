#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fenmap {

// fenmap-cli's command line as read: the command, the arguments that are not
// options, and every option's value.
struct CliOptions {
    std::string command;
    std::vector<std::string> positional;
    std::optional<std::string> gameDir;
    std::optional<std::string> output;
    std::optional<std::string> room;
    std::optional<std::string> allDir;
    std::optional<std::string> bank;
    std::optional<std::string> palette;
    bool sprites = false;
    std::optional<std::string> pngDir;
    bool json = false;
    bool world = false;
    bool areas = false;
    bool trucks = false;
    // The overlays of render --room and --all.
    bool grid = false;
    bool tile32Grid = false;
    bool doors = false;
    bool units = false;
    bool help = false;
    bool version = false;

    // Reads the command line (without the program name): the first argument
    // that is not an option is the command, the others follow it in order.
    // False, with problem set, for an unknown option or one without its
    // value; command then holds what was read before it.
    bool Parse(const std::vector<std::string>& arguments, std::string& problem);
    // True when one of the graphics options (--bank, --palette, --sprites)
    // was given: the commands that take none refuse them.
    bool HasGraphicsOptions() const { return bank || palette || sprites; }

    // A number in decimal or 0x hexadecimal (a Room, a bank, a palette); no
    // value when it is neither.
    static std::optional<uint32_t> ParseNumber(const std::string& text);
};

}  // namespace fenmap

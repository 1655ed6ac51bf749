/*
 * Turns the argument list into the fields of CliOptions and turns option text into numbers. Parse
 * makes one pass, looking each argument up in two tables that map an option's spelling to the
 * member it sets. What matches neither becomes the command or a positional argument. Values stay
 * as text here; a command that needs a number passes the text to ParseNumber itself.
 */
#include "tools/fenmap-cli/CliOptions.h"

#include <cctype>
#include <map>

namespace fenmap {

bool CliOptions::Parse(const std::vector<std::string>& arguments, std::string& problem) {
    // Options that take a value, and where it goes.
    const std::map<std::string, std::optional<std::string> CliOptions::*> valued = {
        {"--game", &CliOptions::gameDir},    {"-o", &CliOptions::output},
        {"--output", &CliOptions::output},   {"--room", &CliOptions::room},
        {"--all", &CliOptions::allDir},      {"--bank", &CliOptions::bank},
        {"--palette", &CliOptions::palette}, {"--png", &CliOptions::pngDir}};
    // Two spellings may share a member, as --help and -h do, so a new alias is just another row.
    const std::map<std::string, bool CliOptions::*> flags = {
        {"--json", &CliOptions::json},
        {"--world", &CliOptions::world},
        {"--areas", &CliOptions::areas},
        {"--trucks", &CliOptions::trucks},
        {"--sprites", &CliOptions::sprites},
        {"--help", &CliOptions::help},
        {"-h", &CliOptions::help},
        {"--grid", &CliOptions::grid},
        {"--tile32-grid", &CliOptions::tile32Grid},
        {"--doors", &CliOptions::doors},
        {"--units", &CliOptions::units}};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--version") {
            version = true;
        } else if (auto v = valued.find(argument); v != valued.end()) {
            // A value is whatever follows, even if it starts with a dash: "-o --json" stores
            // "--json" as the output and leaves json false. Only the end of the list counts as a
            // missing value.
            if (i + 1 >= arguments.size()) {
                problem = "the option " + argument + " needs a value";
                return false;
            }
            // The increment consumes the value so the loop does not read it again as an argument.
            // A repeated option keeps its last value.
            this->*(v->second) = arguments[++i];
        } else if (auto f = flags.find(argument); f != flags.end()) {
            this->*(f->second) = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone "-" is too short to reach this branch and is taken as an ordinary argument.
            problem = "unknown option " + argument;
            return false;
        } else if (command.empty()) {
            command = argument;
        } else {
            positional.push_back(argument);
        }
    }
    return true;
}

std::optional<uint32_t> CliOptions::ParseNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // A bare "0x" is not counted as hexadecimal; it goes on as decimal and fails at the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // Eight digits are at most 0xFFFFFFFF or 99999999, so the result fits 32 bits and stoul below
    // cannot throw. Leading zeros count towards the eight.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    // Checking every character rejects signs, spaces and trailing text, which stoul by itself
    // would accept.
    for (char c : digits) {
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                  : std::isdigit(static_cast<unsigned char>(c)))) {
            return std::nullopt;
        }
    }
    return static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
}

}  // namespace fenmap

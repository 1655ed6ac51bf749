/*
 * Reads the command line, answers requests for help or the version, and hands everything else to
 * the class of the named command. Run is a chain of early returns whose order decides which answer
 * wins: parse errors, version, help, a missing command, misplaced options, then the command
 * itself. Options that belong to one command are checked here, so the others need not refuse them.
 * The chosen command writes to the same two streams, and its status becomes the program's.
 */
#include "tools/fenmap-cli/FenmapCli.h"

#include "tools/fenmap-cli/CheckCommand.h"
#include "tools/fenmap-cli/CliOptions.h"
#include "tools/fenmap-cli/DiffCommand.h"
#include "tools/fenmap-cli/GfxCommand.h"
#include "tools/fenmap-cli/InfoCommand.h"
#include "tools/fenmap-cli/PaletteCommand.h"
#include "tools/fenmap-cli/PatchCommand.h"
#include "tools/fenmap-cli/RenderCommand.h"

#ifndef FENMAP_VERSION
// Used only when the build does not define FENMAP_VERSION itself; it must be a string literal or
// something else that can be streamed.
#define FENMAP_VERSION "0.1"
#endif

namespace fenmap {

namespace {

// This text is kept by hand beside the dispatch in Run and the option tables in CliOptions::Parse,
// so a new command or option has to be added in each place.
const char* const kMainHelp =
    "Usage: fenmap-cli [--game DIR] COMMAND [ARGUMENTS]\n"
    "\n"
    "Information, checks, pictures, patches, graphics and palettes of the cartridge\n"
    "image Fenmap edits, without a window. The game definition (module.cfg,\n"
    "modules/<name>/, fr_nesB.pal, bitmap/) is read from the working directory, as\n"
    "the editor reads it, or from DIR.\n"
    "\n"
    "Commands:\n"
    "  info ROM [--json]                     the Rooms and the use of every data area\n"
    "  check ROM                             the image against the game definition\n"
    "  render ROM --room N [--grid] [--tile32-grid] [--doors] [--units] -o FILE.png\n"
    "                                        one Room's whole map, with overlays\n"
    "  render ROM --all DIR [OVERLAYS]       every Room, one PNG each\n"
    "  render ROM --world [--areas] [--trucks] -o FILE.png\n"
    "                                        the world map\n"
    "  diff A B [--png DIR]                  what differs between two images, by Room\n"
    "  patch make ORIGINAL MODIFIED -o OUT.ips|OUT.bps\n"
    "  patch apply BASE PATCH -o OUT\n"
    "  gfx export ROM (--bank N | --room N | --sprites) [--palette K] -o FILE.png\n"
    "                                        tile graphics as an indexed PNG\n"
    "  gfx import ROM FILE.png (--bank N | --room N | --sprites) [--palette K] -o OUT.nes\n"
    "                                        an edited PNG back into a copy of ROM\n"
    "  palette export ROM --room N -o FILE.gpl\n"
    "                                        a Room's palette record as a GIMP palette\n"
    "  palette import ROM FILE.gpl --room N -o OUT.nes\n"
    "\n"
    "Options:\n"
    "  --game DIR   read the game definition from DIR\n"
    "  --help       this text; COMMAND --help tells more about a command\n"
    "  --version    the program's version\n"
    "\n"
    "Exit status: 0 done, 1 failed (or check found problems, or diff differences),\n"
    "2 wrong usage.\n";

}  // namespace

// An empty or unknown name falls through to the main help, so "help nonsense" prints the general
// text and still exits with 0.
void FenmapCli::Help(const std::string& command) {
    if (command == "info") {
        out_ << InfoCommand::kHelp;
    } else if (command == "check") {
        out_ << CheckCommand::kHelp;
    } else if (command == "render") {
        out_ << RenderCommand::kHelp;
    } else if (command == "patch") {
        out_ << PatchCommand::kHelp;
    } else if (command == "diff") {
        out_ << DiffCommand::kHelp;
    } else if (command == "gfx") {
        out_ << GfxCommand::kHelp;
    } else if (command == "palette") {
        out_ << PaletteCommand::kHelp;
    } else {
        out_ << kMainHelp;
    }
}

int FenmapCli::Run(const std::vector<std::string>& arguments) {
    CliOptions options;
    std::string problem;
    if (!options.Parse(arguments, problem)) {
        // Parse stops at the bad argument, so options.command is the command only if it came
        // earlier: "gfx --bogus" reports for gfx, "--bogus gfx" for no command.
        return Usage(options.command, problem);
    }
    // Parsing has to succeed first, so --version beside an unknown option is still an error.
    // Otherwise it wins over any command and over --help.
    if (options.version) {
        out_ << kProgram << " " << FENMAP_VERSION << "\n";
        return kSuccess;
    }
    // Here "help" is a command word and its first positional argument is the topic: "help gfx"
    // prints the same text as "gfx --help".
    if (options.command == "help") {
        Help(options.positional.empty() ? std::string() : options.positional[0]);
        return kSuccess;
    }
    if (options.help) {
        Help(options.command);
        return kSuccess;
    }
    // Tested after version and help, which are valid without a command. The same text as --help
    // goes to the error stream here, with the status for wrong usage.
    if (options.command.empty()) {
        err_ << kMainHelp;
        return kWrongUsage;
    }
    // The command name has not been checked yet at this point, so an unknown command given with
    // --grid gets this message and not "unknown command".
    if (options.command != "render" &&
        (options.grid || options.tile32Grid || options.doors || options.units)) {
        return Usage(options.command,
                     "--grid, --tile32-grid, --doors and --units belong to render");
    }
    if (options.command != "diff" && options.pngDir) {
        return Usage(options.command, "--png belongs to diff");
    }
    if (options.command == "info") {
        // Each command object lives only for this statement. It borrows the two streams, and what
        // it needs to know about the command line comes in through options.
        return InfoCommand(out_, err_).Run(options);
    }
    if (options.command == "check") {
        return CheckCommand(out_, err_).Run(options);
    }
    if (options.command == "render") {
        return RenderCommand(out_, err_).Run(options);
    }
    if (options.command == "patch") {
        return PatchCommand(out_, err_).Run(options);
    }
    if (options.command == "diff") {
        return DiffCommand(out_, err_).Run(options);
    }
    if (options.command == "gfx") {
        return GfxCommand(out_, err_).Run(options);
    }
    if (options.command == "palette") {
        return PaletteCommand(out_, err_).Run(options);
    }
    // The usage error is given no command name, since the word that was typed names none; it
    // appears in the message instead.
    return Usage("", "unknown command " + options.command);
}

}  // namespace fenmap

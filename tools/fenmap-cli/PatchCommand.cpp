/*
 * Makes a patch from two images or applies one to an image, holding both inputs and the result in
 * memory. Run checks the mode and options, refuses an output that is also an input, reads the two
 * files, hands them to PatchFile and writes the result last, so a failure in an earlier step
 * leaves no output behind.
 */
#include "tools/fenmap-cli/PatchCommand.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/PatchFile.h"
#include "core/WholeFile.h"
#include "tools/fenmap-cli/CliOptions.h"

namespace fenmap {

const char* const PatchCommand::kHelp =
    "Usage: fenmap-cli patch make ORIGINAL MODIFIED -o OUT.ips|OUT.bps\n"
    "       fenmap-cli patch apply BASE PATCH -o OUT\n"
    "\n"
    "make writes the patch that turns ORIGINAL into MODIFIED, as IPS or BPS after the\n"
    "name's extension (IPS reaches 16 MiB; BPS carries CRC-32 checksums of both\n"
    "images). apply writes BASE with the patch applied to OUT; a BPS patch made for\n"
    "another image is refused, naming both checksums, and nothing is written.\n";

int PatchCommand::Run(const CliOptions& options) {
    if (options.positional.empty() ||
        (options.positional[0] != "make" && options.positional[0] != "apply")) {
        return Usage("patch", "patch needs make or apply");
    }
    const bool make = options.positional[0] == "make";
    // The three entries are the mode word and two file names; the code below reads indexes 1 and 2
    // on the strength of this test.
    if (options.positional.size() != 3 || !options.output || options.room || options.allDir ||
        options.json || options.world || options.areas || options.trucks ||
        options.HasGraphicsOptions()) {
        return Usage("patch", make ? "patch make takes ORIGINAL MODIFIED -o OUT.ips|OUT.bps"
                                   : "patch apply takes BASE PATCH -o OUT");
    }
    // The extension matters for make, which has to choose a format. For apply the format is not
    // used, so OUT may have any name.
    const PatchFile::Format format = PatchFile::FormatOfName(*options.output);
    if (make && format == PatchFile::Format::Unknown) {
        return Usage("patch", "the patch file name must end in .ips or .bps");
    }
    // Nothing is read before the output is known not to be an input.
    if (RefuseOverwritingInput(*options.output, {options.positional[1], options.positional[2]}) !=
        kSuccess) {
        return kFailure;
    }
    std::vector<std::vector<uint8_t>> inputs;
    // The order is kept: inputs[0] is ORIGINAL or BASE, inputs[1] is MODIFIED or PATCH.
    for (size_t i = 1; i < 3; ++i) {
        std::string reason;
        auto bytes = WholeFile::Read(options.positional[i], reason);
        if (!bytes) {
            return Fail("Failed to read the file " + options.positional[i] + ".\n" +
                        WholeFile::FailureLine(options.positional[i], reason));
        }
        inputs.push_back(std::move(*bytes));
    }
    std::vector<uint8_t> result;
    std::string error;
    const bool done = make ? PatchFile::Make(format, inputs[0], inputs[1], result, error)
                           : PatchFile::Apply(inputs[0], inputs[1], result, error);
    if (!done) {
        return Fail(error + " Nothing was written.");
    }
    // An empty result counts as a failure even when PatchFile reported success, so no file of zero
    // bytes is written.
    if (result.empty()) {
        return Fail("The result would be an empty file. Nothing was written.");
    }
    if (WriteOutput(*options.output, result) != kSuccess) {
        return kFailure;
    }
    err_ << "Wrote " << *options.output << " (" << result.size() << " bytes).\n";
    return kSuccess;
}

}  // namespace fenmap

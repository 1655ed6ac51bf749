/*
 * Gives the commands their shared steps for reporting errors, guarding input files, writing output
 * and opening an image. Each helper returns an exit status, so a caller can pass a failure
 * straight on. WriteOutput does not compare its path with the inputs; that check has to run
 * earlier, as OpenWithRoom does.
 */
#include "tools/fenmap-cli/CliCommand.h"

#include "core/CommonTools.h"
#include "core/WholeFile.h"
#include "tools/fenmap-cli/CliSession.h"

namespace fenmap {

int CliCommand::Usage(const std::string& command, const std::string& problem) {
    err_ << kProgram << ": " << problem << "\n";
    err_ << "Try '" << kProgram << (command.empty() ? "" : " " + command) << " --help'.\n";
    return kWrongUsage;
}

int CliCommand::Fail(const std::string& text) {
    size_t start = 0;
    // Using <= lets an empty text still print one prefixed line, and a text ending in a newline
    // print a last empty one. On the last line end is npos, and substr cuts the oversized length
    // at the end of the text.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        err_ << kProgram << ": " << text.substr(start, end - start) << "\n";
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return kFailure;
}

int CliCommand::RefuseOverwritingInput(const std::string& output,
                                       const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        if (output == input || WholeFile::SameFile(output, input)) {
            return Fail("the output " + output + " is the input " + input +
                        "; nothing was written, choose another file name.");
        }
    }
    return kSuccess;
}

int CliCommand::WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string reason;
    if (!WholeFile::Write(path, bytes.data(), bytes.size(), reason)) {
        return Fail("Failed to write the file " + path + ".\n" +
                    WholeFile::FailureLine(path, reason));
    }
    return kSuccess;
}

int CliCommand::OpenWithRoom(const std::string& command, const std::string& output,
                             const std::vector<std::string>& inputs,
                             const std::optional<std::string>& gameDir, uint32_t room,
                             CliSession& session) {
    // The output is checked before the image is opened, so a refused name costs no load. inputs
    // must hold at least one entry, since front() on an empty vector is undefined.
    if (RefuseOverwritingInput(output, inputs) != kSuccess ||
        !session.Open(gameDir, inputs.front())) {
        return kFailure;
    }
    const uint32_t rooms = session.game.RoomCount();
    // Rooms count from 0: with four Rooms, 3 is accepted and 4 ends with status 2. The count is
    // known only once the image is open.
    if (room >= rooms) {
        return Usage(command, "there is no Room " + CommonTools::RoomIdText(room) +
                                  "; the game has " + std::to_string(rooms));
    }
    session.SelectRoom(room);
    return kSuccess;
}

}  // namespace fenmap

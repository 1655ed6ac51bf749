/*
 * Turns the emulator setting into a program with its arguments, and words the boxes for the runs
 * that fail. Prepare drives the work: it trims the setting or falls back on DefaultCommand, cuts
 * the command with Split, takes the first word as the program and hands the others to Substitute.
 * The path is put in only after the splitting, so blanks and quotation marks in it cannot break an
 * argument apart. No state is kept between calls; the search of the PATH comes in as lookup. A
 * Plan's program and arguments are filled in only when its status is Ready.
 */
#include "app/EmulatorCommand.h"

#include <filesystem>
#include <utility>

#include "core/CommonTools.h"

namespace fenmap {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string WithHint(std::string text) {
    text += '\n';
    text += EmulatorCommand::kSetCommandHint;
    return text;
}

}  // namespace

std::string EmulatorCommand::DefaultCommand(const Lookup& lookup) {
    for (const std::string_view name : kKnownEmulators) {
        // The path that lookup returns serves only as a yes or no. The command keeps the bare
        // name: with fceux missing and mednafen found, it is "mednafen %f".
        if (!lookup(std::string(name)).empty()) {
            return std::string(name) + " " + std::string(kFileMark);
        }
    }
    return std::string();
}

// One pass over the characters, with quote and inWord as its state. Quoted and plain pieces that
// touch form one word: a "b c"d '' gives "a", "b cd" and an empty word. On a False, words still
// holds the words finished before the error; reason is set only then.
bool EmulatorCommand::Split(std::string_view command, std::vector<std::string>& words,
                            std::string& reason) {
    words.clear();
    std::string word;
    // A word has begun, if only with an empty quoted text.
    bool inWord = false;
    // The quotation mark that is open, or 0 outside quotes. Only the same character closes it, so
    // the other kind is plain text inside.
    char quote = 0;
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quote == '\'') {
            if (c == '\'') {
                quote = 0;
            } else {
                word += c;
            }
        } else if (quote == '"') {
            // A backslash before any other character is kept, and so is one at the very end: the
            // command then fails for its open quote, not for its last backslash.
            const bool escaped = c == '\\' && i + 1 < command.size() &&
                                 (command[i + 1] == '"' || command[i + 1] == '\\');
            if (escaped) {
                word += command[++i];
            } else if (c == '"') {
                quote = 0;
            } else {
                word += c;
            }
        } else if (IsBlank(c)) {
            if (inWord) {
                words.push_back(std::move(word));
                // A string that was moved from holds an unspecified value, so it is emptied before
                // the next word.
                word.clear();
                inWord = false;
            }
        } else {
            inWord = true;
            if (c == '\'' || c == '"') {
                quote = c;
            } else if (c != '\\') {
                word += c;
            } else if (i + 1 < command.size()) {
                word += command[++i];
            } else {
                reason = "It ends in a backslash.";
                return false;
            }
        }
    }
    if (quote != 0) {
        reason = std::string("A quotation mark (") + quote + ") is left open.";
        return false;
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return true;
}

// Scans each word once and never looks at the inserted path again, so a "%f" or "%%" in a file
// name stays as it is. A "%" before any other character, or at the end of a word, is kept.
std::vector<std::string> EmulatorCommand::Substitute(const std::vector<std::string>& words,
                                                     const std::string& path) {
    std::vector<std::string> result;
    bool marked = false;
    for (const std::string& word : words) {
        std::string out;
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == kFileMark[1]) {
                out += path;
                marked = true;
                ++i;
            } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
                // Both signs are consumed here, so "%%f" becomes the text "%f" and does not count
                // as a mark; if no other word has one, the path is still added at the end.
                out += '%';
                ++i;
            } else {
                out += word[i];
            }
        }
        result.push_back(std::move(out));
    }
    if (!marked) {
        result.push_back(path);
    }
    return result;
}

EmulatorCommand::Plan EmulatorCommand::Prepare(std::string_view setting, const std::string& path,
                                               const Lookup& lookup) {
    Plan plan;
    const std::string_view set = Trimmed(setting);
    // Kept in the plan even when the splitting fails, since the box text quotes it.
    plan.command = set.empty() ? DefaultCommand(lookup) : std::string(set);
    if (plan.command.empty()) {
        plan.status = Plan::Status::NoEmulator;
        return plan;
    }
    std::vector<std::string> words;
    if (!Split(plan.command, words, plan.reason)) {
        plan.status = Plan::Status::Unreadable;
        return plan;
    }
    // A command that starts with '' splits without an error, but its first word is empty.
    if (words.empty() || words.front().empty()) {
        plan.status = Plan::Status::Unreadable;
        plan.reason = "It names no program.";
        return plan;
    }
    // The program is taken as written; the file goes among the arguments.
    plan.program = words.front();
    words.erase(words.begin());
    plan.arguments = Substitute(words, path);
    plan.status = Plan::Status::Ready;
    return plan;
}

std::string EmulatorCommand::FolderTemplate(const char* tmpdir) {
    // A relative TMPDIR is made absolute against the current folder: "tmp" under /home/u gives
    // "/home/u/tmp/fenmap-emulator-XXXXXX". If that fails, the folder is used as given. The six X
    // must stay at the end of the name, as mkdtemp requires.
    const std::filesystem::path base =
        tmpdir != nullptr && *tmpdir != 0 ? std::filesystem::path(tmpdir) : "/tmp";
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(base, error);
    return ((error ? base : absolute) / "fenmap-emulator-XXXXXX").lexically_normal().string();
}

std::string EmulatorCommand::CopyPath(const std::string& folder, const std::string& romPath) {
    // "/roms/a.nes" gives "a.nes"; an empty path, or one that ends in a slash, has no file name.
    std::string name = std::filesystem::path(romPath).filename().string();
    if (name.empty()) {
        name = "image.nes";
    }
    return (std::filesystem::path(folder) / name).string();
}

std::string EmulatorCommand::UnreadableText(const std::string& command, const std::string& reason) {
    return WithHint("The emulator command \"" + CommonTools::Shortened(command) +
                    "\" could not be read.\n" + reason);
}

std::string EmulatorCommand::StartFailedText(const std::string& program,
                                             const std::string& reason) {
    return WithHint("The emulator \"" + CommonTools::Shortened(program) +
                    "\" could not be started.\n" + reason);
}

std::string EmulatorCommand::NoEmulatorMessage() {
    return WithHint(std::string(kNoEmulatorText));
}

}  // namespace fenmap

/*
 * Writes the image's bytes into a private folder and starts a detached emulator on that file.
 * Launch makes the folder first, because the copy's path is needed to build the plan, but reports
 * a failure to make it only after the command itself has proved usable. The copy is written before
 * the program is looked up and started. folder_ and made_ carry the folder from one run to the
 * next and on to the destructor, which removes it.
 */
#include "app/EmulatorLauncher.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/EmulatorCommand.h"
#include "core/CommonTools.h"
#include "core/EditorSettings.h"
#include "core/RomImage.h"
#include "core/WholeFile.h"
#include "core/WindowTools.h"

namespace fenmap {

namespace {

QString Text(const std::string& bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

std::string FindOnPath(const std::string& name) {
    return Bytes(QStandardPaths::findExecutable(Text(name)));
}

}  // namespace

EmulatorLauncher::EmulatorLauncher(Dialogs& dialogs) : dialogs_(dialogs) {}

EmulatorLauncher::~EmulatorLauncher() {
    // After a failed MakeFolder, folder_ names the temporary folder itself, so removing it without
    // this check would delete everything in there.
    if (made_) {
        // An emulator still running keeps the copy it has open.
        std::error_code error;
        // With an error code, a folder that cannot be removed is left behind instead of raising a
        // filesystem exception in a destructor.
        std::filesystem::remove_all(folder_, error);
    }
}

std::string EmulatorLauncher::DefaultCommand() {
    return EmulatorCommand::DefaultCommand(FindOnPath);
}

bool EmulatorLauncher::MakeFolder(std::string& reason) {
    if (made_) {
        return true;
    }
    // mkdtemp makes the folder readable and writable by its owner only.
    const std::string name = EmulatorCommand::FolderTemplate(std::getenv("TMPDIR"));
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer that ends
    // in a zero.
    std::vector<char> path(name.begin(), name.end());
    path.push_back(0);
    if (::mkdtemp(path.data()) == nullptr) {
        // Read at once, before another call can change errno.
        reason = std::strerror(errno);
        // The parent of the template, such as "/tmp", so that the box about the copy can name a
        // place. made_ stays false, and the next run tries again.
        folder_ = std::filesystem::path(name).parent_path().string();
        return false;
    }
    folder_ = path.data();
    made_ = true;
    return true;
}

bool EmulatorLauncher::Launch(const RomImage& image) {
    std::string reason;
    const bool folderMade = MakeFolder(reason);
    const std::string copy = EmulatorCommand::CopyPath(folder_, image.path);
    const EmulatorCommand::Plan plan =
        EmulatorCommand::Prepare(Bytes(EditorSettings::EmulatorCommand()), copy, FindOnPath);
    if (plan.status == EmulatorCommand::Plan::Status::NoEmulator) {
        WindowTools::ShowError(dialogs_, EmulatorCommand::NoEmulatorMessage());
        return false;
    }
    if (plan.status == EmulatorCommand::Plan::Status::Unreadable) {
        WindowTools::ShowError(dialogs_,
                               EmulatorCommand::UnreadableText(plan.command, plan.reason));
        return false;
    }
    // Without a folder the write is skipped: nothing lands in the shared temporary folder, and
    // reason keeps the error from mkdtemp.
    if (!folderMade ||
        !WholeFile::Write(copy, image.bytes.data(), image.bytes.size(), reason, false)) {
        WindowTools::ShowError(dialogs_, "Failed to write the file " +
                                             CommonTools::Shortened(copy) + ".\n" +
                                             WholeFile::FailureLine(copy, reason));
        return false;
    }

    const QString program = Text(plan.program);
    // A program with a slash is a path and is not searched for; only a bare name is checked here,
    // which gives a clearer text than a failed start.
    if (!program.contains(QLatin1Char('/')) && QStandardPaths::findExecutable(program).isEmpty()) {
        WindowTools::ShowError(
            dialogs_, EmulatorCommand::StartFailedText(plan.program,
                                                       "There is no such program on the PATH."));
        return false;
    }
    QStringList arguments;
    for (const std::string& argument : plan.arguments) {
        arguments.push_back(Text(argument));
    }
    QProcess process;
    process.setProgram(program);
    // Each argument is passed on as one item, so a path with blanks needs no quoting.
    process.setArguments(arguments);
    // The emulator runs on its own: the editor neither waits for it nor ends
    // it.
    if (!process.startDetached()) {
        WindowTools::ShowError(
            dialogs_, EmulatorCommand::StartFailedText(plan.program, Bytes(process.errorString())));
        return false;
    }
    return true;
}

}  // namespace fenmap

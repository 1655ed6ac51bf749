#include <QApplication>
#include <QStringList>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EditorApp.h"
#include "core/QtDialogs.h"

namespace {

// --help and --version print and end; a wrong command line prints the usage
// and ends with exit code 2. Returns the exit code, or -1 to run the editor.
int Finish(const fenmap::CommandLine& line) {
    using Action = fenmap::CommandLine::Action;
    switch (line.action) {
        case Action::Help:
            std::cout << fenmap::CommandLine::Usage();
            return 0;
        case Action::Version:
            std::cout << fenmap::CommandLine::VersionText();
            return 0;
        case Action::Error:
            std::cerr << "fenmap: " << line.error << "\n" << fenmap::CommandLine::Usage();
            return fenmap::CommandLine::kUsageExitCode;
        case Action::Run:
            break;
    }
    return -1;
}

}  // namespace

// fenmap [--game DIR] [ROM]: reads the game definition from DIR (the working
// directory without --game) and opens ROM, or asks for the image.
int main(int argc, char** argv) {
    // Before the window system, which may need a display, comes up.
    const std::vector<std::string> raw(argv + 1, argv + argc);
    const int early =
        Finish(fenmap::CommandLine::Parse(raw, fenmap::CommandLine::Pass::BeforeWindowSystem));
    if (early >= 0) {
        return early;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fenmap"));
    QApplication::setOrganizationName(QStringLiteral("Fenmap"));
    // What the window system left of the command line.
    std::vector<std::string> arguments;
    const QStringList left = QApplication::arguments();
    for (qsizetype i = 1; i < left.size(); ++i) {
        arguments.push_back(left[i].toLocal8Bit().toStdString());
    }
    const fenmap::CommandLine line = fenmap::CommandLine::Parse(arguments);
    const int code = Finish(line);
    if (code >= 0) {
        return code;
    }

    fenmap::QtDialogs dialogs;
    auto editor = std::make_unique<fenmap::EditorApp>(dialogs, line.gameDir, line.romPath);
    return editor->Run();
}

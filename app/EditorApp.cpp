#include "app/EditorApp.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPalette>

#include <filesystem>
#include <string_view>
#include <vector>

#include "app/MainDialog.h"
#include "core/Dialogs.h"
#include "core/RomFileCommands.h"
#include "core/SurfaceTools.h"
#include "model/ImageCheck.h"

namespace fenmap {

namespace {

// The trace of the data.yaml reader; off unless QT_LOGGING_RULES turns on
// "fenmap.module.debug".
Q_LOGGING_CATEGORY(moduleTrace, "fenmap.module", QtInfoMsg)

void TraceToLog(std::string_view text) {
    qCDebug(moduleTrace).noquote()
        << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The full path of a file named on the command line, as the file dialog
// gives it; a path that cannot be resolved is kept as given.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

// Passes every box, file dialog and choice dialog on, and keeps the exit code of an
// EndProgram call instead of ending the process, so that Run can return it.
class EditorApp::ExitRecorder : public Dialogs {
  public:
    explicit ExitRecorder(Dialogs& dialogs) : dialogs_(dialogs) {}

    BoxAnswer ShowMessage(const MessageBoxRequest& box) override {
        return dialogs_.ShowMessage(box);
    }
    std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override {
        return dialogs_.ChooseOpenFile(title, filter, initialName);
    }
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override {
        return dialogs_.ChooseSaveFile(title, filter, initialName);
    }
    std::optional<std::vector<int>> ChooseOptions(const ChoiceRequest& request) override {
        return dialogs_.ChooseOptions(request);
    }
    void EndProgram(int exitCode) override {
        if (!ended) {
            ended = true;
            code = exitCode;
        }
    }

    bool ended = false;
    int code = 0;

  private:
    Dialogs& dialogs_;
};

EditorApp::EditorApp(Dialogs& dialogs, std::string baseDir, std::optional<std::string> romPath)
    : dialogs_(std::make_unique<ExitRecorder>(dialogs)),
      baseDir_(std::move(baseDir)),
      romPath_(std::move(romPath)) {}

EditorApp::~EditorApp() = default;

int EditorApp::Run() {
    if (InitApplication()) {
        InitInstance();
    }
    return ExitCode();
}

bool EditorApp::InitApplication() {
    // The button-face colour, from red-green-blue order into surface order.
    const QColor face = QApplication::palette().color(QPalette::Button);
    const uint32_t systemColour = static_cast<uint32_t>(face.blue()) << 16 |
                                  static_cast<uint32_t>(face.green()) << 8 |
                                  static_cast<uint32_t>(face.red());
    gameData.BackgroundPixel = CommonTools::SwapColourOrder(systemColour);

    if (!gameData.LoadModule(*dialogs_, &TraceToLog, baseDir_)) {
        exitCode_ = dialogs_->code;
        return false;
    }

    gameData.image.path.clear();
    const RomFileCommands::Result opened =
        romPath_ ? RomFileCommands::OpenRomFile(gameData.image, *dialogs_, AbsolutePath(*romPath_))
                 : RomFileCommands::OpenRom(gameData.image, *dialogs_);
    switch (opened) {
        case RomFileCommands::Result::Loaded:
            break;
        case RomFileCommands::Result::Cancelled:
            // No image chosen: the program ends without a word.
            exitCode_ = 0;
            return false;
        default:
            exitCode_ = dialogs_->code;
            return false;
    }
    // An image that does not fit the game definition opens only when the
    // user says so; No ends the program: it did not start.
    if (!ImageCheck::ConfirmOpen(gameData, *dialogs_)) {
        exitCode_ = Dialogs::kFailedExitCode;
        return false;
    }
    gameData.ParseImage();
    return true;
}

bool EditorApp::InitInstance() {
    {
        MainDialog mainWindow(gameData, *dialogs_);
        mainWindow.exec();
    }
    exitCode_ = dialogs_->ended ? dialogs_->code : 0;
    return false;
}

}  // namespace fenmap

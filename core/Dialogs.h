#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fenmap {

enum class BoxIcon { None, Stop, Warning, Question, Information };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

// One message box as the program asks for it.
struct MessageBoxRequest {
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
};

// A small dialog of a command that asks for one item of each of a few
// lists (shown as drop-down lists under their labels) before it goes on.
struct ChoiceRequest {
    struct Question {
        std::string label;
        std::vector<std::string> items;
        // The item offered first.
        int chosen = 0;
    };
    std::string title;
    std::vector<Question> questions;
};

// Everything through which the program talks to the user outside its own
// windows: message boxes, the open and save file dialogs, the small choice
// dialogs of commands, and ending the program. The editor implements it with Qt; tests with
// ScriptedDialogs.
class Dialogs {
  public:
    // The caption of boxes that name none ("the system's default caption").
    static constexpr const char* kDefaultCaption = "Error";
    // The caption of boxes that carry the application's title.
    static constexpr const char* kApplicationTitle = "Fenmap";
    // The exit code of a run that ends because something failed (a file that
    // could not be read, the image refused at its check); 0 is a run that
    // ended as the user chose.
    static constexpr int kFailedExitCode = 1;

    virtual ~Dialogs() = default;

    virtual BoxAnswer ShowMessage(const MessageBoxRequest& box) = 0;
    // The full path chosen, or no value when cancelled. filter is in the
    // pipe-separated form "Description|pattern|...||".
    virtual std::optional<std::string> ChooseOpenFile(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& initialName) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& initialName) = 0;
    // The item chosen for each question, in order, or no value when
    // cancelled.
    virtual std::optional<std::vector<int>> ChooseOptions(const ChoiceRequest& request) = 0;
    // Ends the program with the exit code. The editor does not return from
    // it; a scripted implementation records the code and returns, so every
    // caller returns at once after calling it.
    virtual void EndProgram(int exitCode) = 0;
};

}  // namespace fenmap

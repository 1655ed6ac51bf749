#pragma once

#include <QString>

#include "core/Dialogs.h"

namespace fenmap {

// Message boxes with QMessageBox, file dialogs with QFileDialog, choice
// dialogs as a QDialog of labelled drop-down lists with OK and Cancel, and
// ending the program with exit().
class QtDialogs : public Dialogs {
  public:
    // Turns "Description|pattern|...||" into Qt's "Description (pattern);;..."
    // form; a description that already ends in "(pattern)" is kept as it is.
    static QString ToQtFilter(const std::string& filter);

    BoxAnswer ShowMessage(const MessageBoxRequest& box) override;
    std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override;
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& initialName) override;
    std::optional<std::vector<int>> ChooseOptions(const ChoiceRequest& request) override;
    [[noreturn]] void EndProgram(int exitCode) override;

  private:
    std::optional<std::string> ChooseFile(bool save, const std::string& title,
                                          const std::string& filter,
                                          const std::string& initialName);
};

}  // namespace fenmap

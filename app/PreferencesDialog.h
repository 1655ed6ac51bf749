#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

namespace fenmap {

// Edit > Preferences: the emulator command of Test in Emulator, with a note
// that %f stands for the ROM file. It opens with the command set; OK stores
// what the field holds (empty: the first known emulator on the PATH, which
// the empty field shows greyed), Cancel keeps the setting.
class PreferencesDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr const char* kTitle = "Preferences";
    static constexpr const char* kCommandLabel = "Emulator command:";
    static constexpr const char* kFileNote = "%f stands for the ROM file.";

    explicit PreferencesDialog(QWidget* parent = nullptr);

    QLineEdit* CommandEdit() const { return command_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

    void accept() override;

  private:
    QLineEdit* command_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace fenmap

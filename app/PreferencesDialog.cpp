/*
 * Shows the stored emulator command in a line edit and writes it back when the dialog is accepted.
 * The OK button's signal leads to accept(), which stores the text; Cancel goes to reject(), so
 * nothing is stored on that path.
 */
#include "app/PreferencesDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string>

#include "app/EmulatorLauncher.h"
#include "core/EditorSettings.h"

namespace fenmap {

namespace {

// Wide enough for a program's path and a few options.
constexpr int kFieldCharacters = 48;

}  // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    QVBoxLayout* layout = new QVBoxLayout(this);
    QLabel* label = new QLabel(QString::fromLatin1(kCommandLabel), this);
    command_ = new QLineEdit(EditorSettings::EmulatorCommand(), this);
    label->setBuddy(command_);
    // The width follows the font: at an average of 8 pixels per character, 48 characters give 384
    // pixels.
    command_->setMinimumWidth(command_->fontMetrics().averageCharWidth() * kFieldCharacters);
    // What an empty setting stands for.
    const std::string fallback = EmulatorLauncher::DefaultCommand();
    command_->setPlaceholderText(fallback.empty()
                                     ? QStringLiteral("(no fceux, mednafen or nestopia found)")
                                     : QString::fromLocal8Bit(fallback.c_str()));
    layout->addWidget(label);
    layout->addWidget(command_);
    layout->addWidget(new QLabel(QString::fromLatin1(kFileNote), this));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &PreferencesDialog::reject);
    layout->addWidget(buttons_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Stores before the base class closes the dialog. Trimming makes a field of blanks count as the
// empty setting.
void PreferencesDialog::accept() {
    EditorSettings::SetEmulatorCommand(command_->text().trimmed());
    QDialog::accept();
}

}  // namespace fenmap

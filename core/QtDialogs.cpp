/*
 * Shows each dialog request as a modal Qt window and turns the user's action into the answer types
 * of the Dialogs interface. Text is converted from UTF-8 on the way in, and a chosen path is
 * converted back on the way out. Both file choosers run through ChooseFile, which also reads and
 * updates the last folder kept in EditorSettings. Windows are attached to the active window and
 * run with exec, so a call blocks until the user closes its window, and a QApplication must exist
 * by then.
 */
#include "core/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>
#include <QStringList>

#include <cstdlib>

#include "core/EditorSettings.h"

namespace fenmap {

namespace {

// The size is passed along, so text with an embedded null character is not cut short there.
QString FromText(const std::string& text) {
    return QString::fromUtf8(text.data(), text.size());
}

std::string ToText(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace

// Pieces are taken in pairs, description then pattern. For example, "Pictures|*.png;*.bmp||"
// becomes "Pictures (*.png *.bmp)", because Qt separates patterns with spaces rather than
// semicolons.
QString QtDialogs::ToQtFilter(const std::string& filter) {
    QStringList pieces = FromText(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Testing i + 1 drops a last piece that has no partner: "A|*.a|" splits into three pieces and
    // gives one filter.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        const QString& description = pieces[i];
        const QString& pattern = pieces[i + 1];
        // The closing "||" splits into an empty pair. Without this stop it would add a filter
        // reading " ()".
        if (description.isEmpty() && pattern.isEmpty()) {
            break;
        }
        QString patterns = pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The comparison uses the pattern after its semicolons became spaces, so "Maps (*.a *.b)"
        // with pattern "*.a;*.b" is not given a second list.
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))) {
            filters << description;
        } else {
            filters << description + QLatin1String(" (") + patterns + QLatin1Char(')');
        }
    }
    return filters.join(QLatin1String(";;"));
}

BoxAnswer QtDialogs::ShowMessage(const MessageBoxRequest& box) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (box.icon) {
        case BoxIcon::Stop:
            icon = QMessageBox::Critical;
            break;
        case BoxIcon::Warning:
            icon = QMessageBox::Warning;
            break;
        case BoxIcon::Question:
            icon = QMessageBox::Question;
            break;
        case BoxIcon::Information:
            icon = QMessageBox::Information;
            break;
        case BoxIcon::None:
            break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (box.buttons) {
        case BoxButtons::Ok:
            buttons = QMessageBox::Ok;
            break;
        case BoxButtons::OkCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case BoxButtons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case BoxButtons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    QMessageBox message(icon, FromText(box.caption), FromText(box.text), buttons,
                        QApplication::activeWindow());
    switch (message.exec()) {
        case QMessageBox::Ok:
            return BoxAnswer::Ok;
        case QMessageBox::Yes:
            return BoxAnswer::Yes;
        case QMessageBox::No:
            return BoxAnswer::No;
        default:
            // Escape or the close box: the box's cancelling answer.
            return box.buttons == BoxButtons::Ok      ? BoxAnswer::Ok
                   : box.buttons == BoxButtons::YesNo ? BoxAnswer::No
                                                      : BoxAnswer::Cancel;
    }
}

// Returns the chosen path, or nullopt when the user cancels; a cancelled dialog leaves the
// remembered folder as it was.
std::optional<std::string> QtDialogs::ChooseFile(bool save, const std::string& title,
                                                 const std::string& filter,
                                                 const std::string& initialName) {
    QFileDialog dialog(QApplication::activeWindow(), FromText(title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name is taken as it is: it need not exist and no extension is
    // added. Saving onto an existing file asks first.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    dialog.setNameFilters(ToQtFilter(filter).split(QLatin1String(";;")));
    // A given name takes precedence over the remembered folder. That folder is tested first
    // because it may have been removed since it was stored.
    if (!initialName.empty()) {
        dialog.selectFile(FromText(initialName));
    } else if (const QString folder = EditorSettings::LastFolder();
               !folder.isEmpty() && QFileInfo(folder).isDir()) {
        // Without a name to start from, the folder last used.
        dialog.setDirectory(folder);
    }
    // The check for an empty list guards constFirst below, which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    // Only the directory is kept: choosing /maps/a.map stores /maps. Opening and saving share this
    // one folder.
    EditorSettings::SetLastFolder(QFileInfo(chosen).absolutePath());
    return ToText(chosen);
}

std::optional<std::string> QtDialogs::ChooseOpenFile(const std::string& title,
                                                     const std::string& filter,
                                                     const std::string& initialName) {
    return ChooseFile(false, title, filter, initialName);
}

std::optional<std::string> QtDialogs::ChooseSaveFile(const std::string& title,
                                                     const std::string& filter,
                                                     const std::string& initialName) {
    return ChooseFile(true, title, filter, initialName);
}

// The result holds one zero-based item index per question, in the order of the request; a question
// without items gives -1.
std::optional<std::vector<int>> QtDialogs::ChooseOptions(const ChoiceRequest& request) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(FromText(request.title));
    auto* layout = new QFormLayout(&dialog);
    // These pointers own nothing. The lists are children of the dialog and are deleted with it, so
    // their values must be read before this method returns.
    std::vector<QComboBox*> lists;
    for (const ChoiceRequest::Question& question : request.questions) {
        auto* list = new QComboBox(&dialog);
        for (const std::string& item : question.items) {
            list->addItem(FromText(item));
        }
        // This has to follow the adding of the items, since an index can only select an item that
        // is already in the list.
        list->setCurrentIndex(question.chosen);
        layout->addRow(FromText(question.label), list);
        lists.push_back(list);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The button box only emits signals. These connections close the dialog and decide whether
    // exec returns Accepted.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::vector<int> chosen;
    for (const QComboBox* list : lists) {
        chosen.push_back(list->currentIndex());
    }
    return chosen;
}

// Does not return. Static objects are destroyed and atexit handlers run, but the stack is not
// unwound, so destructors of the callers' local objects do not run.
void QtDialogs::EndProgram(int exitCode) {
    std::exit(exitCode);
}

}  // namespace fenmap

/*
 * Drives the real Qt dialogs without a user. Each dialog call blocks in an event loop of its own
 * until the dialog closes, so a test first queues what should happen, through a timer or
 * WhenShown, and only then makes the call. The queued code runs inside that loop, finds the open
 * dialog, records what it shows and closes it. The file dialog tests share a fixture with a
 * temporary folder, while the choice tests use a fixed request with two lists.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/CommonTools.h"
#include "core/EditorSettings.h"
#include "core/QtDialogs.h"
#include "core/RomFileCommands.h"
#include "support/TestImage.h"
#include "tests/app/AppUiTestTools.h"

namespace fenmap {
namespace {

using test::FindVisible;

// A file that can't be read gives an empty text, which still fails a comparison with "keep".
std::string FileText(const std::string& path) {
    auto bytes = CommonTools::ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Gives each test its own folder, named after the test, with one file already in it. What the
// queued steps see is recorded in questions and stayedOpen, which the test reads once the dialog
// call has returned.
class QtDialogsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTempDir(std::string("qtdialogs-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        existing = dir + "/game.nes";
        test::WriteFile(existing, "keep");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // When the file dialog opens: chooses path, and answers the question that
    // may follow with answer (recording its text); a dialog still open after
    // that is cancelled.
    void ChooseInDialog(const std::string& path, QMessageBox::StandardButton answer) {
        // Has to be queued before the dialog call, which doesn't return until the dialog is
        // closed.
        QTimer::singleShot(0, [this, path, answer] {
            QFileDialog* dialog = FindVisible<QFileDialog>();
            ASSERT_NE(dialog, nullptr) << "no file dialog";
            // The dialog lives on the stack of the call under test: guarded, so
            // that a check left over after it has returned does nothing.
            QPointer<QFileDialog> guarded(dialog);
            // Queued before accept() below, since accept() may open the question and wait inside
            // it; queued afterwards, this step would come too late to answer.
            QTimer::singleShot(0, [this, guarded, answer] {
                if (QMessageBox* box = FindVisible<QMessageBox>()) {
                    questions.push_back(box->text().toStdString());
                    box->button(answer)->click();
                }
                // One more turn of the event loop lets accept() finish with the answer first. Only
                // then does visibility tell whether the dialog was kept open, and reject() lets
                // the waiting call return without a name.
                QTimer::singleShot(0, [this, guarded] {
                    if (guarded && guarded->isVisible()) {
                        stayedOpen = true;
                        guarded->reject();
                    }
                });
            });
            // The name has to be set first, as accept() acts on it. accept() is protected in
            // QFileDialog but public in QDialog, hence the cast; it is virtual, so the file
            // dialog's own version still runs.
            dialog->selectFile(QString::fromStdString(path));
            // The dialog's own accept, as the Save button runs it.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    std::string dir;
    std::string existing;
    // Grows with every question answered. A test that opens several dialogs has to clear it in
    // between, and reset stayedOpen as well, which is never set back to false here.
    std::vector<std::string> questions;
    bool stayedOpen = false;
    QtDialogs dialogs;
};

TEST_F(QtDialogsFileTest, SavingOntoAnExistingFileAsksAndNoLeavesItUntouched) {
    // No: the file dialog stays open (here it is then cancelled).
    ChooseInDialog(existing, QMessageBox::No);
    std::optional<std::string> chosen = dialogs.ChooseSaveFile(
        RomFileCommands::kSaveAsTitle, RomFileCommands::kRomFilter, std::string());
    EXPECT_FALSE(chosen.has_value());
    // Stops the test here if nothing was asked, as questions[0] would not exist.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("already exists"), std::string::npos) << questions[0];
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(FileText(existing), "keep");

    // Yes: the name is chosen.
    questions.clear();
    stayedOpen = false;
    ChooseInDialog(existing, QMessageBox::Yes);
    chosen = dialogs.ChooseSaveFile(RomFileCommands::kSaveAsTitle, RomFileCommands::kRomFilter,
                                    std::string());
    EXPECT_EQ(chosen, existing);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(stayedOpen);

    // A new name and an opened file ask nothing.
    questions.clear();
    // Should a question appear after all, No would turn the name down, so getting the name back
    // also speaks against one.
    ChooseInDialog(dir + "/new.nes", QMessageBox::No);
    chosen = dialogs.ChooseSaveFile(RomFileCommands::kSaveAsTitle, RomFileCommands::kRomFilter,
                                    std::string());
    EXPECT_EQ(chosen, dir + "/new.nes");
    ChooseInDialog(existing, QMessageBox::No);
    chosen = dialogs.ChooseOpenFile(RomFileCommands::kOpenTitle, RomFileCommands::kRomFilter,
                                    std::string());
    EXPECT_EQ(chosen, existing);
    EXPECT_TRUE(questions.empty());
}

// Without a name to start from, a file dialog opens in the folder last used.
TEST_F(QtDialogsFileTest, DialogsStartInTheFolderLastUsed) {
    const std::string other = dir + "/other";
    std::filesystem::create_directory(other);
    test::WriteFile(other + "/b.nes", "b");
    ChooseInDialog(other + "/b.nes", QMessageBox::No);
    // The second half builds on this choice: it is what makes the other folder the one last used.
    ASSERT_EQ(dialogs.ChooseOpenFile(RomFileCommands::kOpenTitle, RomFileCommands::kRomFilter,
                                     std::string()),
              other + "/b.nes");
    EXPECT_EQ(EditorSettings::LastFolder().toStdString(), other);

    QString started;
    // Only reads the folder the dialog opened in and cancels. If no dialog is found, started stays
    // empty and the comparison at the end fails.
    QTimer::singleShot(0, [&started] {
        if (QFileDialog* dialog = FindVisible<QFileDialog>()) {
            started = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    EXPECT_FALSE(dialogs.ChooseOpenFile(RomFileCommands::kOpenTitle, RomFileCommands::kRomFilter,
                                        std::string()));
    EXPECT_EQ(started.toStdString(), other);
}

}  // namespace
}  // namespace fenmap

namespace fenmap {
namespace {

// The number closing each question is the index offered at first: 2 is "Slots" and 0 is "Neutral".
ChoiceRequest TwoLists() {
    ChoiceRequest request;
    request.title = "Export Graphics";
    request.questions = {{"Graphics:", {"Bank 0", "Bank 1", "Slots"}, 2},
                         {"Colours:", {"Neutral", "Sub-palette 0"}, 0}};
    return request;
}

TEST(QtDialogsChoiceTest, TheListsOfferTheirItemsAndOkGivesWhatWasChosen) {
    QtDialogs dialogs;
    std::vector<std::vector<std::string>> shown;
    std::vector<int> offered;
    std::string title;
    test::WhenShown<QDialog>([&](QDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        const QList<QComboBox*> lists = dialog.findChildren<QComboBox*>();
        for (QComboBox* list : lists) {
            std::vector<std::string> items;
            for (int i = 0; i < list->count(); ++i) {
                items.push_back(list->itemText(i).toStdString());
            }
            shown.push_back(items);
            // Read before the choice is changed below, so this is what the dialog offered by
            // itself.
            offered.push_back(list->currentIndex());
        }
        ASSERT_EQ(lists.size(), 2);
        // Only the second list is changed, so the answer {2, 1} shows both an offered choice that
        // was kept and a new one, in the order of the questions.
        lists[1]->setCurrentIndex(1);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialogs.ChooseOptions(TwoLists()), (std::vector<int>{2, 1}));
    EXPECT_EQ(title, "Export Graphics");
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"Bank 0", "Bank 1", "Slots"},
                                                            {"Neutral", "Sub-palette 0"}}));
    EXPECT_EQ(offered, (std::vector<int>{2, 0}));
}

TEST(QtDialogsChoiceTest, CancelGivesNothing) {
    QtDialogs dialogs;
    test::WhenShown<QDialog>([](QDialog& dialog) {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    // Cancelling has to differ from accepting the offered choices, which would give {2, 0}.
    EXPECT_EQ(dialogs.ChooseOptions(TwoLists()), std::nullopt);
}

}  // namespace
}  // namespace fenmap

/*
 * Carries out the File menu's commands and keeps the page, the title and the menu in step with the
 * image. Commands that replace the image destroy the page first, keep a copy of the old image, and
 * let KeepImageRead accept the new one or put the old one back before the page is shown again.
 * Most of the others begin with ConfirmMapConversion, so that map edits held by the page can reach
 * the image before it is used. OpenRom and Revert return false only when the program has ended,
 * and then show no page.
 */
#include "app/FileMenuCommands.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/ExportCommands.h"
#include "app/GraphicsCommands.h"
#include "app/MainMenu.h"
#include "app/MainWindowTitle.h"
#include "app/PageSwitcher.h"
#include "core/BusyCursor.h"
#include "core/CommonTools.h"
#include "core/Dialogs.h"
#include "core/RomFileCommands.h"
#include "core/WholeFile.h"
#include "core/WindowTools.h"
#include "model/GameData.h"
#include "model/ImageCheck.h"

namespace fenmap {

FileMenuCommands::FileMenuCommands(GameData& gameData, Dialogs& dialogs, PageSwitcher& pages,
                                   MainMenu& menu, MainWindowTitle& title)
    : gameData_(gameData), dialogs_(dialogs), pages_(pages), menu_(menu), title_(title) {}

void FileMenuCommands::RememberRom() {
    menu_.RememberRom(gameData_.image.path);
}

// Expects the new image to be in gameData_ already, as the check works on it there. Only a Yes
// parses it; on a No the old image goes back without a new parse, which relies on the parsed data
// still being that of previous. previous is moved from on a No and must not be used afterwards.
bool FileMenuCommands::KeepImageRead(RomImage& previous) {
    if (ImageCheck::ConfirmOpen(gameData_, dialogs_)) {
        gameData_.ParseImage();
        return true;
    }
    gameData_.image = std::move(previous);
    return false;
}

// True means that the caller may go on and replace the image: nothing was changed, the changes
// were saved, or the user gave them up.
bool FileMenuCommands::AskToSaveChanges() {
    if (!gameData_.image.IsModified()) {
        return true;
    }
    MessageBoxRequest box;
    box.caption = Dialogs::kApplicationTitle;
    box.text = kSaveChangesText;
    box.icon = BoxIcon::Question;
    box.buttons = BoxButtons::YesNoCancel;
    switch (dialogs_.ShowMessage(box)) {
        case BoxAnswer::Yes:
            // A save that was cancelled or failed counts as a Cancel, or the changes would be lost
            // with the old image.
            if (RomFileCommands::SaveRom(gameData_.image, dialogs_) !=
                RomFileCommands::Result::Saved) {
                return false;
            }
            status_.Saved(gameData_.image);
            return true;
        case BoxAnswer::No:
            return true;
        default:
            return false;
    }
}

bool FileMenuCommands::OpenRom(const std::optional<std::string>& path) {
    // Noted before the page goes, so that the same tab can be shown again.
    const int selection = pages_.SelectedTab();
    pages_.DestroyCurrentPage(false);
    // Asked after the Map editing page has had its say, so that the map edits
    // it writes count as changes too.
    if (AskToSaveChanges()) {
        // Kept for a No to the check of the new image.
        RomImage previous = gameData_.image;
        const RomFileCommands::Result result =
            path ? RomFileCommands::OpenRomFile(gameData_.image, dialogs_, *path)
                 : RomFileCommands::OpenRom(gameData_.image, dialogs_);
        if (result == RomFileCommands::Result::ProgramEnded) {
            return false;
        }
        // The check is made only for an image that was loaded, and a file enters the menu only
        // once its image has been kept.
        if (result == RomFileCommands::Result::Loaded && KeepImageRead(previous)) {
            RememberRom();
        }
    }
    // Needed after a Cancel too, since the page was destroyed before the question.
    pages_.ShowPage(selection);
    title_.Update();
    return true;
}

bool FileMenuCommands::Revert() {
    const int selection = pages_.SelectedTab();
    pages_.DestroyCurrentPage(true);
    // Kept for a No to the check of the file as it is now.
    RomImage previous = gameData_.image;
    if (RomFileCommands::RevertRom(gameData_.image, dialogs_) ==
        RomFileCommands::Result::ProgramEnded) {
        return false;
    }
    // The answer is not needed: whichever image stays, the page and the title are brought up to
    // date below.
    KeepImageRead(previous);
    pages_.ShowPage(selection);
    title_.Update();
    return true;
}

void FileMenuCommands::FileChangedOnDisk() {
    RomImage& image = gameData_.image;
    std::string reason;
    std::optional<std::vector<uint8_t>> onDisk = WholeFile::Read(image.path, reason);
    // The contents decide, not the notice: a file rewritten with the same bytes raises no
    // question, and neither does one that cannot be read.
    if (!onDisk || *onDisk == image.SavedBytes()) {
        return;
    }
    // Edits still held by the page are not in the image, so IsModified alone would miss them and
    // the box would not warn of their loss.
    const bool edits = image.IsModified() || pages_.HasPendingEdits();
    MessageBoxRequest box;
    box.caption = Dialogs::kApplicationTitle;
    box.text = edits ? CommonTools::JoinStrings(kReloadQuestion, "\n", kEditsLostText)
                     : std::string(kReloadQuestion);
    box.icon = BoxIcon::Question;
    box.buttons = BoxButtons::YesNo;
    if (dialogs_.ShowMessage(box) != BoxAnswer::Yes) {
        // Any answer but Yes keeps the editor's image and the page, and hands over the bytes just
        // read as the state of the file.
        image.TakeFileState(std::move(*onDisk));
        title_.Update();
        return;
    }
    const int selection = pages_.SelectedTab();
    pages_.DestroyCurrentPage(true);
    RomImage previous = image;
    // Reads the file afresh instead of using onDisk, as it may have changed while the box was
    // open.
    if (image.Reload(image.path, kReloadStepName)) {
        KeepImageRead(previous);
    } else {
        // Changed again and now unreadable: the editor's copy stays.
        const std::string why = image.failure;
        // Copied first, because the next line overwrites the image together with its failure text.
        image = std::move(previous);
        WindowTools::ShowError(
            dialogs_,
            CommonTools::JoinStrings("Failed to read the file ", CommonTools::Shortened(image.path),
                                     ".\n", WholeFile::FailureLine(image.path, why)));
    }
    pages_.ShowPage(selection);
    title_.Update();
}

void FileMenuCommands::Save() {
    // Asked before the busy cursor is made, so that the cursor covers only the saving.
    pages_.ConfirmMapConversion();
    const BusyCursor busy;
    if (RomFileCommands::SaveRom(gameData_.image, dialogs_) == RomFileCommands::Result::Saved) {
        RememberRom();
        status_.Saved(gameData_.image);
    }
    // Updated after a failed save too, as the conversion may have changed the image.
    title_.Update();
}

void FileMenuCommands::SaveAs() {
    // The new file gets the map edits too, when the user wants them.
    pages_.ConfirmMapConversion();
    if (RomFileCommands::SaveRomAs(gameData_.image, dialogs_) == RomFileCommands::Result::Saved) {
        RememberRom();
        status_.Saved(gameData_.image);
    }
    title_.Update();
}

void FileMenuCommands::ExportRoomPng() {
    // The picture shows the map edits when the user has them written first.
    pages_.ConfirmMapConversion();
    std::string path;
    // path is filled in only for Written, so it is not read for any other result.
    if (ExportCommands::ExportRoomPng(gameData_, dialogs_, &path) ==
        ExportCommands::Result::Written) {
        status_.Exported(path);
    }
}

void FileMenuCommands::ExportGraphics() {
    std::string path;
    if (GraphicsCommands::ExportGraphics(gameData_, dialogs_, &path) ==
        ExportCommands::Result::Written) {
        status_.Exported(path);
    }
}

void FileMenuCommands::ImportGraphics() {
    // Showing the page again would drop unconverted map edits; written, they
    // are an undo step of their own.
    pages_.ConfirmMapConversion();
    RomImage& image = gameData_.image;
    // Closes the step of changes noted earlier; otherwise they would join the import's step and
    // one undo would take back both.
    if (image.journal.HasOpenNotes()) {
        image.BeginEdit(GraphicsCommands::kImportTitle);
    }
    std::string path;
    if (GraphicsCommands::ImportGraphics(gameData_, dialogs_, &path) ==
        ExportCommands::Result::Written) {
        // The import's step ends before the page is shown again.
        image.BeginEdit(GraphicsCommands::kImportTitle);
        // The page still shows the old graphics and has to be filled again. With the step closed
        // first, anything noted while it is shown stays out of the import's undo.
        pages_.ShowRoomAgain();
        status_.Imported(path);
    }
    // Runs whatever the import's result, since the conversion above may already have changed the
    // image.
    title_.Update();
}

void FileMenuCommands::CreatePatch() {
    // The patch is made from the image in memory, so map edits not written by now would be missing
    // from it.
    pages_.ConfirmMapConversion();
    std::string path;
    if (ExportCommands::CreatePatch(gameData_, dialogs_, &path) ==
        ExportCommands::Result::Written) {
        status_.PatchWritten(path);
    }
}

}  // namespace fenmap

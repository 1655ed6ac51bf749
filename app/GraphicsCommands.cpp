/*
 * Moves graphics and palettes between the image in memory and files the user picks. Export and
 * import share one course: Request builds two lists, ChoiceOf turns the chosen indexes back into a
 * Choice, a file dialog gives the path, and the Choice then selects the palette route or the tile
 * sheet route. Request and ChoiceOf must agree on the order and number of items, since plain
 * indexes are all that passes between them. Cancelling either dialog ends the command before
 * anything is written or applied.
 */
#include "app/GraphicsCommands.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "core/CommonTools.h"
#include "core/WindowTools.h"
#include "rooms/GplPalette.h"
#include "rooms/GraphicsExport.h"
#include "rooms/GraphicsImport.h"

namespace fenmap::GraphicsCommands {

namespace {

// Background banks the dialog lists.
constexpr uint32_t kBanksListed = 64;

// Request lays out its list by this count and ChoiceOf decodes by it, so both have to call it for
// the same game. With 20 banks it gives 20; with 100 it gives 64, and banks 64 to 99 cannot be
// chosen.
uint32_t BanksListed(const GameData& game) {
    return std::min(game.module.bgTileBanks, kBanksListed);
}

// The dialog's answer, or no value when it was cancelled.
std::optional<Choice> Ask(const GameData& game, Dialogs& dialogs, const std::string& title) {
    const std::optional<std::vector<int>> chosen = dialogs.ChooseOptions(Request(game, title));
    if (!chosen) {
        return std::nullopt;
    }
    return ChoiceOf(game, *chosen);
}

// Shows the text and hands back Failed, so that a caller can report and leave in one return
// statement.
ExportCommands::Result Failed(Dialogs& dialogs, const std::string& text) {
    WindowTools::ShowError(dialogs, text);
    return ExportCommands::Result::Failed;
}

}  // namespace

ChoiceRequest Request(const GameData& game, const std::string& title) {
    ChoiceRequest request;
    request.title = title;
    ChoiceRequest::Question what;
    what.label = kWhatLabel;
    for (uint32_t bank = 0; bank < BanksListed(game); ++bank) {
        // The sum is made in 64 bits, so a large start bank cannot wrap round in the label.
        what.items.push_back("Background bank " + std::to_string(bank) + " (16 KB bank " +
                             std::to_string(uint64_t{game.module.startGfxBg} + bank) + ")");
    }
    const std::string room = GraphicsSheet::RoomText(game, game.module.pahTileLoad.current);
    // Taken before the slots item is added, so it is that item's own index and the list opens on
    // it.
    what.chosen = static_cast<int>(what.items.size());
    what.items.push_back("The 64 loaded slots of " + room);
    what.items.push_back("Sprite bank (16 KB bank " + std::to_string(game.module.startGfxType2) +
                         ")");
    what.items.push_back("Palette record of " + room + " (GIMP palette)");
    ChoiceRequest::Question colours;
    colours.label = kColoursLabel;
    colours.items.push_back(GraphicsPalette::ChoiceText(game, GraphicsPalette::kNeutral));
    for (int choice = 0; choice < GraphicsPalette::kChoices; ++choice) {
        colours.items.push_back(GraphicsPalette::ChoiceText(game, choice));
    }
    request.questions = {what, colours};
    return request;
}

// Undoes the layout of Request. With 20 banks listed, items 0 to 19 are banks, 20 is the Room's
// slots, 21 the sprite bank and 22 the palette record. Item 20 has no branch, because a fresh
// Choice already means the slots; an index outside the list ends there too.
Choice ChoiceOf(const GameData& game, const std::vector<int>& chosen) {
    Choice choice;
    const auto banks = static_cast<int>(BanksListed(game));
    // Without an answer the slots item is assumed, as the list offers it.
    const int what = chosen.empty() ? banks : chosen[0];
    if (what >= 0 && what < banks) {
        choice.kind = GraphicsSheet::Kind::BackgroundBank;
        choice.bank = static_cast<uint32_t>(what);
    } else if (what == banks + 1) {
        choice.kind = GraphicsSheet::Kind::SpriteBank;
    } else if (what == banks + 2) {
        choice.paletteRecord = true;
    }
    // The first colour item is the neutral palette, then choices 0 to 7.
    choice.palette = chosen.size() < 2 ? GraphicsPalette::kNeutral : chosen[1] - 1;
    return choice;
}

std::string SuggestedName(const GameData& game, const Choice& choice) {
    std::string name;
    if (choice.paletteRecord || choice.kind == GraphicsSheet::Kind::RoomSlots) {
        // room-007-Name.png, beside the ROM file, with what it holds.
        name = ExportCommands::RoomPictureName(game);
        // Cuts the four characters of ".png" so that the new ending can follow; RoomPictureName
        // has to end in such an extension.
        name.resize(name.size() - 4);
        return name + (choice.paletteRecord ? "-palette.gpl" : "-tiles.png");
    }
    name = choice.kind == GraphicsSheet::Kind::SpriteBank
               ? std::string("sprite-bank.png")
               : "background-bank-" + std::to_string(choice.bank) + ".png";
    const std::filesystem::path folder = std::filesystem::path(game.image.path).parent_path();
    // A ROM path without a folder part gives the bare name.
    return folder.empty() ? name : (folder / name).string();
}

ExportCommands::Result ExportGraphics(const GameData& game, Dialogs& dialogs,
                                      std::string* writtenPath) {
    const std::optional<Choice> choice = Ask(game, dialogs, kExportTitle);
    if (!choice) {
        return ExportCommands::Result::Cancelled;
    }
    std::string path;
    if (WindowTools::ChooseSaveFile(
            dialogs, path, kExportTitle,
            choice->paletteRecord ? kGplSaveFilter : ExportCommands::kPngFilter,
            SuggestedName(game, *choice)) != 0) {
        return ExportCommands::Result::Cancelled;
    }
    // Checked before either writer runs, because the file dialog lets the user pick any path, the
    // open ROM included.
    if (ExportCommands::IsRomFile(game, path)) {
        return Failed(dialogs, ExportCommands::kNotTheRomFile);
    }
    std::string error;
    const bool written =
        choice->paletteRecord
            ? GplPalette::Write(game, path, error)
            : GraphicsExport::Write(game, GraphicsSheet(game, choice->kind, choice->bank),
                                    GraphicsPalette(game, choice->palette), path, error);
    if (!written) {
        return Failed(dialogs, error);
    }
    // Set after a successful write; on Cancelled or Failed the caller's string keeps its old
    // value.
    if (writtenPath != nullptr) {
        *writtenPath = path;
    }
    return ExportCommands::Result::Written;
}

ExportCommands::Result ImportGraphics(GameData& game, Dialogs& dialogs, std::string* readPath) {
    const std::optional<Choice> choice = Ask(game, dialogs, kImportTitle);
    if (!choice) {
        return ExportCommands::Result::Cancelled;
    }
    std::string path;
    if (WindowTools::ChooseOpenFile(
            dialogs, path, kImportTitle,
            choice->paletteRecord ? kGplOpenFilter : ExportCommands::kPngFilter) != 0) {
        return ExportCommands::Result::Cancelled;
    }
    // Put before the reason in both refusals below. Its promise that nothing was changed holds
    // because each route reads the whole file before it calls Apply.
    const std::string notImported =
        "The file " + CommonTools::Shortened(path) + " was not imported; nothing was changed.\n";
    if (choice->paletteRecord) {
        // The file is read into this local array first, so a refused palette never reaches the
        // game.
        std::array<uint8_t, GplPalette::kEntries> bytes{};
        std::string error;
        if (!GplPalette::ReadFile(game, path, bytes, error)) {
            return Failed(dialogs, notImported + error);
        }
        GplPalette::Apply(game, bytes);
    } else {
        GraphicsImport import(game, GraphicsSheet(game, choice->kind, choice->bank),
                              GraphicsPalette(game, choice->palette));
        // Has to come before SharingRooms and Apply, which work on what it prepared from the file.
        if (!import.PrepareFile(path)) {
            return Failed(dialogs, notImported + import.Refusal());
        }
        const std::vector<uint32_t> sharing = import.SharingRooms();
        if (!sharing.empty()) {
            MessageBoxRequest box;
            box.caption = Dialogs::kApplicationTitle;
            box.text = CommonTools::JoinStrings(
                kSharedText, "\n", GraphicsImport::RoomList(game, sharing, kRoomsNamed), "\n",
                kSharedQuestion);
            box.icon = BoxIcon::Question;
            box.buttons = BoxButtons::YesNo;
            // Any answer but Yes leaves before Apply, so the prepared import is dropped with the
            // local object.
            if (dialogs.ShowMessage(box) != BoxAnswer::Yes) {
                return ExportCommands::Result::Cancelled;
            }
        }
        import.Apply();
    }
    if (readPath != nullptr) {
        *readPath = path;
    }
    return ExportCommands::Result::Written;
}

}  // namespace fenmap::GraphicsCommands

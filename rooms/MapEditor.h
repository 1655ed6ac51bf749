#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dialogs.h"
#include "core/EditorPicture.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/CellGridPicker.h"
#include "rooms/FirstSeenTable.h"
#include "rooms/HeroOverlay.h"
#include "rooms/MapChoosers.h"
#include "rooms/MapClipboardCells.h"
#include "rooms/MapDisplay.h"
#include "rooms/MapDrawingState.h"
#include "rooms/MapEditMode.h"
#include "rooms/MapFloatingPaste.h"
#include "rooms/MapRegion.h"
#include "rooms/MapRegionEdits.h"
#include "rooms/MapSelection.h"
#include "rooms/MapStrokeHistory.h"
#include "rooms/RoomMapView.h"
#include "rooms/Tile32Conversion.h"
#include "rooms/Tile32Display.h"

namespace fenmap {

// The model of the Map editing page: the current Room's map expanded into
// 16 x 16 tiles (RoomMapView), painted and copied in one of four modes, and
// converted after every edit into Tile32 blocks to show how many of the 146
// the map needs. Nothing reaches the image until ConvertAndWrite or a Yes to
// ConfirmMapConversion.
//
// The editor draws every picture the page shows (the three choosers, the map
// display and the Tile32 picture) into surfaces of its own; each picture
// carries a revision that changes whenever it is redrawn or removed, so that
// the page hands over only what changed. Positions on the map display and on
// the choosers are given relative to those pictures.
//
// The editor holds the view, its conversion and the page's state, and leaves
// to parts of its own the choosers (MapChoosers), the strokes to undo
// (MapStrokeHistory), the hero (HeroOverlay) and the drawing of the map
// display (MapDisplay) and of the Tile32 picture (Tile32Display).
//
// Beyond painting single tiles, a rectangle of cells can be selected (a drag
// with Ctrl, or Select All), copied, cut, deleted and pasted: the copied cells
// (MapClipboardCells) carry the parts of a tile the mode names, and a paste
// floats over the map (MapFloatingPaste) until a click places it. Every
// paste, cut and delete is one stroke, set by the rules of painting
// (MapRegionEdits), and is followed by one conversion. A grid, the
// selection's outline and the floating paste are drawn over the display only.
class MapEditor {
  public:
    // The modes, in the order of the page's radio group (Mode() is the
    // current one).
    static constexpr MapEditMode::Mode kModeCombined = MapEditMode::kModeCombined;
    static constexpr MapEditMode::Mode kModeGfxOnly = MapEditMode::kModeGfxOnly;
    static constexpr MapEditMode::Mode kModePalette = MapEditMode::kModePalette;
    static constexpr MapEditMode::Mode kModePhysics = MapEditMode::kModePhysics;
    static constexpr int32_t kModeCount = MapEditMode::kModeCount;

    using Chooser = MapEditMode::Chooser;
    static constexpr Chooser kTileChooser = MapEditMode::kTileChooser;
    static constexpr Chooser kPaletteChooser = MapEditMode::kPaletteChooser;
    static constexpr Chooser kPhysicsChooser = MapEditMode::kPhysicsChooser;
    static constexpr int32_t kChooserCount = MapEditMode::kChooserCount;

    // The map display: the visible part of the map, at most kViewLimit pixels
    // each way, scaled to kDisplayWidth x kDisplayHeight.
    static constexpr int32_t kDisplayWidth = MapDisplay::kWidth;
    static constexpr int32_t kDisplayHeight = MapDisplay::kHeight;
    static constexpr int32_t kViewLimit = 320;
    static constexpr int32_t kScrollLine = 16;
    static constexpr int32_t kScreenWidth = MapDrawingState::kScreenWidth;
    static constexpr int32_t kScreenHeight = MapDrawingState::kScreenHeight;
    static constexpr int32_t kTileSize = MapDrawingState::kTileSize;
    // What a map picture shows where no tile is drawn.
    static constexpr uint32_t kEmptyMapColour = MapDisplay::kEmptyColour;

    // The Tile32 picture: 21 x 7 places of 32 x 32, scaled to 280 x 140, and
    // the blue tint it gets when the set overflows.
    static constexpr int32_t kTile32Columns = Tile32Display::kColumns;
    static constexpr int32_t kTile32Rows = Tile32Display::kRows;
    static constexpr int32_t kBlockSize = Tile32Display::kBlockSize;
    static constexpr int32_t kTile32PictureWidth = Tile32Display::kPictureWidth;
    static constexpr int32_t kTile32PictureHeight = Tile32Display::kPictureHeight;
    static constexpr int32_t kTile32DisplayWidth = Tile32Display::kDisplayWidth;
    static constexpr int32_t kTile32DisplayHeight = Tile32Display::kDisplayHeight;
    static constexpr uint32_t kOverflowTint = Tile32Display::kOverflowTint;

    // The hero overlay: its frame, the sprite tiles drawn above it and where.
    static constexpr uint16_t kHeroSpritePointer = HeroOverlay::kSpritePointer;
    static constexpr uint8_t kHeroFrameOffset = HeroOverlay::kFrameOffset;
    static constexpr uint32_t kHeroHeadTile = HeroOverlay::kHeadTile;
    static constexpr uint32_t kHeroTrailTile = HeroOverlay::kTrailTile;
    static constexpr int32_t kHeroTrailTiles = HeroOverlay::kTrailTiles;
    static constexpr int32_t kHeroHeadDx = HeroOverlay::kHeadDx;
    static constexpr int32_t kHeroHeadDy = HeroOverlay::kHeadDy;
    static constexpr int32_t kHeroTrailStep = HeroOverlay::kTrailStep;
    // Added to the pointer position to give the hero's anchor.
    static constexpr int32_t kHeroOffset = HeroOverlay::kOffset;

    // The chooser layouts.
    static constexpr int32_t kTileChooserSize = MapChoosers::kTileChooserSize;
    static constexpr int32_t kPaletteChooserWidth = MapChoosers::kPaletteChooserWidth;
    static constexpr int32_t kPaletteChooserHeight = MapChoosers::kPaletteChooserHeight;
    static constexpr int32_t kPhysicsChooserWidth = MapChoosers::kPhysicsChooserWidth;
    static constexpr int32_t kPhysicsChooserHeight = MapChoosers::kPhysicsChooserHeight;
    static constexpr int32_t kPaletteSquare = MapChoosers::kPaletteSquare;

    static constexpr std::string_view kRestrictedText = "Restricted from editing Screen 0.";
    static constexpr std::string_view kBadIndexText = "Bad Map Allocation index.";
    static constexpr std::string_view kLimitText = "Tile32 LIMIT EXCEEDED!";
    static constexpr std::string_view kConfirmText =
        "Convert and Write 16x16 Map Data to ROM first?";
    static constexpr std::string_view kNothingSelectedText =
        "Nothing selected: Ctrl + drag on the map selects.";
    static constexpr std::string_view kNothingCopiedText = "Nothing copied to paste.";
    static constexpr std::string_view kNoPartText =
        "The copied cells hold nothing this mode pastes.";
    static constexpr std::string_view kPastingText =
        "Left click places the cells, right click drops them.";
    static constexpr std::string_view kNoLayoutText =
        "This Room has no Map Layout data. (Height and Width are both 0). If you want to use "
        "this Room Id, please go to Data Management and use the \"Allocate unique data\" "
        "function under the \"Map layout\" category.";

    // The three status texts of a mode: what a left click in the chooser, a
    // left click on the map and a right click on the map do.
    using ModeTexts = MapEditMode::ModeTexts;
    static ModeTexts TextsOf(int32_t mode) { return MapEditMode::TextsOf(mode); }
    // The chooser a mode paints from.
    static Chooser ChooserOf(int32_t mode) { return MapEditMode::ChooserOf(mode); }

    // Where a position of the map display lies on the map.
    struct Cell {
        // Map pixel under the position.
        int32_t mapX = 0;
        int32_t mapY = 0;
        uint32_t screenRow = 0;
        uint32_t tileRow = 0;
        uint32_t tileColumn = 0;
        // False when the layout has no cell there (a map without columns).
        bool inLayout = false;
        // The layout byte there: the Map Allocation list index of the screen.
        uint32_t k = 0;
    };

    // A picture the page shows, or none (present false).
    using Picture = EditorPicture;

    explicit MapEditor(GameData& game);
    virtual ~MapEditor() = default;
    MapEditor(const MapEditor&) = delete;
    MapEditor& operator=(const MapEditor&) = delete;

    // One-time set-up: mode 0, hero hidden.
    void InitPage();
    // Builds the view of the current Room and draws everything; false, with
    // every picture removed, when the Room has no map layout (the page then
    // shows ShowNoLayoutMessage). Clears the edit mark either way.
    bool ShowRoom();
    // The message of a Room without map layout: default caption, OK.
    static void ShowNoLayoutMessage(Dialogs& dialogs);
    // The radio group: switches the mode and redraws.
    void SetMode(int32_t newMode);
    // Removes the chooser pictures, then (for a valid view) sets the mode's
    // texts and draws its chooser, the map and the Tile32 picture.
    void UpdateMode();

    // A left click at (x, y) of the current mode's chooser picture.
    void PickChooser(int32_t x, int32_t y);
    // Left and right actions at (dx, dy) of the map display: paint or copy by
    // mode; the result is in Status().
    void LeftOnMap(int32_t dx, int32_t dy);
    void RightOnMap(int32_t dx, int32_t dy);
    // The pointer moved to (dx, dy) of the map display while the hero check
    // box is checked: moves the hero there.
    void MoveHero(int32_t dx, int32_t dy);
    // The hero check box was clicked.
    void SetHeroEnabled(bool checked);
    // Shift pressed (true) or released.
    void SetShift(bool pressed);
    // A scroll bar settled on position p: the view scrolls to p with its low
    // 4 bits cleared.
    void ScrollTo(bool vertical, int32_t p);
    // Scrolls so that map pixel (x, y) lies as near the middle of the view
    // as the map allows, with the low 4 bits of the position cleared.
    void CentreOn(int32_t x, int32_t y);

    // A left press on the page: the tiles painted until the next press form
    // one stroke, which UndoStroke takes back as a whole. Until the button is
    // released, moves paint (PaintsOnDrag) unless PressOnMap says otherwise.
    void BeginStroke();
    // The left press at (dx, dy) of the map display: with select (Ctrl held)
    // begins a selection there; else places a floating paste there, or ends
    // the selection, or paints (LeftOnMap), the first that applies.
    void PressOnMap(int32_t dx, int32_t dy, bool select);
    // True while a left drag paints; false after a press that selected,
    // placed or ended a selection.
    bool PaintsOnDrag() const { return paintsOnDrag_; }
    // True while a drag with Ctrl makes the selection.
    bool Selecting() const { return selection_.Dragging(); }
    // The selecting drag reached (dx, dy) of the map display (outside it
    // too): the selection spans from the press to the cell there, clamped to
    // the map. Within kAutoScrollEdge of an edge or beyond it the view
    // scrolls one line that way first; true when it scrolled, so that the
    // page repeats the step while the pointer stays there.
    bool DragSelection(int32_t dx, int32_t dy);
    // The left button was released.
    void ReleaseLeft();
    // Edit > Select All: the whole map.
    void SelectAll();
    // Escape: drops the floating paste, else ends the selection; false when
    // there was neither.
    bool EndRegion();

    // Copy, Cut and Delete of the selection, in the parts the mode names;
    // Cut and Delete fill it as painting would (the chooser's value). False,
    // with the status saying why, without a selection.
    bool CopySelection(MapClipboardCells& cells);
    bool CutSelection(MapClipboardCells& cells);
    bool DeleteSelection();
    // The selection as the map display draws it at 1:1, without the grid or
    // outlines: the picture Copy puts on the clipboard. False, leaving
    // picture alone, without a selection.
    bool DrawSelectionPicture(SurfaceBuffer& picture);
    // Paste: the cells float over the map, their top-left cell at the cell
    // under (dx, dy) (clamped to the display); the selection ends. False,
    // with the status saying why, when there is nothing to paste.
    bool StartPaste(const MapClipboardCells& cells, int32_t dx, int32_t dy);
    // The pointer moved to (dx, dy) of the map display: the floating paste
    // follows, cell by cell.
    void MovePaste(int32_t dx, int32_t dy);
    // A right click or Escape: the floating paste goes; false when none.
    bool DropPaste();
    // Pastes cells with their top-left cell at map cell (column, row): the
    // parts both they and the mode carry; cells of Screen 0 and cells naming
    // an index beyond the list are skipped and counted in the status. One
    // stroke, one conversion, the edit mark set when a cell was written.
    void PasteCells(const MapClipboardCells& cells, int32_t column, int32_t row);
    // The map cell under (dx, dy), clamped to the display and the map.
    struct CellPosition {
        int32_t column = 0;
        int32_t row = 0;
    };
    CellPosition CellUnder(int32_t dx, int32_t dy) const;
    // The grid over the map display.
    void SetGridShown(bool shown);
    bool GridShown() const { return gridShown_; }
    const MapSelection& Selection() const { return selection_; }
    const MapFloatingPaste& FloatingPaste() const { return paste_; }
    // Display pixels from an edge at which a selecting drag scrolls.
    static constexpr int32_t kAutoScrollEdge = 8;
    // The unconverted paint, stroke by stroke: undone and redone on the view
    // (the image is not touched). Undoing every stroke also clears the edit
    // mark, since the view then shows what the image holds.
    bool CanUndoStroke() const { return strokes_.CanUndo(); }
    bool CanRedoStroke() const { return strokes_.CanRedo(); }
    void UndoStroke();
    void RedoStroke();
    // What the strokes are called in the Edit menu: painted tiles, and a
    // paste, cut or delete of cells.
    static constexpr std::string_view kStrokeName = "Paint tiles";
    static constexpr std::string_view kPasteName = "Paste cells";
    static constexpr std::string_view kCutName = "Cut cells";
    static constexpr std::string_view kDeleteName = "Delete cells";
    std::string UndoStrokeName() const { return strokes_.UndoName(); }
    std::string RedoStrokeName() const { return strokes_.RedoName(); }
    // What the undo step of a conversion and write is called.
    static constexpr std::string_view kConvertName = "Convert and Write";

    // "Convert and Write Map to ROM": converts the view and writes it.
    void ConvertAndWrite();
    // Before the page goes away or the Room changes: with unconverted edits,
    // asks whether to convert and write them first. The mark is cleared
    // whatever the answer.
    void ConfirmMapConversion(Dialogs& dialogs);

    // The map cell under (dx, dy) of the map display.
    Cell Locate(int32_t dx, int32_t dy) const;

    // Converts the view again, shows the count and redraws the Tile32 picture.
    void Recount();
    void DrawMap();
    // The whole map at 1:1 as the map display draws it (in the current mode,
    // without the hero): a picture of MapWidth() x MapHeight(). False, leaving
    // picture alone, when the view is not valid or has no columns.
    bool DrawWholeMap(SurfaceBuffer& picture);
    // The part of the map from map pixel (originX, originY) on, as large as
    // picture: the tiles of the view's screens, cells naming no screen dimmed,
    // the rest kEmptyMapColour. True when it was drawn from the view alone
    // (no cell named an index beyond the list, which is drawn from the image).
    bool DrawMapArea(PixelSurface& picture, int32_t originX, int32_t originY);
    void DrawTile32Picture();
    void DrawChooser(Chooser chooser);

    // What the page shows.
    int32_t Mode() const { return mode_; }
    bool EditMark() const { return editMark_; }
    bool HeroShown() const { return hero_.Shown(); }
    bool HeroEnabled() const { return hero_.Enabled(); }
    GameData::Point HeroPosition() const { return hero_.Position(); }
    int32_t ScrollX() const { return scrollX_; }
    int32_t ScrollY() const { return scrollY_; }
    int32_t VisibleWidth() const { return visibleWidth_; }
    int32_t VisibleHeight() const { return visibleHeight_; }
    // The scroll bars' ranges: 0 to the map's width (height) with a page of
    // the visible width (height).
    int32_t MapWidth() const;
    int32_t MapHeight() const;
    uint8_t SelectedPalette() const { return choosers_.SelectedPalette(); }
    uint8_t SelectedPhysics() const { return choosers_.SelectedPhysics(); }
    const std::string& ChooserText() const { return chooserText_; }
    const std::string& ModifyText() const { return modifyText_; }
    const std::string& CopyText() const { return copyText_; }
    const std::string& Status() const { return status_; }
    const std::string& CountText() const { return countText_; }
    const std::vector<std::string>& SharingNames() const { return sharingNames_; }
    const Picture& ChooserPicture(Chooser chooser) const { return choosers_.Picture(chooser); }
    const Picture& MapPicture() const { return mapDisplay_.Picture(); }
    const Picture& Tile32Picture() const { return tile32Display_.Picture(); }

    const RoomMapView& View() const { return view_; }
    RoomMapView& View() { return view_; }
    const Tile32Conversion& Conversion() const { return conversion_; }
    const FirstSeenTable& FirstSeen() const { return firstSeen_; }
    CellGridPicker& Picker(Chooser chooser) { return choosers_.Picker(chooser); }
    const CellGridPicker& Picker(Chooser chooser) const { return choosers_.Picker(chooser); }

  private:
    // What the map and Tile32 pictures are drawn with now.
    MapDrawingState DrawingState() const {
        return {mode_, scrollX_, scrollY_, visibleWidth_, visibleHeight_, hero_.Shown()};
    }
    void Redraw();
    void ChangeTile(const Cell& cell);
    // What lies over the map display now, and that shown there.
    MapDisplay::Overlays CurrentOverlays() const;
    void UpdateOverlays();
    // Fills the selection as painting would, as one stroke called name.
    MapRegionEdits::Result FillSelection(std::string_view name);
    // After a paste, cut or delete: the edit mark, the map and the one
    // conversion when a cell was written, and the status.
    void FinishRegionEdit(std::string_view verb, const MapRegionEdits::Result& result);
    // "Selected W x H cells." or what the selection is about to become.
    void ShowSelectionSize();

    GameData& game_;
    int32_t mode_ = kModeCombined;
    bool editMark_ = false;
    RoomMapView view_;
    Tile32Conversion conversion_;
    FirstSeenTable firstSeen_;
    int32_t scrollX_ = 0;
    int32_t scrollY_ = 0;
    int32_t visibleWidth_ = 0;
    int32_t visibleHeight_ = 0;
    bool paintsOnDrag_ = true;
    bool gridShown_ = false;
    MapSelection selection_;
    MapFloatingPaste paste_;

    std::string chooserText_;
    std::string modifyText_;
    std::string copyText_;
    std::string status_;
    std::string countText_;
    std::vector<std::string> sharingNames_;

    // The parts of the page the editor leaves to others; they keep
    // references to the game, the view, the conversion and the first-seen
    // table above.
    MapChoosers choosers_;
    MapStrokeHistory strokes_;
    HeroOverlay hero_;
    MapDisplay mapDisplay_;
    Tile32Display tile32Display_;
};

}  // namespace fenmap

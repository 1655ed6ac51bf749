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
#include "rooms/MapDisplay.h"
#include "rooms/MapDrawingState.h"
#include "rooms/MapEditMode.h"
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
    // one stroke, which UndoStroke takes back as a whole.
    void BeginStroke();
    // The unconverted paint, stroke by stroke: undone and redone on the view
    // (the image is not touched). Undoing every stroke also clears the edit
    // mark, since the view then shows what the image holds.
    bool CanUndoStroke() const { return strokes_.CanUndo(); }
    bool CanRedoStroke() const { return strokes_.CanRedo(); }
    void UndoStroke();
    void RedoStroke();
    // What a stroke is called in the Edit menu.
    static constexpr std::string_view kStrokeName = "Paint tiles";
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

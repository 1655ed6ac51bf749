#pragma once

#include <array>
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
#include "rooms/RoomMapView.h"
#include "rooms/Tile32Conversion.h"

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
class MapEditor {
  public:
    // The modes, in the order of the page's radio group.
    enum Mode : int32_t {
        kModeCombined = 0,  // tile with its palette and physics
        kModeGfxOnly = 1,   // the tile only
        kModePalette = 2,   // the sub-palette only
        kModePhysics = 3,   // the physics property only
    };
    static constexpr int32_t kModeCount = 4;

    enum Chooser : int32_t { kTileChooser = 0, kPaletteChooser = 1, kPhysicsChooser = 2 };
    static constexpr int32_t kChooserCount = 3;

    // The map display: the visible part of the map, at most kViewLimit pixels
    // each way, scaled to kDisplayWidth x kDisplayHeight.
    static constexpr int32_t kDisplayWidth = 448;
    static constexpr int32_t kDisplayHeight = 420;
    static constexpr int32_t kViewLimit = 320;
    static constexpr int32_t kScrollLine = 16;
    static constexpr int32_t kScreenWidth = 256;
    static constexpr int32_t kScreenHeight = 240;
    static constexpr int32_t kTileSize = 16;
    // What a map picture shows where no tile is drawn.
    static constexpr uint32_t kEmptyMapColour = 0x404040;

    // The Tile32 picture: 21 x 7 places of 32 x 32, scaled to 280 x 140, and
    // the blue tint (a surface colour: red and green scaled by 0x40 / 255,
    // blue kept) it gets when the set overflows.
    static constexpr int32_t kTile32Columns = 21;
    static constexpr int32_t kTile32Rows = 7;
    static constexpr int32_t kBlockSize = 32;
    static constexpr int32_t kTile32PictureWidth = kTile32Columns * kBlockSize;
    static constexpr int32_t kTile32PictureHeight = kTile32Rows * kBlockSize;
    static constexpr int32_t kTile32DisplayWidth = 280;
    static constexpr int32_t kTile32DisplayHeight = 140;
    static constexpr uint32_t kOverflowTint = 0x4040FF;

    // The hero overlay: its frame, the sprite tiles drawn above it and where.
    static constexpr uint16_t kHeroSpritePointer = 0x8171;
    static constexpr uint8_t kHeroFrameOffset = 0x2A;
    static constexpr uint32_t kHeroHeadTile = 0x80;
    static constexpr uint32_t kHeroTrailTile = 0x83;
    static constexpr int32_t kHeroTrailTiles = 6;
    static constexpr int32_t kHeroHeadDx = -66;
    static constexpr int32_t kHeroHeadDy = -67;
    static constexpr int32_t kHeroTrailStep = 8;
    // Added to the pointer position to give the hero's anchor.
    static constexpr int32_t kHeroOffset = 6;

    // The chooser layouts.
    static constexpr int32_t kTileChooserSize = 282;
    static constexpr int32_t kPaletteChooserWidth = 256;
    static constexpr int32_t kPaletteChooserHeight = 282;
    static constexpr int32_t kPhysicsChooserWidth = 282;
    static constexpr int32_t kPhysicsChooserHeight = 322;
    static constexpr int32_t kPaletteSquare = 64;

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
    struct ModeTexts {
        std::string_view chooser;
        std::string_view modify;
        std::string_view copy;
    };
    static ModeTexts TextsOf(int32_t mode);
    // The chooser a mode paints from.
    static Chooser ChooserOf(int32_t mode);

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

    // A left press on the page: the tiles painted until the next press form
    // one stroke, which UndoStroke takes back as a whole.
    void BeginStroke();
    // The unconverted paint, stroke by stroke: undone and redone on the view
    // (the image is not touched). Undoing every stroke also clears the edit
    // mark, since the view then shows what the image holds.
    bool CanUndoStroke() const;
    bool CanRedoStroke() const { return !redoStrokes_.empty(); }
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
    bool HeroShown() const { return heroShown_; }
    bool HeroEnabled() const { return heroEnabled_; }
    GameData::Point HeroPosition() const { return heroPosition_; }
    int32_t ScrollX() const { return scrollX_; }
    int32_t ScrollY() const { return scrollY_; }
    int32_t VisibleWidth() const { return visibleWidth_; }
    int32_t VisibleHeight() const { return visibleHeight_; }
    // The scroll bars' ranges: 0 to the map's width (height) with a page of
    // the visible width (height).
    int32_t MapWidth() const;
    int32_t MapHeight() const;
    uint8_t SelectedPalette() const { return selectedPalette_; }
    uint8_t SelectedPhysics() const { return selectedPhysics_; }
    const std::string& ChooserText() const { return chooserText_; }
    const std::string& ModifyText() const { return modifyText_; }
    const std::string& CopyText() const { return copyText_; }
    const std::string& Status() const { return status_; }
    const std::string& CountText() const { return countText_; }
    const std::vector<std::string>& SharingNames() const { return sharingNames_; }
    const Picture& ChooserPicture(Chooser chooser) const { return choosers_[chooser]; }
    const Picture& MapPicture() const { return mapDisplay_; }
    const Picture& Tile32Picture() const { return tile32Display_; }

    const RoomMapView& View() const { return view_; }
    RoomMapView& View() { return view_; }
    const Tile32Conversion& Conversion() const { return conversion_; }
    const FirstSeenTable& FirstSeen() const { return firstSeen_; }
    CellGridPicker& Picker(Chooser chooser) { return pickers_[chooser]; }
    const CellGridPicker& Picker(Chooser chooser) const { return pickers_[chooser]; }

  private:
    // One painted tile of a stroke: where, and its value before and after.
    struct PaintedTile {
        uint32_t k = 0;
        uint32_t row = 0;
        uint32_t column = 0;
        TSA before;
        TSA after;
    };
    using Stroke = std::vector<PaintedTile>;

    void SetUpChoosers();
    void ForgetStrokes();
    void ApplyStroke(const Stroke& stroke, bool forward);
    void Redraw();
    void RemovePicture(Picture& picture);
    void ChangeTile(const Cell& cell);
    // The four colours of every background sub-palette of the Room.
    std::array<std::array<uint32_t, 4>, 4> SubPaletteColours() const;
    // Draws the map's 16 x 16 place at (x, y) of a picture of the map from
    // map pixel (originX, originY) on; false when it is a cell beyond the
    // list, drawn from the image.
    bool DrawMapPlace(PixelSurface& picture, int32_t y, int32_t x, int32_t originX,
                      int32_t originY);
    // The mode, scroll, sizes, hero, colours and pattern memory the pictures
    // are drawn with.
    std::string DrawingKey() const;
    // After a change of one tile of the view: that tile's places drawn again
    // and only the part of the display they reach scaled again.
    void RedrawMapTile(const Cell& cell);
    void DrawTile32Block(PixelSurface& picture, uint32_t i);
    // After a conversion: the blocks that changed drawn and scaled again.
    void UpdateTile32Picture();
    void DrawHero(PixelSurface& surface) const;

    GameData& game_;
    int32_t mode_ = kModeCombined;
    bool editMark_ = false;
    RoomMapView view_;
    Tile32Conversion conversion_;
    FirstSeenTable firstSeen_;
    std::array<CellGridPicker, kChooserCount> pickers_;
    uint8_t selectedPalette_ = 0;
    uint8_t selectedPhysics_ = 0;
    int32_t scrollX_ = 0;
    int32_t scrollY_ = 0;
    int32_t visibleWidth_ = 0;
    int32_t visibleHeight_ = 0;
    bool heroEnabled_ = false;
    bool heroShown_ = false;
    GameData::Point heroPosition_{};
    // The strokes since the view was built or last converted, and those
    // undone since the last paint.
    std::vector<Stroke> strokes_;
    std::vector<Stroke> redoStrokes_;

    std::string chooserText_;
    std::string modifyText_;
    std::string copyText_;
    std::string status_;
    std::string countText_;
    std::vector<std::string> sharingNames_;

    std::array<Picture, kChooserCount> choosers_;
    Picture mapDisplay_;
    Picture tile32Display_;
    // Working surfaces kept between redraws, so that a drag allocates nothing.
    SurfaceBuffer mapPicture_;
    SurfaceBuffer tile32Picture_;
    SurfaceBuffer cellPicture_;
    // What the map and Tile32 pictures were last drawn from besides the view
    // and the conversion (empty when they cannot be updated in part), the
    // sub-palettes they used and the blocks the Tile32 picture shows.
    std::string mapKey_;
    std::string tile32Key_;
    std::array<std::array<uint32_t, 4>, 4> drawnSubPalettes_{};
    std::array<Tile32Block, Tile32Conversion::kMaxBlocks> drawnBlocks_{};
};

}  // namespace fenmap

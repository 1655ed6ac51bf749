#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Dialogs.h"
#include "core/PixelSurface.h"
#include "core/SurfaceBuffer.h"
#include "model/GameData.h"
#include "rooms/MapGridGeometry.h"
#include "rooms/ScaledScreen.h"
#include "rooms/ScreenPictureCache.h"

namespace fenmap {

// What the Map layout page does with the current Room's map layout, without
// its window: the grid picture of scaled screens with the cell labels and the
// frame around the map point, the preview of the map point's screen, picking
// a cell, pointing a cell at a Map Allocation list entry, growing and
// shrinking the map by a row or a column, rotating its cells, and keeping the
// size of the Rooms that share the layout in step.
//
// The layout is the record of pahMapLayout with the stored width W' (byte 2
// of the Room's table entry, the columns plus two border bytes) and the
// height H (byte 3). The editor shows max(W' - 2, 1) columns (1 when W' is
// below 3) and max(H, 1) rows.
//
// The bytes it changes never leave the Room's record. A Room with H = 0 has
// an empty record: its one row shows whatever follows, and it is shown but
// not changed. A cell that lies past the record (the last row of a layout
// with W' = 1) is shown but not written, and a column is only added to rows
// that have a right border byte to put it before (W' 2 or more). When a move
// of bytes fails half-way, the moves done are undone and the size stays.
class MapLayoutEditor {
  public:
    static constexpr int32_t kScreenWidth = 256;
    static constexpr int32_t kScreenHeight = 240;
    // Invalid cells are tinted with this colour (system order; red and blue
    // x 0x98/255, green x 0x88/255).
    static constexpr uint32_t kInvalidTint = 0x988898;
    // Cell labels: the list index in hexadecimal, 18 x 24 characters at
    // (6, 6) with a dark halo (the label flag value 2).
    static constexpr int32_t kLabelX = 6;
    static constexpr int32_t kLabelY = 6;
    static constexpr int32_t kLabelCharWidth = 18;
    static constexpr int32_t kLabelCharHeight = 24;
    static constexpr uint32_t kLabelHalo = 2;
    // Label colour of an invalid cell, as a pixel 0x00RRGGBB.
    static constexpr uint32_t kInvalidLabelPixel = 0xF03030;
    // Bits OR-ed into the NES colour of a valid cell's label.
    static constexpr uint32_t kValidLabelLift = 0xC0C0C0;
    // Byte of the palette record whose colour the valid labels take.
    static constexpr uint32_t kLabelPaletteByte = 2;
    static constexpr uint32_t kFrameColour = 0xFFFFFF;
    static constexpr uint32_t kGridBackground = 0x000000;
    // Largest H and W' a table entry holds.
    static constexpr uint32_t kSizeLimit = 255;
    // The one pair of Rooms of this game that point at the same layout with
    // different sizes.
    static constexpr uint32_t kSharingRoom = 0x6E;
    static constexpr uint32_t kSharedRoom = 0x48;

    static constexpr const char* kNoLayoutMessage =
        "This Room has no Map Layout data. (Height and Width are both 0). If you want to use this "
        "Room Id, please go to Data Management and use the \"Allocate unique data\" function "
        "under the \"Map layout\" category.";
    static constexpr const char* kNoSpaceMessage = "Not enough free space in the Map Layout data.";
    static constexpr const char* kLimitMessage = "Yup. This is as far as it goes.";
    static constexpr const char* kSharedSizeQuestion =
        "This Room Id points to the same data as \"Id 48: Area 2 Indoor\", but has different "
        "Height and Width, so changing those here will corrupt that Room's layout data. Do you "
        "want to fix the Room size to be synchronized with Id 48? (Once you do, this message "
        "won't appear anymore).";

    // A label to write onto a scaled cell picture; colour in system order
    // (0x00BBGGRR), as the text drawing takes it.
    struct CellLabel {
        std::string text;
        int32_t x = kLabelX;
        int32_t y = kLabelY;
        int32_t charWidth = kLabelCharWidth;
        int32_t charHeight = kLabelCharHeight;
        uint32_t colour = 0;
        uint32_t flags = kLabelHalo;
    };
    // Writes a label onto a cell picture. Text drawing needs the window
    // system, so the page supplies it; without one the cells carry no label.
    using LabelPainter = std::function<void(PixelSurface& cell, const CellLabel& label)>;

    // cells keeps the cell pictures for the next editor over the same game.
    MapLayoutEditor(GameData& game, Dialogs& dialogs, ScreenPictureCache& cells,
                    LabelPainter painter = {});
    virtual ~MapLayoutEditor() = default;
    MapLayoutEditor(const MapLayoutEditor&) = delete;
    MapLayoutEditor& operator=(const MapLayoutEditor&) = delete;

    // The current Room's entry: W', H, and the sizes shown.
    uint8_t StoredWidth() const;
    uint8_t StoredHeight() const;
    bool HasLayout() const { return StoredWidth() != 0 || StoredHeight() != 0; }
    static int32_t ColumnsFor(uint32_t storedWidth) {
        return storedWidth >= 3 ? static_cast<int32_t>(storedWidth) - 2 : 1;
    }
    static int32_t RowsFor(uint32_t height) {
        return height == 0 ? 1 : static_cast<int32_t>(height);
    }
    int32_t Columns() const { return ColumnsFor(StoredWidth()); }
    int32_t Rows() const { return RowsFor(StoredHeight()); }
    // The value texts: rows and columns in hexadecimal.
    std::string RowsText() const;
    std::string ColumnsText() const;

    // Record offset of cell (row, column): row x W' + column + 1.
    uint32_t CellOffset(int32_t row, int32_t column) const;
    uint8_t CellByte(int32_t row, int32_t column) const;
    // Entries of the current Room's Map Allocation list.
    uint32_t ListCount() const;
    // The word at list position k (for an invalid cell the end mark or
    // whatever follows it).
    uint16_t ListAddress(uint32_t k) const;
    bool IsInvalid(uint8_t cell) const { return cell >= ListCount(); }
    // The label of a cell holding list index k.
    CellLabel LabelFor(uint8_t k) const;
    // The list box lines: "i: -- address -- (index screen)" in hexadecimal.
    std::vector<std::string> ListLines() const;

    // ShowRoom, step 2: map point (0, 0), cell sizes, grid, frame, preview.
    void StartRoom();
    // ShowRoom of a Room without layout data: the pictures are emptied and
    // the message shown.
    void ClearPictures();
    void ShowNoLayoutMessage();
    // The shared-layout check of Room 0x6E against Room 0x48: true when the
    // user let the sizes be copied (ShowRoom then starts again).
    bool CheckSharedLayout();
    // Every other Room, in ascending order, with the current Room's pointer,
    // W' and H; and their ids in hexadecimal joined by ", ".
    void ComputeSynchronizedRooms();
    const std::vector<uint32_t>& SynchronizedRooms() const { return synchronizedRooms_; }
    std::string SynchronizedRoomsText() const;

    // The grid without the frame; the grid with the frame, as shown; the map
    // point's screen, 256 x 240.
    const PixelSurface& MapPicture() const { return mapPicture_.surface; }
    const PixelSurface& FramedPicture() const { return framedPicture_.surface; }
    const PixelSurface& Preview() const { return preview_.surface; }
    const MapGridGeometry& Geometry() const { return geometry_; }

    int32_t MapRow() const { return mapRow_; }
    int32_t MapColumn() const { return mapColumn_; }
    // The list line to select for the map point: its cell byte when that
    // names an entry, otherwise none (the selection stays as it is).
    std::optional<int32_t> ListLineToSelect() const;

    // Picks the cell under (x, y), a position in the map display; false (and
    // nothing done) when the position lies outside the picture.
    bool Pick(int32_t x, int32_t y);
    // A mouse move to (pageX, pageY) in the page: picks at (displayX,
    // displayY) in the display when the page position differs from the last
    // one seen and the left button is held. Returns true when it picked.
    bool MouseMoved(int32_t pageX, int32_t pageY, int32_t displayX, int32_t displayY,
                    bool leftHeld);
    // A line of the list box was chosen: its number becomes the map point's
    // cell byte, the cell is drawn again with the frame and the preview.
    void ChooseListLine(int32_t line);

    // "+" and "-" of height and width. They return true when the size changed
    // (the pictures are then up to date and the page shows the new values).
    bool AddRow();
    bool RemoveRow();
    bool AddColumn();
    bool RemoveColumn();
    // Rotates the cells by dr rows and dc columns with wrap-around; the
    // border bytes stay. The page shows the Room again afterwards.
    void MoveMap(int32_t dr, int32_t dc);

    // Drawing steps, public for the page's tests and for the page itself.
    void ComputeSizes();
    void DrawGrid();
    void DrawCell(int32_t row, int32_t column);
    void DrawFrame();
    void DrawPreview();

  private:
    PointerArrayHandler& Layout() const { return game_.module.pahMapLayout; }
    // Draws the screen of list position k into a 256 x 240 picture.
    void DrawScreenOf(SurfaceBuffer& picture, uint32_t k) const;
    // The labelled, scaled picture of a cell holding list index k, drawn or
    // found again in the cache of cell pictures.
    const PixelSurface& CellPicture(uint8_t k);
    void ShowWarning(const char* text);
    // Writes the current Room's W' and H into the synchronized Rooms' entries.
    void SynchronizeSizes();
    // After a size change: sizes, map point limited, grid, frame, preview.
    void RefreshAfterSizeChange();
    void SetSize(uint32_t byte, uint32_t value);

    GameData& game_;
    Dialogs& dialogs_;
    LabelPainter painter_;
    MapGridGeometry geometry_;
    int32_t mapRow_ = 0;
    int32_t mapColumn_ = 0;
    SurfaceBuffer mapPicture_;
    SurfaceBuffer framedPicture_;
    SurfaceBuffer preview_;
    // Work pictures of DrawCell: the screen, drawn in the rows the scaling
    // reads, and the scaled cell.
    ScaledScreen screen_;
    SurfaceBuffer cell_;
    // Cell pictures found again by what they are made of, kept by the main
    // window for the whole run. The label painter must therefore draw the same
    // pixels for the same label in every editor.
    ScreenPictureCache& cells_;
    std::vector<uint32_t> synchronizedRooms_;
    int32_t lastMouseX_ = -1;
    int32_t lastMouseY_ = -1;
    bool mouseSeen_ = false;
};

}  // namespace fenmap

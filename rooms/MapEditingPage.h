#pragma once

#include <QPoint>

#include <array>
#include <cstdint>

#include "app/EditorPage.h"
#include "core/PictureLabel.h"
#include "rooms/MapEditor.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace fenmap {

class ScrollAdapter;

// Tab page 2, "Map editing": paints the current Room's map in 16 x 16 tiles.
// A chooser on the left (tiles, palettes or physics, by mode), the scrollable
// map display in the middle, the count and picture of the Tile32 blocks the
// map needs below the chooser. The painting itself, the conversion and every
// picture are MapEditor's; the page turns mouse, key and control events into
// its calls and shows what it drew.
//
// Ctrl + left drag selects cells (the map scrolls while the pointer is at the
// display's edge); the main window's Edit and View menus call the commands
// below. Copied cells go to the context's MapClipboardCells, which outlives
// the page (the page keeps its own when given none), and to the system
// clipboard; Paste takes the system clipboard's cells when it holds the
// editor's own, else the copied ones.
class MapEditingPage : public EditorPage {
    Q_OBJECT

  public:
    explicit MapEditingPage(const PageContext& context, QWidget* parent = nullptr);
    ~MapEditingPage() override;

    void InitPage() override;
    void ShowRoom() override;
    void ConfirmMapConversion() override;
    bool HasPendingEdits() const override;
    bool CanUndoPageEdit() const override;
    bool CanRedoPageEdit() const override;
    void UndoPageEdit() override;
    void RedoPageEdit() override;
    std::string PageEditName() const override;
    bool CentreMapOn(int32_t x, int32_t y) override;
    std::string PageRedoName() const override;

    // The Edit and View menus' commands on the map.
    void SelectAll();
    void CopyCells();
    void CutCells();
    void PasteCells();
    void DeleteCells();
    void SetGridShown(bool shown);
    // Escape: drops the floating paste, else ends the selection; false when
    // there was neither (Escape is then the page's or the window's).
    bool EndRegion();
    // The map's auto-scroll while a selecting drag holds the pointer at the
    // display's edge, one step per tick.
    static constexpr int kAutoScrollMilliseconds = 40;
    QTimer* AutoScrollTimer() const { return autoScroll_; }

    // For tests and the main window's checks.
    MapEditor& Editor() { return editor_; }
    QLabel* MapDisplay() const { return mapLabel_; }
    QLabel* ChooserLabel(MapEditor::Chooser chooser) const { return chooserLabels_[chooser]; }
    QLabel* Tile32Display() const { return tile32Label_; }
    QLabel* CountText() const { return countText_; }
    QLabel* StatusText() const { return statusText_; }
    QLabel* ChooserStatus() const { return chooserStatus_; }
    QLabel* ModifyStatus() const { return modifyStatus_; }
    QLabel* CopyStatus() const { return copyStatus_; }
    QRadioButton* ModeButton(int mode) const { return modeButtons_[mode]; }
    QCheckBox* HeroCheck() const { return heroCheck_; }
    QPushButton* ConvertButton() const { return convertButton_; }
    QListWidget* SharingList() const { return sharingList_; }
    QScrollBar* HorizontalBar() const { return hScroll_; }
    QScrollBar* VerticalBar() const { return vScroll_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void LeftAction(QPoint position);
    // A left press: a pick in the chooser, or PressOnMap on the map.
    void LeftPress(QPoint position, bool select);
    void RightAction(QPoint position);
    // A selecting drag reached position (of the page, anywhere): the
    // selection follows, and the map scrolls at the edges while the timer
    // repeats the step.
    void DragSelection(QPoint position);
    void OnAutoScroll();
    // The scroll bars follow the editor's scroll position.
    void SyncScrollBars();
    // Escape must reach the page while a selection or a paste is there.
    void TakeFocus();
    void OnScroll(bool vertical, int code, int position);
    // Hands every picture that changed to its control and shows the texts.
    void Refresh();

    MapEditor editor_;

    QButtonGroup* modeGroup_ = nullptr;
    std::array<QRadioButton*, MapEditor::kModeCount> modeButtons_{};
    QLabel* chooserStatus_ = nullptr;
    QLabel* anchor_ = nullptr;
    std::array<QLabel*, MapEditor::kChooserCount> chooserLabels_{};
    QLabel* modifyStatus_ = nullptr;
    QLabel* copyStatus_ = nullptr;
    QLabel* mapLabel_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    ScrollAdapter* hAdapter_ = nullptr;
    ScrollAdapter* vAdapter_ = nullptr;
    QPushButton* convertButton_ = nullptr;
    QLabel* statusText_ = nullptr;
    QListWidget* sharingList_ = nullptr;
    QGroupBox* tile32Group_ = nullptr;
    QLabel* countText_ = nullptr;
    QLabel* tile32Label_ = nullptr;
    QCheckBox* heroCheck_ = nullptr;

    // The five pictures as their labels show them.
    std::array<PictureLabel, MapEditor::kChooserCount> chooserPictures_;
    PictureLabel mapPicture_;
    PictureLabel tile32Picture_;

    QPoint lastMouse_{-1, -1};
    // The map display position of the last selecting drag step.
    QPoint lastDrag_;
    QTimer* autoScroll_ = nullptr;
    // The copied cells: the main window's, or the page's own.
    MapClipboardCells ownCells_;
    MapClipboardCells* cells_ = nullptr;
};

}  // namespace fenmap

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

namespace fenmap {

class ScrollAdapter;

// Tab page 2, "Map editing": paints the current Room's map in 16 x 16 tiles.
// A chooser on the left (tiles, palettes or physics, by mode), the scrollable
// map display in the middle, the count and picture of the Tile32 blocks the
// map needs below the chooser. The painting itself, the conversion and every
// picture are MapEditor's; the page turns mouse, key and control events into
// its calls and shows what it drew.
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
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void LeftAction(QPoint position);
    void RightAction(QPoint position);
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
};

}  // namespace fenmap

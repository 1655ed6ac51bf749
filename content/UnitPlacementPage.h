#pragma once

#include <QImage>
#include <QPoint>

#include <array>
#include <memory>

#include "app/EditorPage.h"
#include "content/AnimationTimer.h"
#include "content/UnitPlacementEditor.h"
#include "core/PictureLabel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace fenmap {

class ScrollAdapter;
class ValueEdit;

// Tab page 4, "Unit placement": the current Room's enemy units on its map,
// moved with the mouse and edited field by field, and the Room's VRAM load
// list, which decides how they look. The map is redrawn at every 16 ms tick
// so that sprites animate and the carried unit pulses. The records and the
// pictures are UnitPlacementEditor's; the page turns events into its calls.
class UnitPlacementPage : public EditorPage {
    Q_OBJECT

  public:
    // timer drives the animation; none gives the page a Qt timer of its own.
    explicit UnitPlacementPage(const PageContext& context, QWidget* parent = nullptr,
                               std::unique_ptr<AnimationTimer> timer = nullptr);
    ~UnitPlacementPage() override;

    void InitPage() override;
    void ShowRoom() override;
    void SetAnimationPaused(bool paused) override;
    bool CentreMapOn(int32_t x, int32_t y) override;

    // One timer tick, as the timer calls it.
    void OnTick();

    // For tests.
    UnitPlacementEditor& Editor() { return editor_; }
    QLabel* MapDisplay() const { return mapLabel_; }
    QLabel* VramDisplay() const { return vramLabel_; }
    QListWidget* UnitList() const { return unitList_; }
    QComboBox* TypeList() const { return typeList_; }
    QCheckBox* PlacementCheck() const { return placementCheck_; }
    ValueEdit* ScreenXEdit() const { return edits_[0]; }
    ValueEdit* PixelXEdit() const { return edits_[1]; }
    ValueEdit* ScreenYEdit() const { return edits_[2]; }
    ValueEdit* PixelYEdit() const { return edits_[3]; }
    QCheckBox* NesSpriteCheck() const { return nesCheck_; }
    QCheckBox* AnimateCheck() const { return animateCheck_; }
    QListWidget* VramList() const { return vramList_; }
    QComboBox* VramIdList() const { return vramIdList_; }
    QPushButton* NewButton() const { return newButton_; }
    QPushButton* RemoveButton() const { return removeButton_; }
    QPushButton* InsertButton() const { return insertButton_; }
    QPushButton* DeleteButton() const { return deleteButton_; }
    QScrollBar* HorizontalBar() const { return hScroll_; }
    QScrollBar* VerticalBar() const { return vScroll_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void BuildControls();
    void FillUnits();
    void SelectAndShowUnit();
    void ShowUnit();
    void ShowVram();
    void OnEdit(int field);
    // Hands a new map picture to the display and follows a scroll with the
    // bars.
    void ShowMap();
    // Copies the changed parts of the editor's display into mapImage_ (all
    // of it unless it follows the one shown) and hands a bitmap of it to the
    // display.
    void ShowMapPicture(bool follows);
    void OnScroll(bool vertical, int code, int position);

    UnitPlacementEditor editor_;
    std::unique_ptr<AnimationTimer> timer_;

    QLabel* mapLabel_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    ScrollAdapter* hAdapter_ = nullptr;
    ScrollAdapter* vAdapter_ = nullptr;
    QListWidget* unitList_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QComboBox* typeList_ = nullptr;
    QCheckBox* placementCheck_ = nullptr;
    // Screen X, Pixel X, Screen Y, Pixel Y.
    std::array<ValueEdit*, 4> edits_{};
    QCheckBox* nesCheck_ = nullptr;
    QCheckBox* animateCheck_ = nullptr;
    QLabel* vramLabel_ = nullptr;
    QListWidget* vramList_ = nullptr;
    QComboBox* vramIdList_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;

    // The map display's pixels, opaque, kept from tick to tick: a tick copies
    // only what it changed.
    QImage mapImage_;
    // The map display's revision on show (its pixels are mapImage_'s), and
    // the VRAM picture.
    PictureLabel mapPicture_;
    PictureLabel vramPicture_;
    uint32_t scrollShown_ = 0;
};

}  // namespace fenmap

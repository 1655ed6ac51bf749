#pragma once

#include <QPoint>

#include <array>

#include "app/EditorPage.h"
#include "content/DoorPlacementEditor.h"
#include "core/PictureLabel.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace fenmap {

class ScrollAdapter;

// Tab page 3, "Door placement": where the current Room's four entrances put
// the hero, and where its four exits lead. The map display shows the Room
// with a door picture at every placed entrance; a left click or drag moves
// the selected entrance there. The bytes and the pictures are
// DoorPlacementEditor's; the page turns events into its calls.
class DoorPlacementPage : public EditorPage {
    Q_OBJECT

  public:
    explicit DoorPlacementPage(const PageContext& context, QWidget* parent = nullptr);
    ~DoorPlacementPage() override;

    void InitPage() override;
    void ShowRoom() override;
    bool CentreMapOn(int32_t x, int32_t y) override;

    // For tests.
    DoorPlacementEditor& Editor() { return editor_; }
    QLabel* MapDisplay() const { return mapLabel_; }
    QRadioButton* EntranceButton(int e) const { return entranceButtons_[e]; }
    QRadioButton* ExitButton(int e) const { return exitButtons_[e]; }
    QRadioButton* TeleportEntranceButton(int e) const { return teleportButtons_[e]; }
    QComboBox* TeleportRoomList() const { return roomList_; }
    QLineEdit* ScreenXEdit() const { return fields_[0]; }
    QLineEdit* ScreenYEdit() const { return fields_[1]; }
    QLineEdit* BlockXEdit() const { return fields_[2]; }
    QLineEdit* BlockYEdit() const { return fields_[3]; }
    QLabel* HintText() const { return hint_; }
    QScrollBar* HorizontalBar() const { return hScroll_; }
    QScrollBar* VerticalBar() const { return vScroll_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void BuildControls();
    void ShowEntrance();
    void ShowExit();
    void ShowMap();
    // After the editor scrolled by itself: the bars follow, the map shows.
    void ShowScrolled();
    void Place(QPoint position);
    void OnScroll(bool vertical, int code, int position);

    DoorPlacementEditor editor_;

    std::array<QRadioButton*, DoorPlacementEditor::kSlots> entranceButtons_{};
    std::array<QRadioButton*, DoorPlacementEditor::kSlots> exitButtons_{};
    std::array<QRadioButton*, DoorPlacementEditor::kSlots> teleportButtons_{};
    QButtonGroup* entranceGroup_ = nullptr;
    QButtonGroup* exitGroup_ = nullptr;
    QButtonGroup* teleportGroup_ = nullptr;
    std::array<QLineEdit*, 4> fields_{};
    QComboBox* roomList_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* mapLabel_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    ScrollAdapter* hAdapter_ = nullptr;
    ScrollAdapter* vAdapter_ = nullptr;
    PictureLabel mapPicture_;
};

}  // namespace fenmap

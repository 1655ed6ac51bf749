#pragma once

#include <array>
#include <memory>

#include "app/EditorPage.h"
#include "core/BitmapHandle.h"
#include "rooms/MapLayoutEditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPushButton;

namespace fenmap {

// The "Map layout" tab: the current Room's map as a grid of screen pictures
// with the map point framed, the map point's screen and its Map Allocation
// list entry, "+" and "-" for the map's height and width, four buttons that
// rotate the map's cells, and the Rooms that share the layout and its size.
// What the controls do is MapLayoutEditor's; the page turns events into its
// calls and shows the pictures it draws.
class MapLayoutPage : public EditorPage {
    Q_OBJECT

  public:
    // Size of the page's controls.
    static constexpr int kPageWidth = 917;
    static constexpr int kPageHeight = 533;

    MapLayoutPage(const PageContext& context, QWidget* parent = nullptr);
    ~MapLayoutPage() override;

    void InitPage() override;
    void ShowRoom() override;

    MapLayoutEditor& Editor() { return *editor_; }
    QLabel* MapDisplay() const { return mapDisplay_; }
    QLabel* PreviewDisplay() const { return preview_; }
    QLabel* HeightValue() const { return heightValue_; }
    QLabel* WidthValue() const { return widthValue_; }
    QPushButton* HeightPlus() const { return heightPlus_; }
    QPushButton* HeightMinus() const { return heightMinus_; }
    QPushButton* WidthPlus() const { return widthPlus_; }
    QPushButton* WidthMinus() const { return widthMinus_; }
    // Up, down, left, right.
    QPushButton* MoveButton(int direction) const { return moveButtons_[direction]; }
    QLineEdit* SynchronizedRoomsEdit() const { return synchronizedRooms_; }
    QListWidget* AllocationList() const { return list_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void BuildControls();
    // A Room without layout data: everything emptied, editing disabled, the
    // message shown.
    void ShowNoLayout();
    // The eight size and move buttons and the list box.
    void EnableEditing(bool enabled);
    void ShowMap();
    void ShowPreview();
    void ShowSizes();
    void FillList();
    // Select list line: the map point's list index, when it names an entry.
    void SelectListLine();
    // After "+" or "-": the pictures, the list line and the value texts.
    void RefreshAfterSizeChange();
    void OnSizeButton(bool (MapLayoutEditor::*change)());
    void OnMove(int dr, int dc);
    void OnListSelection(int row);
    // Map display coordinates of a page position.
    QPoint InDisplay(const QPoint& pagePosition) const;

    std::unique_ptr<MapLayoutEditor> editor_;
    QLabel* mapDisplay_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* heightValue_ = nullptr;
    QLabel* widthValue_ = nullptr;
    QPushButton* heightPlus_ = nullptr;
    QPushButton* heightMinus_ = nullptr;
    QPushButton* widthPlus_ = nullptr;
    QPushButton* widthMinus_ = nullptr;
    std::array<QPushButton*, 4> moveButtons_{};
    QLineEdit* synchronizedRooms_ = nullptr;
    QGroupBox* mapPointGroup_ = nullptr;
    QListWidget* list_ = nullptr;
    BitmapHandle mapBitmap_;
    BitmapHandle previewBitmap_;
};

}  // namespace fenmap

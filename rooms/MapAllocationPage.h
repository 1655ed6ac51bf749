#pragma once

#include "app/EditorPage.h"
#include "core/BitmapHandle.h"
#include "core/SurfaceBuffer.h"
#include "rooms/MapAllocationEditor.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace fenmap {

class ScrollAdapter;
class ValueEdit;

// Tab page 0: the current Room's Map Allocation list, one line per entry, with
// a preview of the selected entry's screen and the controls that insert,
// remove and reset entries and point the selected one at another screen. It
// has no InitPage step; ShowRoom selects the second entry when there are two
// or more and fills every control.
class MapAllocationPage : public EditorPage {
    Q_OBJECT

  public:
    explicit MapAllocationPage(const PageContext& context, QWidget* parent = nullptr);
    ~MapAllocationPage() override;

    void ShowRoom() override;

    // The controls, for the page's tests.
    QListWidget* AllocationList() const { return list_; }
    QPushButton* InsertButton() const { return insertButton_; }
    QPushButton* RemoveButton() const { return removeButton_; }
    QPushButton* ResetButton() const { return resetButton_; }
    QPushButton* FindFreeButton() const { return findFreeButton_; }
    QLabel* FreeSpaceText() const { return freeSpace_; }
    QLabel* Preview() const { return preview_; }
    ValueEdit* AddressEdit() const { return addressEdit_; }
    ValueEdit* IndexEdit() const { return indexEdit_; }
    QScrollBar* IndexBar() const { return indexBar_; }
    const MapAllocationEditor& Editor() const { return editor_; }

  private:
    void BuildControls();

    void Refill();
    void ShowSelection();
    void RefreshLine();
    void ShowFreeSpace();

    void OnListSelection(int row);
    void OnInsert();
    void OnRemove();
    void OnReset();
    void OnAddressChanged();
    void OnIndexChanged();
    void OnFindFree();
    void OnIndexScroll(int code, int position);

    MapAllocationEditor editor_;
    SurfaceBuffer previewSurface_;
    BitmapHandle previewBitmap_;

    QGroupBox* listGroup_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QLabel* freeSpace_ = nullptr;
    QGroupBox* selectedGroup_ = nullptr;
    QLabel* preview_ = nullptr;
    ValueEdit* addressEdit_ = nullptr;
    ValueEdit* indexEdit_ = nullptr;
    QScrollBar* indexBar_ = nullptr;
    ScrollAdapter* indexScroll_ = nullptr;
    QPushButton* findFreeButton_ = nullptr;
};

}  // namespace fenmap

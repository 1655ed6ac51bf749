#pragma once

#include <QPoint>

#include <cstdint>

#include "app/EditorPage.h"
#include "core/PictureLabel.h"
#include "rooms/TileAllocationEditor.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QScrollBar;

namespace fenmap {

class ScrollAdapter;

// Tab page 5, "Tile allocation": the 64 slots of the current Room's
// background pattern table as loaded, the selected slot's group, bank and
// mirroring, the page of its bank it comes from, and a pixel editor of that
// group. The record, the pixels and every picture are TileAllocationEditor's;
// the page turns mouse and control events into its calls and shows what it
// drew.
class TileAllocationPage : public EditorPage {
    Q_OBJECT

  public:
    explicit TileAllocationPage(const PageContext& context, QWidget* parent = nullptr);
    ~TileAllocationPage() override;

    void InitPage() override;
    void ShowRoom() override;

    // For tests.
    TileAllocationEditor& Editor() { return editor_; }
    QLabel* TileSheet() const { return tileSheet_; }
    QLabel* Preview() const { return preview_; }
    QLabel* BankSheet() const { return bankSheet_; }
    QLabel* PixelEditor() const { return pixelEditor_; }
    QLabel* ColourChooser() const { return colourChooser_; }
    QLabel* IndexText() const { return indexText_; }
    QLabel* BankText() const { return bankText_; }
    QLabel* TileNoText() const { return tileNoText_; }
    QLabel* AddressText() const { return addressText_; }
    QCheckBox* FlipCheck() const { return flipCheck_; }
    QCheckBox* UnusedCheck() const { return unusedCheck_; }
    QScrollBar* BankBar() const { return bankBar_; }
    QGroupBox* SelectedGroup() const { return selectedGroup_; }
    QGroupBox* EditingGroup() const { return editingGroup_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void BuildControls();
    void LeftAction(QPoint position);
    void RightAction(QPoint position);
    void OnScroll(int code, int position);
    // Hands every picture that changed to its control and shows the texts,
    // the check boxes and the scroll position.
    void Refresh();

    TileAllocationEditor editor_;

    QLabel* tileSheet_ = nullptr;
    QGroupBox* selectedGroup_ = nullptr;
    QLabel* indexText_ = nullptr;
    QLabel* bankText_ = nullptr;
    QLabel* tileNoText_ = nullptr;
    QLabel* addressText_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* bankSheet_ = nullptr;
    QScrollBar* bankBar_ = nullptr;
    ScrollAdapter* bankAdapter_ = nullptr;
    QCheckBox* flipCheck_ = nullptr;
    QCheckBox* unusedCheck_ = nullptr;
    QGroupBox* editingGroup_ = nullptr;
    QLabel* pixelEditor_ = nullptr;
    QLabel* colourChooser_ = nullptr;

    // The five pictures and the labels that show them.
    struct Shown {
        const TileAllocationEditor::Picture* picture = nullptr;
        PictureLabel label;
    };
    Shown shown_[5];

    QPoint lastMouse_{-1, -1};
};

}  // namespace fenmap

#pragma once

#include <QDialog>

#include "world/AreaEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace fenmap {

class Dialogs;
class ScrollAdapter;

// The Area Editor: one area at a time, chosen with a scroll bar, its
// parachute entry and the item it gives when cleared. The main window runs it
// modally; "Close" ends it. Every change goes into the image at once through
// its AreaEditor.
class AreaEditorDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = " Area Editor";

    AreaEditorDialog(GameData& gameData, Dialogs& dialogs, QWidget* parent = nullptr);
    ~AreaEditorDialog() override;

    // The controls, for the dialog's tests.
    QLineEdit* AreaEdit() const { return areaEdit_; }
    QScrollBar* AreaBar() const { return areaBar_; }
    QCheckBox* ParachuteBox() const { return parachute_; }
    QComboBox* ItemList() const { return itemList_; }
    QPushButton* CloseButton() const { return closeButton_; }
    // The widget that holds every control.
    QWidget* Client() const { return client_; }
    const AreaEditor& Editor() const { return editor_; }

    // After an undo or redo while the dialog is open: shows the selected
    // area as the image now holds it.
    void ShowUndone();

  private:
    void ShowArea();
    void OnAreaScroll(int code, int position);
    void OnParachute();
    void OnItemSelected(int index);

    AreaEditor editor_;
    QWidget* client_ = nullptr;
    QLineEdit* areaEdit_ = nullptr;
    QScrollBar* areaBar_ = nullptr;
    ScrollAdapter* areaScroll_ = nullptr;
    QCheckBox* parachute_ = nullptr;
    QComboBox* itemList_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace fenmap

#pragma once

#include "app/EditorPage.h"
#include "content/MiscellaneousEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace fenmap {

class ValueEdit;

// Tab page 7: the current Room's music and, in the neutral-area chamber
// Rooms, the item the chamber holds and the sprite pointer it is drawn with.
// The page keeps nothing of its own: ShowRoom reads everything from the image
// through its MiscellaneousEditor, and every change is written at once.
class MiscellaneousPage : public EditorPage {
    Q_OBJECT

  public:
    explicit MiscellaneousPage(const PageContext& context, QWidget* parent = nullptr);
    ~MiscellaneousPage() override;

    void InitPage() override;
    void ShowRoom() override;

    // The controls, for the page's tests.
    QComboBox* MusicList() const { return musicList_; }
    QGroupBox* ItemGroup() const { return itemGroup_; }
    QCheckBox* ContainsItemBox() const { return containsItem_; }
    QComboBox* ItemList() const { return itemList_; }
    ValueEdit* SpriteAddressEdit() const { return spriteAddress_; }
    QPushButton* SetToItemAddressButton() const { return setToItemAddress_; }

  private:
    void OnMusicSelected(int index);
    void OnContainsItem();
    void OnItemSelected(int index);
    void OnSpriteAddressChanged();
    void OnSetToItemAddress();

    MiscellaneousEditor editor_;
    QComboBox* musicList_ = nullptr;
    QGroupBox* itemGroup_ = nullptr;
    QCheckBox* containsItem_ = nullptr;
    QComboBox* itemList_ = nullptr;
    ValueEdit* spriteAddress_ = nullptr;
    QPushButton* setToItemAddress_ = nullptr;
};

}  // namespace fenmap

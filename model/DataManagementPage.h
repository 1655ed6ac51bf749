#pragma once

#include <array>

#include "app/EditorPage.h"
#include "model/DataCategory.h"
#include "model/DataManagementEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace fenmap {

class ValueEdit;

// Tab page 8: for each of the five kinds of per-Room record, where the current
// Room's record is, which Rooms share it and how much free space the kind's
// data area has, with the buttons of the data allocation operations; and the
// option that makes the pointer fields editable. The page turns each event
// into one call of its DataManagementEditor and shows its texts.
class DataManagementPage : public EditorPage {
    Q_OBJECT

  public:
    // The page in dialog units.
    static constexpr int kWidth = 570;
    static constexpr int kHeight = 298;

    // The controls of one category group.
    struct Group {
        QGroupBox* box = nullptr;
        ValueEdit* pointer = nullptr;
        QLabel* shared = nullptr;
        QLabel* sharing = nullptr;
        QLabel* freeSpace = nullptr;
        QComboBox* roomB = nullptr;
        QPushButton* allocate = nullptr;
        QPushButton* deleteData = nullptr;
        QPushButton* setPointer = nullptr;
        QPushButton* clone = nullptr;
        QPushButton* deleteUnused = nullptr;
        QPushButton* join = nullptr;
    };

    explicit DataManagementPage(const PageContext& context, QWidget* parent = nullptr);
    ~DataManagementPage() override;

    void InitPage() override;
    void ShowRoom() override;

    // The controls, for the page's tests; groups in page order.
    const Group& GroupAt(DataCategory::Kind kind) const {
        return groups_[static_cast<size_t>(kind)];
    }
    QGroupBox* OptionsBox() const { return options_; }
    QCheckBox* DirectEditingBox() const { return directEditing_; }
    const DataManagementEditor& Editor() const { return editor_; }

  private:
    void BuildGroup(size_t index, int top);
    void OnCommand(size_t index, DataManagementEditor::Command command);
    void OnPointerChanged(size_t index);
    void OnDirectEditing();

    DataManagementEditor editor_;
    std::array<Group, DataCategory::kCount> groups_;
    QGroupBox* options_ = nullptr;
    QCheckBox* directEditing_ = nullptr;
};

}  // namespace fenmap

#pragma once

#include <QDialog>
#include <QPoint>

#include <array>
#include <cstdint>

#include "core/PictureLabel.h"
#include "world/MainMapEditor.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

namespace fenmap {

class Dialogs;
class GameData;
class SpinArrows;
class ValueEdit;
struct AppFonts;

// The Main Map Editor: the overworld map display, the tile and preset
// choosers, the five mode buttons, the Area controls and the truck controls.
// Each event becomes one call of MainMapEditor, which edits the image and
// draws the pictures; the dialog shows them and puts the editor's values into
// its controls. Opening loads the overworld's graphics, destruction gives
// the current Room its own graphics back.
class MainMapEditorDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = " Main Map Editor";

    MainMapEditorDialog(GameData& game, Dialogs& dialogs, const AppFonts& fonts,
                        QWidget* parent = nullptr);
    ~MainMapEditorDialog() override;

    // Shows the image after an undo or redo.
    void ShowUndone();

    // For tests.
    MainMapEditor& Editor() { return editor_; }
    QLabel* MapDisplay() const { return mapLabel_; }
    QLabel* TileChooser() const { return tileLabel_; }
    QLabel* PresetChooser() const { return presetLabel_; }
    QRadioButton* ModeButton(int mode) const { return modeButtons_[static_cast<size_t>(mode)]; }
    QGroupBox* AreaGroup() const { return areaGroup_; }
    QGroupBox* TruckGroup() const { return truckGroup_; }
    QSlider* AreaSlider() const { return areaSlider_; }
    QLineEdit* AreaEdit() const { return areaEdit_; }
    QSlider* MovementSlider() const { return movementSlider_; }
    QPushButton* AddMovementButton() const { return addMovement_; }
    QPushButton* RemoveMovementButton() const { return removeMovement_; }
    ValueEdit* ChopperEdit() const { return chopperEdit_; }
    SpinArrows* ChopperSpin() const { return chopperSpin_; }
    ValueEdit* PreviewEdit() const { return previewEdit_; }
    SpinArrows* PreviewSpin() const { return previewSpin_; }
    ValueEdit* FirstDigitEdit() const { return firstDigit_; }
    ValueEdit* SecondDigitEdit() const { return secondDigit_; }
    QSlider* TruckSlider() const { return truckSlider_; }
    QSlider* StartAreaSlider() const { return startSlider_; }
    QLineEdit* StartAreaEdit() const { return startEdit_; }
    QSlider* PatternSetSlider() const { return setSlider_; }
    QLineEdit* PatternSetEdit() const { return setEdit_; }
    QSlider* PhaseSlider() const { return phaseSlider_; }
    QPushButton* AddPhaseButton() const { return addPhase_; }
    QPushButton* RemovePhaseButton() const { return removePhase_; }
    QToolButton* DirectionButton(int radio) const {
        return directionButtons_[static_cast<size_t>(radio)];
    }
    QPushButton* CloseButton() const { return closeButton_; }
    // The widget that holds every control.
    QWidget* Client() const { return client_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void BuildControls();
    void BuildAreaControls();
    void BuildTruckControls();
    QSlider* MakeSlider(QWidget* parent, int x, int y, int width,
                        void (MainMapEditorDialog::*handler)(int));
    void LeftAction(QPoint position, bool moving);
    void RightAction(QPoint position, bool moving);
    // Every picture that changed to its control, the values to the controls
    // and the mode's controls enabled.
    void Refresh();

    void OnAreaSlider(int position);
    void OnMovementSlider(int position);
    void OnTruckSlider(int position);
    void OnStartAreaSlider(int position);
    void OnPatternSetSlider(int position);
    void OnPhaseSlider(int position);

    Dialogs& dialogs_;
    const AppFonts& fonts_;
    MainMapEditor editor_;

    QWidget* client_ = nullptr;
    QLabel* mapLabel_ = nullptr;
    QLabel* tileLabel_ = nullptr;
    QLabel* presetLabel_ = nullptr;
    QButtonGroup* modeGroup_ = nullptr;
    std::array<QRadioButton*, MainMapEditor::kModeCount> modeButtons_{};
    QPushButton* closeButton_ = nullptr;

    QGroupBox* areaGroup_ = nullptr;
    QSlider* areaSlider_ = nullptr;
    QLineEdit* areaEdit_ = nullptr;
    QSlider* movementSlider_ = nullptr;
    QPushButton* addMovement_ = nullptr;
    QPushButton* removeMovement_ = nullptr;
    ValueEdit* chopperEdit_ = nullptr;
    SpinArrows* chopperSpin_ = nullptr;
    ValueEdit* previewEdit_ = nullptr;
    SpinArrows* previewSpin_ = nullptr;
    ValueEdit* firstDigit_ = nullptr;
    ValueEdit* secondDigit_ = nullptr;

    QGroupBox* truckGroup_ = nullptr;
    QSlider* truckSlider_ = nullptr;
    QSlider* startSlider_ = nullptr;
    QLineEdit* startEdit_ = nullptr;
    QSlider* setSlider_ = nullptr;
    QLineEdit* setEdit_ = nullptr;
    QSlider* phaseSlider_ = nullptr;
    QPushButton* addPhase_ = nullptr;
    QPushButton* removePhase_ = nullptr;
    QButtonGroup* directionGroup_ = nullptr;
    std::array<QToolButton*, 8> directionButtons_{};

    // The three pictures as their labels show them.
    PictureLabel mapPicture_;
    PictureLabel tilePicture_;
    PictureLabel presetPicture_;
    // Set while Refresh puts values into the controls.
    bool updating_ = false;
    QPoint lastMouse_{-1, -1};
};

}  // namespace fenmap

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QScrollBar>
#include <QSlider>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/MainDialog.h"
#include "app/RoomSelectorDialog.h"
#include "core/SpinArrows.h"
#include "rooms/MapAllocationPage.h"
#include "rooms/MapEditingPage.h"
#include "rooms/PalettePage.h"
#include "rooms/TileAllocationPage.h"
#include "support/qt/DemoWindowTest.h"
#include "world/AreaEditorDialog.h"
#include "world/MainMapEditorDialog.h"

namespace fenmap {
namespace {

#ifdef FENMAP_DEMO_DIR

// A control and the tooltip it is to have.
using Tip = std::pair<QWidget*, const char*>;

// The scroll bars, sliders and spin arrows of root that step something of
// their own: not the scroll bars of a list or of a drop-down list's popup.
std::vector<QWidget*> SteppingControls(QWidget* root) {
    std::vector<QWidget*> found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractSlider*>(widget) == nullptr &&
            qobject_cast<SpinArrows*>(widget) == nullptr) {
            continue;
        }
        bool partOfAnother = false;
        for (QWidget* up = widget->parentWidget(); up != nullptr && up != root;
             up = up->parentWidget()) {
            partOfAnother = partOfAnother || qobject_cast<QAbstractScrollArea*>(up) != nullptr ||
                            qobject_cast<QComboBox*>(up) != nullptr;
        }
        if (!partOfAnother) {
            found.push_back(widget);
        }
    }
    return found;
}

// Every stepping control of root says what it steps; returns how many there
// are.
size_t ExpectTooltips(QWidget* root, const std::string& where) {
    const std::vector<QWidget*> controls = SteppingControls(root);
    for (QWidget* control : controls) {
        EXPECT_FALSE(control->toolTip().isEmpty())
            << where << ": a " << control->metaObject()->className() << " at " << control->x()
            << ", " << control->y();
    }
    return controls.size();
}

void ExpectTips(const std::vector<Tip>& tips) {
    for (const auto& [control, tip] : tips) {
        ASSERT_NE(control, nullptr) << tip;
        EXPECT_EQ(control->toolTip().toStdString(), tip);
    }
}

// The main window over the demo game with its real pages and dialogs.
class ToolTipsUiTest : public test::DemoWindowTest {};

// Every scroll bar, slider and spin of the pages says what it steps; those
// without a caption of their own are named here.
TEST_F(ToolTipsUiTest, EveryPageSaysWhatItsStepControlsStep) {
    // The Room spin, and the first page's controls.
    EXPECT_GT(ExpectTooltips(window->Client(), "main window"), 1u);
    ExpectTips({{window->RoomSpin(), "Previous / next Room"}});
    size_t controls = 0;
    for (int index = 0; index < MainDialog::kPageCount; ++index) {
        window->ShowPage(index);
        controls +=
            ExpectTooltips(window->CurrentPage(), MainDialog::PageTitle(index).toStdString());
    }
    // Map allocation 1, Map editing, Door and Unit placement 2 each, Tile
    // allocation 1, Palette 4.
    EXPECT_EQ(controls, 12u);

    ExpectTips({{Show<MapAllocationPage>(MainDialog::kMapAllocationPage)->IndexBar(),
                 "Screen index of the selected entry"}});
    auto* editing = Show<MapEditingPage>(MainDialog::kMapEditingPage);
    ExpectTips({{editing->HorizontalBar(), "Scrolls the map left and right"},
                {editing->VerticalBar(), "Scrolls the map up and down"}});
    ExpectTips(
        {{Show<TileAllocationPage>(5)->BankBar(), "Bank and page of the selected slot's group"}});
    auto* palette = Show<PalettePage>(6);
    ExpectTips({{palette->BrightnessSpin(), "Brightness row (steps of 16)"},
                {palette->HueSpin(), "Hue (steps of 1)"},
                {palette->HorizontalBar(), "Scrolls the map left and right"},
                {palette->VerticalBar(), "Scrolls the map up and down"}});
}

TEST_F(ToolTipsUiTest, TheDialogsSayWhatTheirStepControlsStep) {
    {
        RoomSelectorDialog selector(game, dialogs, window->Pictures(), window.get());
        EXPECT_EQ(ExpectTooltips(selector.Client(), "Room Selector"), 1u);
        ExpectTips({{selector.ScrollBar(), "Previous / next eight Rooms"}});
    }
    {
        AreaEditorDialog editor(game, dialogs, window.get());
        EXPECT_EQ(ExpectTooltips(&editor, "Area Editor"), 1u);
        ExpectTips({{editor.AreaBar(), "Previous / next Area"}});
    }
    MainMapEditorDialog editor(game, dialogs, window->Fonts(), window.get());
    EXPECT_EQ(ExpectTooltips(&editor, "Main Map Editor"), 8u);
    ExpectTips({{editor.AreaSlider(), "Previous / next Area"},
                {editor.MovementSlider(), "Previous / next chopper movement of the Area"},
                {editor.ChopperSpin(), "Chopper sprite (0 to F)"},
                {editor.PreviewSpin(), "Path preview sprite (0 to F)"},
                {editor.TruckSlider(), "Previous / next truck"},
                {editor.StartAreaSlider(), "The truck's starting Area"},
                {editor.PatternSetSlider(), "The truck's pattern set"},
                {editor.PhaseSlider(), "Previous / next movement phase of the truck"}});
}

#endif

}  // namespace
}  // namespace fenmap

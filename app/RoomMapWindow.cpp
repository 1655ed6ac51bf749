/*
 * Connects the scene, which works out the map picture and what changed in it, with the canvas that
 * shows it, a tool bar and a status line. An application-wide event filter schedules Follow after
 * user input; Follow updates the scene and hands the changed areas to the canvas. Zoom controls
 * act on the canvas, whose ZoomChanged signal then refreshes the box and the status line. Overlay
 * switches pass through SetOverlays to the scene. Zoom, overlays and geometry are read in the
 * constructor and stored when the window is hidden or destroyed while visible.
 */
#include "app/RoomMapWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "app/ExportCommands.h"
#include "app/RoomMapCanvas.h"
#include "app/RoomSelectorDialog.h"
#include "core/CommonTools.h"
#include "core/EditorSettings.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"

namespace fenmap {

namespace {

// Shared by the box entry, the tool bar action and the comparison in OnZoomBox, which must agree
// for the entry to be recognised.
constexpr const char* kFitText = "Fit";
constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 640;

}  // namespace

RoomMapWindow::RoomMapWindow(GameData& game, Dialogs& dialogs, Link link, QWidget* parent)
    : QWidget(parent, Qt::Window),
      game_(game),
      dialogs_(dialogs),
      link_(std::move(link)),
      scene_(game) {
    setWindowTitle(QString::fromLatin1(kTitle));
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    canvas_ = new RoomMapCanvas(scene_, this);
    BuildToolBar();
    layout->addWidget(toolBar_);
    layout->addWidget(canvas_, 1);
    status_ = new QLabel(this);
    status_->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(status_);

    connect(canvas_, &RoomMapCanvas::ZoomChanged, this, [this] { ShowZoom(); });
    connect(canvas_, &RoomMapCanvas::Clicked, this, [this](int x, int y) {
        // The link's functions are optional, so they are tested before use. The last argument is
        // true for a double-click.
        if (link_.centre) {
            link_.centre(x, y, false);
        }
    });
    connect(canvas_, &RoomMapCanvas::DoubleClicked, this, [this](int x, int y) {
        if (link_.centre) {
            link_.centre(x, y, true);
        }
    });
    connect(canvas_, &RoomMapCanvas::PointerMoved, this, [this](int x, int y) {
        const std::string spot = scene_.SpotText(x, y);
        // No text for the spot, as when the pointer leaves the map, brings back the general status
        // line.
        if (spot.empty()) {
            ShowStatus();
        } else {
            status_->setText(QString::fromStdString(spot));
        }
    });

    // How the window was left; with fresh settings Fit, every overlay off.
    uint32_t overlays = EditorSettings::RoomMapOverlays() & RoomMapScene::kAllOverlays;
    for (int i = 0; i < kOverlayCount; ++i) {
        // The toggled handler reads all the overlay actions; without the blocker it would run
        // while later ones still lack their stored state.
        const QSignalBlocker blocker(overlayActions_[static_cast<size_t>(i)]);
        overlayActions_[static_cast<size_t>(i)]->setChecked((overlays & kOverlays[i]) != 0);
    }
    scene_.SetOverlays(overlays);
    const double percent = EditorSettings::RoomMapZoomPercent();
    // Zero stands for Fit, matching what KeepSettings writes.
    if (percent > 0) {
        canvas_->SetZoom(RoomMapZoom::FromPercent(percent));
    } else {
        canvas_->SetFit();
    }
    const QByteArray geometry = EditorSettings::RoomMapGeometry();
    // The default size is used both when nothing is stored and when Qt cannot restore what is.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        resize(kDefaultWidth, kDefaultHeight);
    }
    ShowZoom();
    // Installed on the application because edits happen in other windows. It comes last, when the
    // widgets and the scene are set up.
    qApp->installEventFilter(this);
}

RoomMapWindow::~RoomMapWindow() {
    qApp->removeEventFilter(this);
    // A window that is still visible has not been through hideEvent since it was shown, and the
    // base destructor could no longer reach this class's override, so the settings are kept here.
    if (isVisible()) {
        KeepSettings();
    }
}

void RoomMapWindow::BuildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);

    zoomOut_ = toolBar_->addAction(QStringLiteral("Zoom Out"));
    zoomOut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    zoomOut_->setToolTip(QStringLiteral("Zoom out one step (Ctrl+-)"));
    connect(zoomOut_, &QAction::triggered, this,
            [this] { canvas_->SetZoom(canvas_->Zoom().Step(-1)); });

    zoomBox_ = new QComboBox(this);
    zoomBox_->setEditable(true);
    // A typed zoom such as 130 is applied without becoming a new entry in the list.
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->addItem(QString::fromLatin1(kFitText));
    for (int32_t percent : RoomMapZoom::kStepPercents) {
        zoomBox_->addItem(QString::fromStdString(RoomMapZoom::FromPercent(percent).Text()));
    }
    zoomBox_->setMinimumContentsLength(7);
    zoomBox_->setToolTip(QStringLiteral("The zoom: Fit, or 25 % to 800 %"));
    connect(zoomBox_, &QComboBox::activated, this, [this] { OnZoomBox(); });
    // This signal also comes when the field loses focus, so a typed zoom takes effect without
    // Enter.
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnZoomBox(); });
    toolBar_->addWidget(zoomBox_);

    zoomIn_ = toolBar_->addAction(QStringLiteral("Zoom In"));
    zoomIn_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    zoomIn_->setToolTip(QStringLiteral("Zoom in one step (Ctrl+=)"));
    connect(zoomIn_, &QAction::triggered, this,
            [this] { canvas_->SetZoom(canvas_->Zoom().Step(1)); });
    fit_ = toolBar_->addAction(QString::fromLatin1(kFitText));
    fit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    fit_->setToolTip(QStringLiteral("Show the whole map (Ctrl+0)"));
    connect(fit_, &QAction::triggered, this, [this] { canvas_->SetFit(); });
    actualSize_ = toolBar_->addAction(QStringLiteral("100 %"));
    actualSize_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    actualSize_->setToolTip(QStringLiteral("One display pixel for every map pixel (Ctrl+1)"));
    connect(actualSize_, &QAction::triggered, this, [this] { canvas_->SetZoom(RoomMapZoom(1.0)); });

    toolBar_->addSeparator();
    // The tips share their index with kOverlayTexts and kOverlays, so the three must keep the same
    // order.
    static const char* const kTips[kOverlayCount] = {
        "The screens (256 x 240), each with its cell's list index and screen address",
        "The 32 x 32 Tile32 blocks of every screen",
        "The 16 x 16 tiles",
        "The entrances as the Door placement page marks them, and where the exits lead",
        "The units in their first sprite frame, or as their marker",
        "Every 16 x 16 tile drawn otherwise than in the file on disk (with the doors and units "
        "shown)"};
    for (int i = 0; i < kOverlayCount; ++i) {
        QAction* action = toolBar_->addAction(QString::fromLatin1(kOverlayTexts[i]));
        action->setCheckable(true);
        action->setToolTip(QString::fromLatin1(kTips[i]));
        // The mask is rebuilt from the actions rather than by flipping one bit: with the first and
        // third checked it is kOverlays[0] | kOverlays[2].
        connect(action, &QAction::toggled, this, [this] {
            uint32_t overlays = 0;
            for (int j = 0; j < kOverlayCount; ++j) {
                if (overlayActions_[static_cast<size_t>(j)]->isChecked()) {
                    overlays |= kOverlays[j];
                }
            }
            SetOverlays(overlays);
        });
        // The handler reads the whole array, so no action may be toggled before this loop has
        // filled it.
        overlayActions_[static_cast<size_t>(i)] = action;
    }

    toolBar_->addSeparator();
    QToolButton* exportButton = new QToolButton(this);
    exportButton->setText(QString::fromLatin1(kExportTitle) + QStringLiteral("..."));
    // The button has no action of its own; a click opens the menu at once.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    QMenu* exportMenu = new QMenu(exportButton);
    exportActual_ = exportMenu->addAction(QStringLiteral("At 100 %..."));
    exportAtZoom_ = exportMenu->addAction(QStringLiteral("At the Current Zoom..."));
    connect(exportActual_, &QAction::triggered, this, [this] { ExportView(false); });
    connect(exportAtZoom_, &QAction::triggered, this, [this] { ExportView(true); });
    exportButton->setMenu(exportMenu);
    exportButton->setToolTip(
        QStringLiteral("The map with the overlays that are on, as a PNG picture"));
    toolBar_->addWidget(exportButton);
}

// Sets the actions as well as the scene, so a caller other than the tool bar leaves both in step.
// The blocker keeps setChecked from calling back into this method through toggled.
void RoomMapWindow::SetOverlays(uint32_t overlays) {
    for (int i = 0; i < kOverlayCount; ++i) {
        QAction* action = overlayActions_[static_cast<size_t>(i)];
        const QSignalBlocker blocker(action);
        action->setChecked((overlays & kOverlays[i]) != 0);
    }
    scene_.SetOverlays(overlays);
    // Does nothing while the window is hidden; showEvent draws the new overlays later.
    Follow();
}

void RoomMapWindow::UpdateTitle() {
    QString title = QString::fromLatin1(kTitle) + QStringLiteral(" - Room ") +
                    QString::fromStdString(CommonTools::RoomIdText(scene_.Room())) +
                    QLatin1Char(' ') +
                    WindowTools::TextFromBytes(game_.resources.names.RoomName(scene_.Room()));
    if (scene_.FromPaint()) {
        title += QLatin1String(kPaintMark);
    }
    // Follow comes here after each round of input, so the title is set only when its text differs.
    if (title != windowTitle()) {
        setWindowTitle(title);
    }
}

void RoomMapWindow::ShowStatus() {
    if (!scene_.HasMap()) {
        status_->setText(WindowTools::TextFromBytes(scene_.Problem()));
        return;
    }
    // With screens of 256 x 240, a map of 1024 x 480 pixels gives 4 columns and 2 rows.
    const int columns = scene_.MapWidth() / RoomMapLevels::kScreenWidth;
    const int rows = scene_.MapHeight() / RoomMapLevels::kScreenHeight;
    // Each arg() call fills the lowest marker left. The zoom text goes in last, so a percent sign
    // in it cannot be taken for a marker.
    status_->setText(QStringLiteral("%1 x %2 screens, %3 x %4 pixels, zoom %5%6")
                         .arg(columns)
                         .arg(rows)
                         .arg(scene_.MapWidth())
                         .arg(scene_.MapHeight())
                         .arg(canvas_->Fits() ? QStringLiteral("Fit, ") : QString())
                         .arg(QString::fromStdString(canvas_->Zoom().Text())));
}

void RoomMapWindow::ShowZoom() {
    ShowStatus();
    const QSignalBlocker blocker(zoomBox_);
    const QString percent = QString::fromStdString(canvas_->Zoom().Text());
    // In Fit mode the box shows the word, and the tool tip gives the percentage it currently
    // amounts to.
    zoomBox_->setEditText(canvas_->Fits() ? QString::fromLatin1(kFitText) : percent);
    zoomBox_->setToolTip(QStringLiteral("The zoom: Fit, or 25 % to 800 % (now ") + percent +
                         QLatin1Char(')'));
}

// Takes a chosen entry or typed text. Fit is matched in any case and with blanks around it, so "
// fit " works; other text must parse as a percentage. SetFit and SetZoom refresh the box through
// ZoomChanged.
void RoomMapWindow::OnZoomBox() {
    const QString text = zoomBox_->currentText().trimmed();
    if (text.compare(QLatin1String(kFitText), Qt::CaseInsensitive) == 0) {
        canvas_->SetFit();
        return;
    }
    if (const auto percent = RoomMapZoom::ParsePercent(text.toStdString())) {
        canvas_->SetZoom(RoomMapZoom::FromPercent(*percent));
        return;
    }
    // Text that is neither is replaced by the zoom in force.
    ShowZoom();
}

void RoomMapWindow::KeepSettings() {
    EditorSettings::SetRoomMapGeometry(saveGeometry());
    // The stored value is a percentage: a factor of 1.5 is kept as 150, and Fit as 0.
    EditorSettings::SetRoomMapZoomPercent(canvas_->Fits() ? 0.0 : canvas_->Zoom().Factor() * 100.0);
    EditorSettings::SetRoomMapOverlays(scene_.Overlays());
}

void RoomMapWindow::Follow() {
    if (!isVisible()) {
        return;
    }
    // The Room Selector draws other Rooms as current while it is open.
    if (qobject_cast<RoomSelectorDialog*>(QApplication::activeModalWidget()) != nullptr) {
        return;
    }
    std::vector<RoomMapScene::Area> changed;
    // The scene gets the canvas's zoom because the areas it reports are placed in display pixels.
    // Without a paint link it is given a null pointer.
    const bool all = scene_.Update(link_.paint ? link_.paint() : nullptr, canvas_->Zoom(), changed);
    canvas_->ShowChanges(all, changed);
    UpdateTitle();
    // After a partial change the status line is left alone, so the text for the spot under the
    // pointer stays.
    if (all) {
        ShowStatus();
    }
}

// The event filter runs before the receiver handles the event, so following at once would see the
// state before the edit. A zero timer waits for the event loop, and the pending flag merges a run
// of events into one Follow.
void RoomMapWindow::FollowSoon() {
    if (followPending_ || !isVisible()) {
        return;
    }
    followPending_ = true;
    // With this window as its context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before Follow, so input that arrives while it runs can schedule another round.
        followPending_ = false;
        Follow();
    });
}

bool RoomMapWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            // Edits follow the user's input, whichever window it went to; a
            // unit carried on the Unit placement page moves with the
            // pointer alone.
            FollowSoon();
            break;
        default:
            break;
    }
    // The event is only observed: the base filter returns false, so it still reaches its receiver.
    return QWidget::eventFilter(watched, event);
}

void RoomMapWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hidden, the window followed nothing: everything is drawn anew.
    scene_.SetOverlays(scene_.Overlays());
    // Qt already counts the window as visible when the show event arrives, so Follow does not
    // return early.
    Follow();
}

void RoomMapWindow::hideEvent(QHideEvent* event) {
    KeepSettings();
    QWidget::hideEvent(event);
}

void RoomMapWindow::ExportView(bool atZoom) {
    // Brings the scene up to date first, so that edits still waiting for the timer are in the
    // picture.
    Follow();
    const RoomMapZoom zoom = atZoom ? canvas_->Zoom() : RoomMapZoom(1.0);
    std::string name = ExportCommands::RoomPictureName(game_);
    // The mark goes before a four-character ending: "room.png" at 150 becomes "room-view-150.png".
    // The name must have at least four characters, or the unsigned position wraps and insert
    // throws.
    name.insert(name.size() - 4, "-view-" + std::to_string(zoom.Percent()));
    // The drawing function holds the local zoom by reference, so it must be called before
    // ExportView returns.
    ExportCommands::ExportPicturePng(game_, dialogs_, kExportTitle, name,
                                     [this, &zoom](SurfaceBuffer& picture, std::string& error) {
                                         return scene_.DrawWhole(zoom, picture, error);
                                     });
}

}  // namespace fenmap

#include "app/RoomSelectorDialog.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/BusyCursor.h"
#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/ScrollAdapter.h"
#include "core/SurfaceTools.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"
#include "rooms/RoomPictureCaches.h"
#include "rooms/ScaledScreen.h"

namespace fenmap {

namespace {

constexpr uint32_t kNameColour = 0xFFFFFF;

// "Room 0x6e: Name": the id in the editor's hexadecimal numbering.
QString RoomTip(const GameData& game, uint32_t room) {
    return QStringLiteral("Room 0x") +
           QString::fromStdString(CommonTools::ToHexText(static_cast<int32_t>(room))) +
           QStringLiteral(": ") + WindowTools::TextFromBytes(game.resources.names.RoomName(room));
}

}  // namespace

RoomSelectorDialog::RoomSelectorDialog(GameData& gameData, Dialogs& dialogs,
                                       RoomPictureCaches& pictures, QWidget* parent)
    : QDialog(parent),
      gameData_(gameData),
      dialogs_(dialogs),
      cells_(pictures.selectorCellPictures),
      thumbnailCache_(pictures.selectorThumbnails) {
    using WindowTools::DialogX;
    using WindowTools::DialogY;

    setWindowTitle(QStringLiteral("Room Selector"));
    // Caption with system menu and close button, fixed frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The controls lie on a client of the template's size, which scrolls when
    // the screen is smaller.
    client_ = new QWidget(this);
    client_->setFixedSize(DialogX(665), DialogY(390));
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);

    backButton_ = new QPushButton(QStringLiteral("Back"), client_);
    backButton_->setGeometry(DialogX(5), DialogY(361), DialogX(121), DialogY(23));
    backButton_->setDefault(true);
    connect(backButton_, &QPushButton::clicked, this, [this] { done(0); });

    scrollBar_ = new QScrollBar(Qt::Horizontal, client_);
    scrollBar_->setGeometry(DialogX(5), DialogY(324), DialogX(656), DialogY(28));
    scrollBar_->setToolTip(QStringLiteral("Previous / next eight Rooms"));
    scroll_ = new ScrollAdapter(scrollBar_,
                                [this](int code, int position) { OnHScroll(code, position); });

    okButton_ = new QPushButton(QStringLiteral("OK"), client_);
    okButton_->setEnabled(false);
    okButton_->setVisible(false);

    for (int slot = 0; slot < kSlots; ++slot) {
        const int column = slot % kSlotsPerRow;
        const int row = slot / kSlotsPerRow;
        // The dialog itself receives the clicks and finds the slot by hit test.
        QLabel* label = WindowTools::MakePicture(client_);
        label->setGeometry(kLeftMargin + kSlotPitch * column, kTopMargin + kSlotPitch * row,
                           thumbnailWidth_, thumbnailHeight_);
        thumbnails_[slot] = label;
    }
    WindowTools::FitToScreen(this, client_);
}

RoomSelectorDialog::~RoomSelectorDialog() = default;

void RoomSelectorDialog::setVisible(bool visible) {
    if (visible && !initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

int32_t RoomSelectorDialog::GroupCount() const {
    const int32_t rooms = static_cast<int32_t>(gameData_.RoomCount());
    return std::max<int32_t>(1, (rooms + kSlots - 1) / kSlots);
}

void RoomSelectorDialog::OnInitDialog() {
    // A last partial group belongs to the range, so every Room can be reached;
    // a Room id beyond the Rooms opens the last group.
    const int32_t lastGroup = GroupCount() - 1;
    firstGroup_ = std::min(static_cast<int32_t>(roomId_ / kSlots), lastGroup);
    scroll_->SetRange(0, lastGroup, 1);
    scroll_->SetPosition(firstGroup_);
    scrollBar_->setEnabled(true);
    DrawThumbnails();
}

void RoomSelectorDialog::OnHScroll(int code, int position) {
    const int32_t next = WindowTools::ScrollStep(code, position, scroll_->State(), 1);
    if (next >= 0) {
        firstGroup_ = next;
        DrawThumbnails();
    }
}

void RoomSelectorDialog::DrawThumbnails() {
    const BusyCursor busy;
    for (int slot = 0; slot < kSlots; ++slot) {
        DrawThumbnail(slot, static_cast<uint32_t>(firstGroup_) * kSlots + slot);
    }
}

bool RoomSelectorDialog::SlotHasRoom(int slot) const {
    const uint32_t room = static_cast<uint32_t>(firstGroup_) * kSlots + slot;
    return room < gameData_.RoomCount();
}

void RoomSelectorDialog::DrawThumbnail(int slot, uint32_t room) {
    thumbnails_[slot]->setToolTip(room < gameData_.RoomCount() ? RoomTip(gameData_, room)
                                                               : QString());
    CommonTools::EnsureSurfaceBuffer(thumbnail_, thumbnailHeight_, thumbnailWidth_);
    CommonTools::FillSurface(thumbnail_, gameData_.BackgroundPixel);

    if (room < gameData_.RoomCount()) {
        const RomImage& image = gameData_.image;
        PointerArrayHandler& layout = gameData_.module.pahMapLayout;
        PointerArrayHandler& allocation = gameData_.module.pahMapAlloc;

        // The stored layout holds one border column on each side.
        layout.SetCurrent(room);
        const uint32_t storedWidth = layout.TableByte(image, 2);
        const uint32_t storedHeight = layout.TableByte(image, 3);
        const int32_t columns = std::max<int32_t>(1, static_cast<int32_t>(storedWidth) - 2);
        const int32_t rows = std::max<int32_t>(1, static_cast<int32_t>(storedHeight));

        gameData_.currentRoom = static_cast<uint8_t>(room);
        gameData_.SelectRoom();
        allocation.SetCurrent(room);

        const int32_t cellWidth = thumbnailWidth_ / columns;
        const int32_t cellHeight = thumbnailHeight_ / rows;
        const std::string& name = gameData_.resources.names.RoomName(room);
        // What the whole thumbnail is made of: the name, the cell size, the
        // list index of every cell and, once each, the screens they name and
        // the Room's graphics.
        std::vector<uint32_t> indexes;
        std::array<uint16_t, 256> addresses{};
        std::array<bool, 256> named{};
        // The content key of each screen named, for the cells' own keys.
        std::array<std::string, 256> screenKeys;
        std::string key;
        ScreenPictureCache::Append(key, name);
        ScreenPictureCache::Append(key, static_cast<uint32_t>(cellWidth));
        ScreenPictureCache::Append(key, static_cast<uint32_t>(cellHeight));
        ScreenPictureCache::Append(key, static_cast<uint32_t>(columns));
        ScreenPictureCache::Append(key, static_cast<uint32_t>(rows));
        ScreenPictureCache::Append(key, gameData_.BackgroundPixel);
        const bool cellsShown = cellWidth > 0 && cellHeight > 0;
        if (cellsShown) {
            for (int32_t r = 0; r < rows; ++r) {
                for (int32_t k = 0; k < columns; ++k) {
                    const uint32_t index =
                        layout.DataByte(image, storedWidth * static_cast<uint32_t>(r) +
                                                   static_cast<uint32_t>(k) + 1);
                    indexes.push_back(index);
                    key.push_back(static_cast<char>(index));
                    if (!named[index]) {
                        named[index] = true;
                        addresses[index] = allocation.DataWord(image, 2 * index);
                        screenKeys[index] =
                            ScreenPictureCache::ScreenBytesKey(gameData_, addresses[index]);
                        key += screenKeys[index];
                    }
                }
            }
        }
        std::string graphics;
        ScreenPictureCache::AppendGraphics(gameData_, graphics);
        key += graphics;

        thumbnailCache_.MakeRoom(1);
        if (const PixelSurface* cached = thumbnailCache_.Find(key)) {
            thumbnailBitmaps_[slot].Show(thumbnails_[slot], *cached);
            return;
        }
        // A map of more than 230 screen columns or rows has no room for its
        // cells: only the name is drawn.
        if (cellsShown) {
            CommonTools::EnsureSurfaceBuffer(cell_, cellHeight, cellWidth);
            // Cells of the same list index show the same picture: each is
            // drawn once per thumbnail, or found again by its contents.
            std::array<const PixelSurface*, 256> drawn{};
            cells_.MakeRoom(drawn.size());
            for (size_t i = 0; i < indexes.size(); ++i) {
                const uint32_t index = indexes[i];
                if (drawn[index] == nullptr) {
                    std::string cellKey = screenKeys[index] + graphics;
                    ScreenPictureCache::Append(cellKey, static_cast<uint32_t>(cellWidth));
                    ScreenPictureCache::Append(cellKey, static_cast<uint32_t>(cellHeight));
                    drawn[index] = cells_.Find(cellKey);
                    if (drawn[index] == nullptr) {
                        Resampler::ResizeImage(
                            cell_.surface,
                            work_.Draw(gameData_, addresses[index], cellWidth, cellHeight));
                        drawn[index] = &cells_.Store(cellKey, cell_.surface);
                    }
                }
                const auto column = static_cast<int32_t>(i % static_cast<size_t>(columns));
                const auto row = static_cast<int32_t>(i / static_cast<size_t>(columns));
                Resampler::BlitImage(thumbnail_.surface, *drawn[index], column * cellWidth,
                                     row * cellHeight, 0.0f);
            }
        }

        WindowTools::DrawLabel(name, thumbnail_, 3, 4, 10, 15, kNameColour,
                               WindowTools::kLabelHalo);
        thumbnailCache_.Store(key, thumbnail_.surface);
    }

    thumbnailBitmaps_[slot].Show(thumbnails_[slot], thumbnail_.surface);
}

bool RoomSelectorDialog::event(QEvent* event) {
    // The thumbnails let the mouse through to the dialog, and with it the
    // request for a tooltip: the dialog finds the thumbnail by hit test, as
    // it does for a click. The tip goes once the pointer leaves the
    // thumbnail (the client receives the moves over it).
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const QLabel* thumbnail : thumbnails_) {
            if (WindowTools::HitTestChild(help->pos(), this, thumbnail) &&
                !thumbnail->toolTip().isEmpty()) {
                QToolTip::showText(help->globalPos(), thumbnail->toolTip(), client_,
                                   thumbnail->geometry());
                return true;
            }
        }
        event->ignore();
        return true;
    }
    return QDialog::event(event);
}

void RoomSelectorDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    for (int slot = 0; slot < kSlots; ++slot) {
        if (WindowTools::HitTestChild(point, this, thumbnails_[slot])) {
            // The empty slots of a last partial group name no Room.
            if (!SlotHasRoom(slot)) {
                return;
            }
            roomId_ = static_cast<uint32_t>(firstGroup_) * kSlots + slot;
            done(0);
            return;
        }
    }
}

void RoomSelectorDialog::reject() {
    if (closeAllowed_) {
        QDialog::reject();
    }
}

void RoomSelectorDialog::closeEvent(QCloseEvent* event) {
    // A close request from the window system stands for the close button:
    // it allows Cancel, which then closes the dialog.
    closeAllowed_ = true;
    QDialog::closeEvent(event);
}

}  // namespace fenmap

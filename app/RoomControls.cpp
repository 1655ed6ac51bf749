/*
 * Keeps a combo box and a spin on the same Room, using the list row as the Room id. A choice in
 * one control arrives in its handler, which sets the other control and then calls the callback;
 * ShowRoom sets both for a Room chosen elsewhere.
 */
#include "app/RoomControls.h"

#include <QComboBox>
#include <QFont>

#include <utility>

#include "core/SpinArrows.h"
#include "core/WindowTools.h"
#include "core/WindowToolsQt.h"
#include "model/GameData.h"

namespace fenmap {

RoomControls::RoomControls(QWidget* client, std::function<void(uint32_t id)> chosen)
    : chosen_(std::move(chosen)) {
    using WindowTools::DialogX;
    using WindowTools::DialogY;

    spin_ = new SpinArrows(client);
    spin_->setGeometry(DialogX(187), DialogY(1), DialogX(12), DialogY(19));
    spin_->setToolTip(QStringLiteral("Previous / next Room"));
    QObject::connect(spin_, &SpinArrows::Scrolled, spin_,
                     [this](int code, int position) { OnSpin(code, position); });

    // A drop-down list in Room id order, not sorted.
    list_ = new QComboBox(client);
    list_->setEditable(false);
    list_->setMaxVisibleItems(kVisibleRooms);
    list_->setGeometry(DialogX(42), DialogY(5), DialogX(145), list_->sizeHint().height());
    // The activated signal comes only from the user, not from setCurrentIndex, so ShowRoom and
    // OnSpin do not lead back into OnListSelected.
    QObject::connect(list_, &QComboBox::activated, list_,
                     [this](int index) { OnListSelected(index); });
}

// Expects an empty list: entries are appended, so a second call would break the match between row
// and Room id.
void RoomControls::Fill(const GameData& gameData) {
    const uint32_t rooms = gameData.RoomCount();
    for (uint32_t id = 0; id < rooms; ++id) {
        list_->addItem(WindowTools::TextFromBytes(gameData.resources.names.RoomName(id)));
    }
    // An index of -1 leaves nothing selected when the current Room is outside the tables.
    list_->setCurrentIndex(gameData.currentRoom < rooms ? gameData.currentRoom : -1);

    // The range includes its last value: three Rooms give 0 to 2.
    spin_->SetRange(0, static_cast<int>(rooms) - 1);
    spin_->SetPosition(0);
}

void RoomControls::SetListFont(const QFont& font) {
    list_->setFont(font);
    list_->setGeometry(list_->x(), list_->y(), list_->width(), list_->sizeHint().height());
}

void RoomControls::ShowRoom(uint32_t id) {
    spin_->SetPosition(static_cast<int>(id));
    list_->setCurrentIndex(id < static_cast<uint32_t>(list_->count()) ? static_cast<int>(id) : -1);
}

void RoomControls::OnListSelected(int index) {
    if (index < 0) {
        return;
    }
    spin_->SetPosition(index);
    chosen_(static_cast<uint32_t>(index));
}

void RoomControls::OnSpin(int code, int position) {
    // Only the release of an arrow changes the Room, not every step.
    if (code != WindowTools::kEndScroll) {
        return;
    }
    // The list is set first, so the callback finds both controls on the new Room.
    list_->setCurrentIndex(position);
    chosen_(static_cast<uint32_t>(position));
}

}  // namespace fenmap

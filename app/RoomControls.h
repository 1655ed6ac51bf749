#pragma once

#include <cstdint>
#include <functional>

class QComboBox;
class QFont;
class QWidget;

namespace fenmap {

class GameData;
class SpinArrows;

// The main window's choice of the current Room: a drop-down list of every
// Room by name in id order, and the spin beside it. Both always show the same
// Room; a choice in either is reported, the spin's only once its arrow is
// let go.
class RoomControls {
  public:
    // Rows the open Room list shows.
    static constexpr int kVisibleRooms = 20;

    // Makes the spin, then the list, on client at their places in the
    // window's template; chosen is told the Room the user chose.
    RoomControls(QWidget* client, std::function<void(uint32_t id)> chosen);

    // One list entry per Room the tables hold, named from the Room name list,
    // the current Room selected; the spin over the same Rooms at Room 0.
    void Fill(const GameData& gameData);
    // The list's font; the list keeps its place and takes the height the
    // font needs.
    void SetListFont(const QFont& font);
    // The list and the spin show Room id.
    void ShowRoom(uint32_t id);

    QComboBox* List() const { return list_; }
    SpinArrows* Spin() const { return spin_; }

  private:
    void OnListSelected(int index);
    void OnSpin(int code, int position);

    std::function<void(uint32_t id)> chosen_;
    SpinArrows* spin_ = nullptr;
    QComboBox* list_ = nullptr;
};

}  // namespace fenmap

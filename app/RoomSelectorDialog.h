#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

#include "core/BitmapHandle.h"
#include "core/SurfaceBuffer.h"
#include "rooms/ScaledScreen.h"
#include "rooms/ScreenPictureCache.h"

class QCloseEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QScrollBar;

namespace fenmap {

class Dialogs;
class GameData;
class ScrollAdapter;
struct RoomPictureCaches;

// Lets the user pick a Room by its picture: eight thumbnails (two rows of
// four), each a miniature of a Room's whole map with its name written over
// it, and a scroll bar that moves through the Rooms in groups of eight. A
// click on a thumbnail chooses its Room and ends the dialog; "Back" ends it
// with the Room it was opened with.
//
// The caller sets the Room id, runs the dialog with exec() and reads the Room
// id afterwards, whatever ended it. Drawing the thumbnails selects each shown
// Room in GameData in turn, so the caller makes its Room current again after
// the dialog returns.
//
// Escape (and any other Cancel) does nothing until the window's close button
// has been used once: a close request from the window system (closeEvent)
// counts as the close button, ends the dialog and from then on lets Escape
// end it too. Window managers turn Alt+F4 into that same close request, so
// there it closes the dialog like the close button; an Alt+F4 key press that
// reaches the dialog itself does nothing. No message is ever shown.
class RoomSelectorDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kSlots = 8;
    static constexpr int kSlotsPerRow = 4;
    static constexpr int kThumbnailSize = 230;
    static constexpr int kSlotPitch = 250;
    static constexpr int kLeftMargin = 10;
    static constexpr int kTopMargin = 20;

    // pictures keeps the cell pictures and thumbnails for the next dialog
    // over the same game.
    RoomSelectorDialog(GameData& gameData, Dialogs& dialogs, RoomPictureCaches& pictures,
                       QWidget* parent = nullptr);
    ~RoomSelectorDialog() override;

    void setRoomId(uint32_t id) { roomId_ = id; }
    uint32_t roomId() const { return roomId_; }

    // The group shown: slot i shows Room FirstGroup() x 8 + i.
    int32_t FirstGroup() const { return firstGroup_; }
    // Number of groups the scroll bar reaches: every Room, the last group
    // possibly partial, and at least one.
    int32_t GroupCount() const;
    bool CloseAllowed() const { return closeAllowed_; }

    QScrollBar* ScrollBar() const { return scrollBar_; }
    QLabel* Thumbnail(int slot) const { return thumbnails_[slot]; }
    QPushButton* BackButton() const { return backButton_; }
    // The widget holding the controls at their template positions.
    QWidget* Client() const { return client_; }

    // Draws slot slot's thumbnail of Room room, or an empty one (the
    // background colour only) when there is no such Room. The thumbnail's
    // tooltip names the Room in full with its id ("Room 0x6e: Name"), as its
    // picture may cut the name short; an empty one has none.
    void DrawThumbnail(int slot, uint32_t room);
    // Draws all eight slots for the current group.
    void DrawThumbnails();

    // Runs the set-up of the first show (group, scroll bar, thumbnails).
    void setVisible(bool visible) override;

  public slots:
    // Cancel: ends the dialog only once the close button has been used.
    void reject() override;

  protected:
    // Shows the tooltip of the thumbnail under the pointer (see DrawThumbnail).
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void OnInitDialog();
    void OnHScroll(int code, int position);
    // True when slot shows a Room that exists.
    bool SlotHasRoom(int slot) const;

    GameData& gameData_;
    Dialogs& dialogs_;
    QWidget* client_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    ScrollAdapter* scroll_ = nullptr;
    std::array<QLabel*, kSlots> thumbnails_{};
    std::array<BitmapHandle, kSlots> thumbnailBitmaps_;
    QPushButton* backButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    uint32_t roomId_ = 0;
    int32_t firstGroup_ = 0;
    int32_t thumbnailHeight_ = kThumbnailSize;
    int32_t thumbnailWidth_ = kThumbnailSize;
    bool closeAllowed_ = false;
    // The scaled screen pictures of the cells, found again by their contents.
    // Both kept by the main window for the whole run.
    ScreenPictureCache& cells_;
    // Whole thumbnails, name included, found again by their contents.
    ScreenPictureCache& thumbnailCache_;
    // Work pictures of DrawThumbnail, kept from one thumbnail to the next:
    // one screen, drawn in the rows the scaling reads, one scaled cell and
    // the thumbnail.
    ScaledScreen work_;
    SurfaceBuffer cell_;
    SurfaceBuffer thumbnail_;
    bool initialised_ = false;
};

}  // namespace fenmap

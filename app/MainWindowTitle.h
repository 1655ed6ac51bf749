#pragma once

class QEvent;
class QWidget;

namespace fenmap {

class GameData;
class PageSwitcher;

// The main window's caption: the prefix and the image's path, marked while
// something would be lost by leaving without saving. Edits follow the user's
// input, so the mark is looked at again after every press, release, wheel
// turn, drag and loss of focus, once the input has been handled.
class MainWindowTitle {
  public:
    static constexpr const char* kTitlePrefix = "Tarvel - v4 - ";
    // After the path while the image differs from its file or a page holds
    // edits not yet in the image.
    static constexpr const char* kUnsavedMark = " *";

    MainWindowTitle(QWidget& window, const GameData& gameData, const PageSwitcher& pages);

    void Update();
    // True while something would be lost by leaving without saving.
    bool HasUnsavedChanges() const;
    // An event on its way anywhere in the application: after input, the
    // title is updated once the events now queued have been handled.
    void AfterEvent(const QEvent* event);

  private:
    // Updates the title once the events now queued have been handled.
    void UpdateSoon();

    QWidget& window_;
    const GameData& gameData_;
    const PageSwitcher& pages_;
    bool updatePending_ = false;
};

}  // namespace fenmap

#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

#include <vector>

class QTabBar;

namespace fenmap {

// The main window's tab control: a row of tabs over a framed panel in which
// the main window places the current page (a child of this control). It keeps
// an image list of 12 x 12 images from which each tab shows one; the main
// window adds the tab icon as image 0 and shows it on every tab. Only a
// selection made by the user is reported.
class PageTabCtrl : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kImageSize = 12;

    explicit PageTabCtrl(QWidget* parent = nullptr);

    // The tab icon: a small map sheet, drawn over background.
    static QPixmap MakeTabIcon(const QColor& background);

    // Appends an image to the image list (scaled to 12 x 12); returns its index.
    int AddImage(const QPixmap& image);
    int ImageCount() const { return static_cast<int>(images_.size()); }
    // The image list's background, used where an image is transparent.
    void SetImageBackground(const QColor& colour) { imageBackground_ = colour; }

    // Inserts a tab before index (at the end when index is past it) with the
    // title and the image of the list (none for an index outside it).
    int InsertItem(int index, const QString& title, int image);
    int ItemCount() const;
    QString ItemText(int index) const;
    int GetCurSel() const;
    // Selects a tab without reporting it.
    void SetCurSel(int index);

    // The control's client rectangle, in which pages are placed.
    QRect ClientRect() const { return rect(); }
    QTabBar* TabBar() const { return tabBar_; }

  signals:
    // The user selected another tab.
    void SelectionChanged();

  protected:
    // The mouse wheel over the tabs does nothing, as on the classic tab
    // control: a page switch rebuilds the page and may ask about map edits.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QTabBar* tabBar_;
    std::vector<QIcon> images_;
    QColor imageBackground_;
    bool settingSelection_ = false;
};

}  // namespace fenmap

/*
 * Puts a tab bar along the top of the widget and paints the panel frame beneath it. An image is
 * scaled and flattened onto the background when it is added, and a tab takes its icon from the
 * list at insertion, so images have to be added before the tabs that show them. The bar's change
 * signal is passed on as SelectionChanged unless settingSelection_ is set, which InsertItem and
 * SetCurSel do around their own changes.
 */
#include "app/PageTabCtrl.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>

namespace fenmap {

namespace {

// The platform style with narrower tab padding, so that the nine titles fit
// the width the window gives the tabs, as they do with the classic tab
// control; where they still do not fit, scroll buttons appear.
class CompactTabStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) {
            return 6;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

PageTabCtrl::PageTabCtrl(QWidget* parent) : QWidget(parent), tabBar_(new QTabBar(this)) {
    CompactTabStyle* style = new CompactTabStyle;
    // QWidget::setStyle does not take ownership, so parenting the style to the bar is what gets it
    // deleted.
    style->setParent(tabBar_);
    tabBar_->setStyle(style);
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(true);
    tabBar_->setIconSize(QSize(kImageSize, kImageSize));
    // Only a starting value: AddImage reads the colour when it is called, so a later change leaves
    // images already added as they are.
    imageBackground_ = palette().color(QPalette::Button);
    tabBar_->installEventFilter(this);
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int) {
        if (!settingSelection_) {
            emit SelectionChanged();
        }
    });
}

bool PageTabCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabBar_ && event->type() == QEvent::Wheel) {
        // Returning true stops the event here, before the bar can switch tabs on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QPixmap PageTabCtrl::MakeTabIcon(const QColor& background) {
    QPixmap icon(kImageSize, kImageSize);
    icon.fill(background);
    QPainter painter(&icon);
    // A sheet with a folded corner and four map cells on it.
    const QColor ink(0x30, 0x30, 0x30);
    painter.fillRect(1, 0, 8, 12, Qt::white);
    // Starting at row 3 leaves the cut corner in the background colour.
    painter.fillRect(9, 3, 2, 9, Qt::white);
    painter.setPen(ink);
    painter.drawLine(1, 0, 8, 0);
    painter.drawLine(8, 0, 11, 3);
    painter.drawLine(11, 3, 11, 11);
    painter.drawLine(11, 11, 1, 11);
    painter.drawLine(1, 11, 1, 0);
    painter.drawLine(8, 0, 8, 3);
    painter.drawLine(8, 3, 11, 3);
    painter.fillRect(3, 5, 3, 2, QColor(0x2E, 0x8B, 0x3A));
    painter.fillRect(6, 5, 3, 2, QColor(0x2A, 0x5C, 0xC8));
    painter.fillRect(3, 7, 3, 2, QColor(0xC8, 0x8A, 0x2A));
    painter.fillRect(6, 7, 3, 2, QColor(0x2E, 0x8B, 0x3A));
    return icon;
}

int PageTabCtrl::AddImage(const QPixmap& image) {
    QPixmap sized(kImageSize, kImageSize);
    sized.fill(imageBackground_);
    QPainter painter(&sized);
    painter.drawPixmap(sized.rect(), image);
    painter.end();
    images_.emplace_back(sized);
    return ImageCount() - 1;
}

int PageTabCtrl::InsertItem(int index, const QString& title, int image) {
    // QTabBar selects the first tab inserted into an empty bar and signals it, which must not pass
    // for a user's choice.
    settingSelection_ = true;
    const QIcon icon = image >= 0 && image < ImageCount() ? images_[image] : QIcon();
    const int inserted = tabBar_->insertTab(index, icon, title);
    settingSelection_ = false;
    // A new tab changes the bar's size hint without resizing this widget, so the layout is run by
    // hand; the handler ignores its argument, which makes null acceptable.
    resizeEvent(nullptr);
    return inserted;
}

int PageTabCtrl::ItemCount() const {
    return tabBar_->count();
}

QString PageTabCtrl::ItemText(int index) const {
    return tabBar_->tabText(index);
}

int PageTabCtrl::GetCurSel() const {
    return tabBar_->currentIndex();
}

void PageTabCtrl::SetCurSel(int index) {
    // The bar emits currentChanged inside setCurrentIndex, so the flag need only span that call.
    settingSelection_ = true;
    tabBar_->setCurrentIndex(index);
    settingSelection_ = false;
}

void PageTabCtrl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame overlaps the bar's last pixel row: with a bar 20 high it starts at y = 19.
    frame.rect = rect().adjusted(0, tabBar_->height() - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabBar_->size();
    frame.tabBarRect = tabBar_->geometry();
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void PageTabCtrl::resizeEvent(QResizeEvent*) {
    const QSize hint = tabBar_->sizeHint();
    // Two pixels stay free on each side: at width 300, a hint of 340 is cut to 296 and the tabs
    // scroll, while a hint of 200 is kept.
    tabBar_->setGeometry(2, 0, std::min(hint.width(), width() - 4), hint.height());
}

}  // namespace fenmap

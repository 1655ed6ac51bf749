/*
 * Turns mouse presses and the Up and Down keys into position steps and draws the two arrows. A
 * press sets held_ and calls Step, which moves and reports the position. While the mouse holds an
 * arrow, repeat_ brings further steps through timerEvent; keys rely on the keyboard's auto-repeat
 * instead. Letting go leads to Release, which clears the held state and reports the end.
 * heldByMouse_ keeps the two inputs apart, so that one cannot end a press begun by the other.
 */
#include "core/SpinArrows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimerEvent>

#include <algorithm>

#include "core/WindowTools.h"

namespace fenmap {

SpinArrows::SpinArrows(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

// Setting the old position again pulls it into the new range.
void SpinArrows::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    SetPosition(position_);
}

// Emits no Scrolled, so an owner can call this while handling that signal without starting a loop.
void SpinArrows::SetPosition(int position) {
    // std::clamp is undefined when the lower bound exceeds the upper one, so an empty range is
    // handled first.
    position_ = RangeEmpty() ? minimum_ : std::clamp(position, minimum_, maximum_);
    update();
}

QRect SpinArrows::ArrowRect(int direction) const {
    const int upperHeight = height() / 2;
    if (direction > 0) {
        return QRect(0, 0, width(), upperHeight);
    }
    // The lower arrow gets the odd row: at height 31 the upper one covers rows 0 to 14 and the
    // lower one 15 to 30.
    return QRect(0, upperHeight, width(), height() - upperHeight);
}

QSize SpinArrows::sizeHint() const {
    return QSize(18, 30);
}

void SpinArrows::Step(int direction) {
    if (RangeEmpty()) {
        return;
    }
    // At either end the position stays where it is, but the step is still reported.
    position_ = std::clamp(position_ + direction, minimum_, maximum_);
    update();
    emit Scrolled(WindowTools::kThumbPosition, position_);
}

void SpinArrows::Release() {
    // Cleared before the signal goes out, so a slot already finds the arrow released.
    held_ = 0;
    heldByMouse_ = false;
    repeat_.stop();
    update();
    if (!RangeEmpty()) {
        emit Scrolled(WindowTools::kEndScroll, position_);
    }
}

void SpinArrows::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int direction : {1, -1}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = ArrowRect(direction);
        const bool down = held_ == direction;
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        if (RangeEmpty()) {
            button.state &= ~QStyle::State_Enabled;
        }
        painter.drawControl(QStyle::CE_PushButtonBevel, button);

        QStyleOption arrow = button;
        // A quarter of the shorter side: at the hinted size of 18 x 30 each button is 18 x 15, the
        // inset 3 and the arrow area 12 x 9.
        const int inset = std::max(1, std::min(button.rect.width(), button.rect.height()) / 4);
        arrow.rect = button.rect.adjusted(inset, inset, -inset, -inset);
        if (down) {
            arrow.rect.translate(1, 1);
        }
        painter.drawPrimitive(
            direction > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, arrow);
    }
}

void SpinArrows::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || held_ != 0) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    const int direction = ArrowRect(1).contains(point) ? 1 : -1;
    held_ = direction;
    heldByMouse_ = true;
    mousePosition_ = point;
    Step(direction);
    // The first step has just been made; the longer delay keeps a short click from making a second
    // one.
    repeat_.start(kRepeatDelayMs, this);
}

void SpinArrows::mouseMoveEvent(QMouseEvent* event) {
    if (heldByMouse_) {
        mousePosition_ = event->position().toPoint();
    }
}

void SpinArrows::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !heldByMouse_) {
        event->ignore();
        return;
    }
    Release();
}

void SpinArrows::keyPressEvent(QKeyEvent* event) {
    const int direction = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (direction == 0 || heldByMouse_) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The keyboard's own auto-repeat sends further presses while the key is
    // held; each is one step.
    held_ = direction;
    Step(direction);
}

void SpinArrows::keyReleaseEvent(QKeyEvent* event) {
    const bool arrowKey = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!arrowKey || heldByMouse_) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Auto-repeat also sends releases while the key is still down; only the real one ends the
    // press.
    if (!event->isAutoRepeat() && held_ != 0) {
        Release();
    }
}

void SpinArrows::timerEvent(QTimerEvent* event) {
    if (event->timerId() != repeat_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // Replaces the 400 ms starting delay with the 50 ms interval. The timer runs on even while the
    // pointer is off the arrow, so stepping resumes when it comes back.
    repeat_.start(kRepeatIntervalMs, this);
    if (heldByMouse_ && ArrowRect(held_).contains(mousePosition_)) {
        Step(held_);
    }
}

void SpinArrows::focusOutEvent(QFocusEvent* event) {
    // A key held while the focus leaves never sends its release here.
    if (held_ != 0 && !heldByMouse_) {
        Release();
    }
    QWidget::focusOutEvent(event);
}

}  // namespace fenmap

/*
 * Translates Qt slider actions into the program's scroll codes and lets the handler decide the
 * resulting position. SetRange and SetPosition store their values in state_ and push them to the
 * control through Sync. In the other direction, OnAction and OnReleased offer the handler a
 * position, and the control then follows whatever state_.position holds. The control is the
 * adapter's QObject parent and deletes it along with itself.
 */
#include "core/ScrollAdapter.h"

#include <QAbstractSlider>
#include <QSignalBlocker>

#include <algorithm>

#include "core/WindowTools.h"

namespace fenmap {

ScrollAdapter::ScrollAdapter(QAbstractSlider* control, Handler handler)
    : QObject(control), control_(control), handler_(std::move(handler)) {
    connect(control_, &QAbstractSlider::actionTriggered, this, &ScrollAdapter::OnAction);
    connect(control_, &QAbstractSlider::sliderReleased, this, &ScrollAdapter::OnReleased);
}

void ScrollAdapter::SetRange(int minimum, int maximum, int page) {
    state_.minimum = minimum;
    state_.maximum = maximum;
    state_.page = page;
    QSignalBlocker blocker(control_);
    // For 0 to 99 with page 10 the thumb stops at 90. A page too big for the range puts Limit()
    // below minimum; the range then shrinks to the single position minimum.
    control_->setRange(minimum, std::max(minimum, state_.Limit()));
    control_->setPageStep(std::max(1, page));
    Sync();
}

void ScrollAdapter::SetPosition(int position) {
    // A scroll bar holds no position outside its range: the thumb stops at
    // either end, and later steps go on from there.
    state_.position =
        std::clamp(position, state_.minimum, std::max(state_.minimum, state_.Limit()));
    Sync();
}

void ScrollAdapter::Sync() {
    // With tracking on, setSliderPosition triggers a SliderMove action of its own, which unblocked
    // would reach OnAction and call the handler.
    QSignalBlocker blocker(control_);
    control_->setSliderPosition(state_.position);
    control_->setValue(state_.position);
}

void ScrollAdapter::OnAction(int action) {
    int code;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = WindowTools::kLineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = WindowTools::kLineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = WindowTools::kPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = WindowTools::kPageDown;
            break;
        case QAbstractSlider::SliderMove:
            code = WindowTools::kThumbTrack;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = WindowTools::kTop;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = WindowTools::kBottom;
            break;
        default:
            return;
    }
    // Qt emits actionTriggered once the slider position has moved but before the value follows, so
    // this is the proposed position.
    const int position = control_->sliderPosition();
    handler_(code, position);
    // Whatever the handler left in the state is where the thumb stands; Qt
    // applies this position instead of its own step.
    control_->setSliderPosition(state_.position);
    // A single step is complete at once. A drag gets its end of scrolling from MoveTo on release.
    if (code != WindowTools::kThumbTrack && !control_->isSliderDown()) {
        handler_(WindowTools::kEndScroll, state_.position);
    }
}

void ScrollAdapter::OnReleased() {
    MoveTo(control_->sliderPosition());
}

void ScrollAdapter::MoveTo(int position) {
    handler_(WindowTools::kThumbPosition, position);
    // The handler may have settled on another position in the first call, so the end reports the
    // state and not the argument.
    handler_(WindowTools::kEndScroll, state_.position);
    Sync();
}

}  // namespace fenmap

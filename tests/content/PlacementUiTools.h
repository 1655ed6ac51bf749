#pragma once

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

#include <cstdint>
#include <functional>
#include <vector>

#include "content/AnimationTimer.h"
#include "support/qt/LabelPixels.h"

namespace fenmap::test {

// Widget test helpers of the placement pages (header only).

// A mouse move over widget with the given buttons held.
inline void MoveMouse(QWidget* widget, QPoint point, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(widget->mapToGlobal(point)),
                     Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

inline void PressMouse(QWidget* widget, QPoint point, Qt::MouseButton button) {
    QTest::mousePress(widget, button, Qt::NoModifier, point);
}

// A double-click as a user gives it: press, release, double-click, release.
inline void DoubleClick(QWidget* widget, QPoint point) {
    const QPointF local(point);
    const QPointF global(widget->mapToGlobal(point));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, local, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// A timer that ticks only when the test says so.
class ManualTimer : public AnimationTimer {
  public:
    struct State {
        int32_t period = 0;
        bool running = false;
        std::function<void()> tick;
    };
    explicit ManualTimer(State& state) : state_(state) {}
    ~ManualTimer() override {
        state_.running = false;
        state_.tick = nullptr;
    }
    void Start(int32_t milliseconds, std::function<void()> tick) override {
        state_.period = milliseconds;
        state_.running = true;
        state_.tick = std::move(tick);
    }
    void Stop() override { state_.running = false; }

  private:
    State& state_;
};

inline void Fire(ManualTimer::State& state, int ticks = 1) {
    for (int i = 0; i < ticks && state.running && state.tick; ++i) {
        state.tick();
    }
}

}  // namespace fenmap::test

#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QWidget>

namespace fenmap {

// A spin button without a buddy field: two small arrows, the upper one moving
// the position towards the maximum and the lower one towards the minimum.
// Holding an arrow (mouse or the Up and Down keys) repeats the step. Every
// step is reported as thumb-position (4) with the new position; letting go of
// the arrow reports end of scrolling (8) with the position reached, which is
// the one notification most owners act on.
class SpinArrows : public QWidget {
    Q_OBJECT

  public:
    // Time before a held arrow starts repeating, and between repeated steps.
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 50;

    explicit SpinArrows(QWidget* parent = nullptr);

    // The range from minimum to maximum; the position is kept inside it. A
    // range whose maximum lies below its minimum is empty: the arrows then
    // do nothing.
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    int Position() const { return position_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

    // The arrow's area within the widget: +1 the upper arrow, -1 the lower.
    QRect ArrowRect(int direction) const;

    QSize sizeHint() const override;

  signals:
    // A notification in the program's scroll codes (WindowTools::ScrollCode).
    void Scrolled(int code, int position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // One step in direction (+1 or -1), reported as thumb-position.
    void Step(int direction);
    // Ends a press of the held arrow: reports end of scrolling.
    void Release();
    bool RangeEmpty() const { return maximum_ < minimum_; }

    int minimum_ = 0;
    int maximum_ = 0;
    int position_ = 0;
    // The arrow held down (+1, -1) or 0, and whether the mouse holds it.
    int held_ = 0;
    bool heldByMouse_ = false;
    // Where the mouse is while it holds an arrow: repeating pauses while the
    // pointer is off the arrow.
    QPoint mousePosition_;
    QBasicTimer repeat_;
};

}  // namespace fenmap

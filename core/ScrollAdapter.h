#pragma once

#include <QObject>

#include <functional>

#include "core/ScrollState.h"

class QAbstractSlider;

namespace fenmap {

// Connects a Qt scroll bar or slider to a handler that speaks the program's
// notification codes (WindowTools::ScrollCode). Ranges are given in the
// program's terms: positions minimum to maximum with a page of page, of which
// the thumb reaches maximum - page + 1. The handler decides where the thumb
// goes: Qt's own step is replaced by what the handler leaves in State().
class ScrollAdapter : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<void(int code, int position)>;

    ScrollAdapter(QAbstractSlider* control, Handler handler);

    // Sets range, page and position, in the program's terms.
    void SetRange(int minimum, int maximum, int page);
    // Moves the thumb; a position outside the range stops at its nearer end.
    void SetPosition(int position);
    ScrollState& State() { return state_; }
    int Position() const { return state_.position; }
    // Moves the control's thumb to State().position without notifying.
    void Sync();
    // As if the user dragged the thumb to position and let it go: the
    // handler is told both, as for a real drag.
    void MoveTo(int position);

  private:
    void OnAction(int action);
    void OnReleased();

    QAbstractSlider* control_;
    Handler handler_;
    ScrollState state_;
};

}  // namespace fenmap

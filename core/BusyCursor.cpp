/*
 * Pushes the wait cursor on Qt's override stack and pops it again, counting living objects so
 * Shown needs no Qt call.
 */
#include "core/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace fenmap {

namespace {
int alive = 0;
}  // namespace

BusyCursor::BusyCursor() {
    ++alive;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
    --alive;
}

bool BusyCursor::Shown() {
    return alive > 0;
}

}  // namespace fenmap

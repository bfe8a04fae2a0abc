/*
 * An event filter that consumes Tab and Shift+Tab, as key presses and as shortcut overrides, and
 * passes every other event on unchanged.
 */
#include "ui/base/filtrotab.h"

#include <QEvent>
#include <QKeyEvent>

namespace tervano::ui {

bool FiltroTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tervano::ui

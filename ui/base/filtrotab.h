#pragma once

#include <QObject>

namespace tervano::ui {

// Swallows Tab and Shift+Tab for the whole program: fields are left with Enter, after
// their own check, never skipped past with Tab.
class FiltroTab : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tervano::ui

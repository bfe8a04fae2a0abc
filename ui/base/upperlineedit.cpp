#include "ui/base/upperlineedit.h"

#include "core/textrules.h"

namespace tervano::ui {

UpperLineEdit::UpperLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString maiusculo = toUpperTyped(texto);
        if (maiusculo == texto)
            return;
        const int cursor = cursorPosition();
        setText(maiusculo);
        setCursorPosition(cursor);
    });
}

} // namespace tervano::ui

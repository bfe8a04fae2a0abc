/*
 * Rewrites each user edit into upper case, and builds editable combo boxes that use such an edit.
 * Only `textEdited` triggers it, so text set by code stays as it is.
 */
#include "ui/base/upperlineedit.h"

#include "core/textrules.h"

#include <QComboBox>

namespace tervano::ui {

UpperLineEdit::UpperLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString maiusculo = toUpperTyped(texto);
        if (maiusculo == texto)
            return;
        // `setText` sends the cursor to the end, so its place is kept and put back; `setText` does
        // not emit `textEdited`, so the handler does not run again.
        const int cursor = cursorPosition();
        setText(maiusculo);
        setCursorPosition(cursor);
    });
}

QComboBox* comboDeTexto(QWidget* pai, const char* nome, const QStringList& itens)
{
    auto* combo = new QComboBox(pai);
    combo->setObjectName(QString::fromLatin1(nome));
    combo->setEditable(true);
    combo->setLineEdit(new UpperLineEdit(combo));
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(itens);
    combo->setCurrentIndex(-1);
    return combo;
}

} // namespace tervano::ui

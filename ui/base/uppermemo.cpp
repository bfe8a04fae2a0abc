/*
 * Keeps a memo box upper case and within its limit by rewriting the whole text each time it
 * changes.
 */
#include "ui/base/uppermemo.h"

#include "core/textrules.h"

namespace tervano::ui {

UpperMemo::UpperMemo(int limite, QWidget* parent) : QPlainTextEdit(parent), m_limite(limite)
{
    setMaximumHeight(90);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &UpperMemo::ajusta);
}

void UpperMemo::ajusta()
{
    QString texto = toUpperTyped(toPlainText());
    if (m_limite > 0)
        texto.truncate(m_limite);
    // `setPlainText` emits `textChanged` again, and that second pass stops here because nothing is
    // left to change.
    if (texto == toPlainText())
        return;
    QTextCursor cursor = textCursor();
    const int posicao = cursor.position();
    setPlainText(texto);
    // Truncation can leave the old position past the end: with limit 10 and the cursor at 12, it
    // goes to 10.
    cursor.setPosition(std::min(posicao, int(texto.size())));
    setTextCursor(cursor);
}

} // namespace tervano::ui

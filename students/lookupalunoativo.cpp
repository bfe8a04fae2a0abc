/*
 * A combo box that asks the given source for students instead of holding them all. Each edit
 * restarts a single-shot timer, and when the timer fires the current text is sent to the source
 * and the list is rebuilt with at most kLimite entries. m_lido and m_pesquisado remember the last
 * successful read, so the same text is not read twice. Enter and leaving the box run any pending
 * read at once.
 */
#include "students/lookupalunoativo.h"

#include "ui/base/falha.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace tervano::students {

LookupAlunoAtivo::LookupAlunoAtivo(Fonte fonte, QWidget* parent)
    : LookupCombo(parent), m_fonte(std::move(fonte)), m_espera(new QTimer(this))
{
    setEditable(true);
    // The completer matches anywhere in the name and ignores case, like the source's read, rather
    // than only on prefixes.
    completer()->setFilterMode(Qt::MatchContains);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_espera->setSingleShot(true);
    m_espera->setInterval(kEsperaMs);
    // Each edit restarts the timer, so typing "ANA" quickly triggers a single read kEsperaMs after
    // the last key.
    connect(m_espera, &QTimer::timeout, this, [this] { pesquisa(currentText()); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        // Typed text is upper case, as the names are stored.
        if (t != t.toUpper()) {
            // setText moves the cursor to the end, so the position is put back. setText does not
            // emit textEdited, so this handler does not run again.
            const int cursor = lineEdit()->cursorPosition();
            lineEdit()->setText(t.toUpper());
            lineEdit()->setCursorPosition(cursor);
        }
        m_espera->start();
    });
}

void LookupAlunoAtivo::recomeca()
{
    m_espera->stop();
    // Clearing m_lido makes the empty-text read run even when the last read was also empty.
    m_lido = false;
    pesquisa(QString());
    limpa();
}

void LookupAlunoAtivo::pesquisa(const QString& digitado)
{
    m_espera->stop();
    if (m_lido && digitado == m_pesquisado)
        return;
    OpcoesLookup alunos;
    // If protege reports a failure, the list and m_pesquisado stay as they were, so the same text
    // is read again next time.
    if (!ui::protege(this, [&] { alunos = m_fonte(digitado, kLimite); }))
        return;
    m_lido = true;
    m_pesquisado = digitado;
    const int cursor = lineEdit()->cursorPosition();
    // Signals stay blocked while the list is emptied and refilled, so listeners see no index
    // changes. The earlier blocking state is restored afterwards.
    const bool bloqueado = blockSignals(true);
    clear();
    for (const OpcaoLookup& a : alunos)
        addItem(a.texto, a.chave);
    setCurrentIndex(-1);
    setEditText(digitado);
    blockSignals(bloqueado);
    lineEdit()->setCursorPosition(cursor);
    // The popup opens only for a non-empty text while the box has focus.
    if (!digitado.isEmpty() && (hasFocus() || lineEdit()->hasFocus())) {
        completer()->setCompletionPrefix(digitado);
        completer()->complete();
    }
}

void LookupAlunoAtivo::pesquisaPendente()
{
    if (m_espera->isActive())
        pesquisa(currentText());
}

void LookupAlunoAtivo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        pesquisaPendente();
    LookupCombo::keyPressEvent(event);
}

void LookupAlunoAtivo::focusOutEvent(QFocusEvent* event)
{
    pesquisaPendente();
    LookupCombo::focusOutEvent(event);
}

} // namespace tervano::students

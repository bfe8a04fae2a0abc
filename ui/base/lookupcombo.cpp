/*
 * A combo box that shows a text and keeps a key per entry, filled either whole by carrega or by
 * asking a source function through carregaPorPesquisa. Past kLimiteSemPesquisa entries, or with a
 * source, it turns editable with a case-insensitive, contains-match completer. Typed text is
 * forced to upper case and, in a searched box, restarts a single-shot timer whose timeout calls
 * pesquisa with the current text. Enter and leaving the box first run any search still waiting,
 * then settle the text onto an exact entry or clear it.
 */
#include "ui/base/lookupcombo.h"

#include "ui/base/falha.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace tervano::ui {

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
}

void LookupCombo::tornaPesquisavel()
{
    setEditable(true);
    completer()->setFilterMode(Qt::MatchContains);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The flag keeps the textEdited connection to one, however often carrega or carregaPorPesquisa
    // make the box searchable again.
    if (m_maiusculas)
        return;
    m_maiusculas = true;
    // Typed text is upper case, as everything stored.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end; putting the saved position back keeps typing in
            // the middle of the text in place.
            const int cursor = lineEdit()->cursorPosition();
            lineEdit()->setText(t.toUpper());
            lineEdit()->setCursorPosition(cursor);
        }
        // Only a searched box has the timer; each keystroke restarts it, so the source is asked
        // kEsperaPesquisa milliseconds after the last key.
        if (m_espera)
            m_espera->start();
    });
}

void LookupCombo::preenche(const OpcoesLookup& opcoes)
{
    m_opcoes = opcoes;
    clear();
    for (const OpcaoLookup& o : opcoes)
        addItem(o.texto, o.chave);
}

void LookupCombo::carrega(const OpcoesLookup& opcoes)
{
    const QString anterior = chave();
    // Signals stay blocked while the list is rebuilt; defineChave runs after unblocking, so only
    // the final choice is signalled, and a previous key missing from the new list leaves the box
    // empty.
    blockSignals(true);
    preenche(opcoes);
    if (opcoes.size() > kLimiteSemPesquisa)
        tornaPesquisavel();
    else
        setEditable(false);
    blockSignals(false);
    defineChave(anterior);
}

void LookupCombo::carregaPorPesquisa(Fonte fonte, int limite)
{
    m_fonte = std::move(fonte);
    m_limite = limite;
    if (!m_espera) {
        m_espera = new QTimer(this);
        m_espera->setSingleShot(true);
        m_espera->setInterval(kEsperaPesquisa);
        connect(m_espera, &QTimer::timeout, this, [this] { pesquisa(currentText()); });
    }
    tornaPesquisavel();
    // An empty optional never equals a QString, so the empty search below always runs, even if the
    // last one was empty too.
    m_pesquisado.reset();
    pesquisa(QString());
}

void LookupCombo::pesquisa(const QString& digitado)
{
    m_espera->stop();
    if (digitado == m_pesquisado)
        return;
    OpcoesLookup opcoes;
    // On failure neither the entries nor m_pesquisado change, so the same text is asked again next
    // time.
    if (!protege(this, [&] { opcoes = m_fonte(digitado, m_limite); }))
        return;
    m_pesquisado = digitado;
    const int cursor = lineEdit()->cursorPosition();
    blockSignals(true);
    preenche(opcoes);
    // clear() in preenche wiped the edit text; no entry is chosen and what was typed is put back.
    setCurrentIndex(-1);
    setEditText(digitado);
    blockSignals(false);
    lineEdit()->setCursorPosition(cursor);
    if (!digitado.isEmpty() && lineEdit()->hasFocus()) {
        completer()->setCompletionPrefix(digitado);
        completer()->complete();
    }
}

void LookupCombo::pesquisaPendente()
{
    if (m_espera && m_espera->isActive())
        pesquisa(currentText());
}

QString LookupCombo::chave() const
{
    const int i = currentIndex();
    // Text edited away from the chosen entry yields no key, so unmatched typing never passes as
    // the old choice.
    if (i < 0 || (isEditable() && currentText() != itemText(i)))
        return {};
    return itemData(i).toString();
}

QVariantMap LookupCombo::dados() const
{
    const QString k = chave();
    for (const OpcaoLookup& o : m_opcoes)
        if (o.chave == k)
            return o.dados;
    return {};
}

void LookupCombo::defineChave(const QString& chave)
{
    setCurrentIndex(chave.isEmpty() ? -1 : findData(chave));
    if (currentIndex() < 0 && isEditable())
        setEditText(QString());
}

void LookupCombo::escolhe(const QString& chave, const QString& texto)
{
    // The key may not be among the entries loaded so far, so the entries for its text are read
    // first.
    if (m_fonte)
        pesquisa(texto);
    defineChave(chave);
}

void LookupCombo::limpa()
{
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(QString());
    if (m_fonte)
        pesquisa(QString());
}

void LookupCombo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12 && m_f12) {
        limpa();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A typed text that names exactly one entry chooses it.
        if (isEditable()) {
            pesquisaPendente();
            // MatchFixedString matches the whole text, ignoring case.
            const int i = findText(currentText(), Qt::MatchFixedString);
            if (i >= 0)
                setCurrentIndex(i);
        }
        // Ignored so Enter also reaches the parent widget.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void LookupCombo::focusOutEvent(QFocusEvent* event)
{
    pesquisaPendente();
    if (isEditable() && currentIndex() >= 0 && currentText() != itemText(currentIndex())) {
        const int i = findText(currentText(), Qt::MatchFixedString);
        setCurrentIndex(i);
        if (i < 0)
            setEditText(QString());
    }
    QComboBox::focusOutEvent(event);
}

} // namespace tervano::ui

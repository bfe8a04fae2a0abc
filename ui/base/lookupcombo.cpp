#include "ui/base/lookupcombo.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace tervano::ui {

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
}

void LookupCombo::carrega(const OpcoesLookup& opcoes)
{
    const QString anterior = chave();
    m_opcoes = opcoes;
    blockSignals(true);
    clear();
    for (const OpcaoLookup& o : opcoes)
        addItem(o.texto, o.chave);
    const bool pesquisavel = opcoes.size() > kLimiteSemPesquisa;
    setEditable(pesquisavel);
    if (pesquisavel) {
        completer()->setFilterMode(Qt::MatchContains);
        completer()->setCompletionMode(QCompleter::PopupCompletion);
        completer()->setCaseSensitivity(Qt::CaseInsensitive);
        // Typed text is upper case, as everything stored.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t != t.toUpper()) {
                const int cursor = lineEdit()->cursorPosition();
                lineEdit()->setText(t.toUpper());
                lineEdit()->setCursorPosition(cursor);
            }
        }, Qt::UniqueConnection);
    }
    blockSignals(false);
    defineChave(anterior);
}

QString LookupCombo::chave() const
{
    const int i = currentIndex();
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

void LookupCombo::limpa()
{
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(QString());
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
            const int i = findText(currentText(), Qt::MatchFixedString);
            if (i >= 0)
                setCurrentIndex(i);
        }
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void LookupCombo::focusOutEvent(QFocusEvent* event)
{
    if (isEditable() && currentIndex() >= 0 && currentText() != itemText(currentIndex())) {
        const int i = findText(currentText(), Qt::MatchFixedString);
        setCurrentIndex(i);
        if (i < 0)
            setEditText(QString());
    }
    QComboBox::focusOutEvent(event);
}

} // namespace tervano::ui

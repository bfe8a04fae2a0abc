#include "ui/base/caixanumerica.h"

#include "core/textrules.h"
#include "ui/base/mensagem.h"

#include <QRegularExpressionValidator>

using namespace Qt::Literals::StringLiterals;

namespace tervano::ui {

CaixaNumerica::CaixaNumerica(int tamanho, int casas, QWidget* parent, bool milhar)
    : QLineEdit(parent), m_tamanho(tamanho), m_casas(casas)
{
    // Other characters never make a number, so they are ignored as any numeric box does; the
    // length, the decimals and a comma in a whole number are left to `confere`, which says
    // why it refuses.
    const QString inteiro = milhar ? u"[0-9.]*"_s : u"[0-9]*"_s;
    const QString forma = u"^%1(,[0-9]*)?$"_s.arg(inteiro);
    setValidator(new QRegularExpressionValidator(QRegularExpression(forma), this));
    // textEdited comes before textChanged, so m_aceito still holds the text before the edit.
    connect(this, &QLineEdit::textEdited, this, &CaixaNumerica::confere);
    connect(this, &QLineEdit::textChanged, this, [this] { m_aceito = text(); });
}

void CaixaNumerica::confere(const QString& digitado)
{
    const QString recusa = recusaNumeroDigitado(digitado, m_tamanho, m_casas);
    // Text the program put in may stay too long while the edit does not make it longer.
    const bool jaEstava =
        digitado.size() <= m_aceito.size() && !recusaNumeroDigitado(m_aceito, m_tamanho, m_casas).isEmpty();
    if (recusa.isEmpty() || jaEstava)
        return;
    const int cursor = std::max(0, cursorPosition() - int(digitado.size() - m_aceito.size()));
    setText(m_aceito);
    setCursorPosition(cursor);
    Mensagem::aviso(window(), recusa);
}

} // namespace tervano::ui

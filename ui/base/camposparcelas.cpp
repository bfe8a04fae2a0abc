/*
 * Creates the installment-count spin box and the masked first-due-date box as widgets of the
 * screen, and watches both for Enter through one event filter. Enter is judged here and becomes a
 * confirmation signal or a warning. The screen only listens to the signals and calls
 * confereVencimento when it saves.
 */
#include "ui/base/camposparcelas.h"

#include "core/dates.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace tervano::ui {

CamposParcelas::CamposParcelas(QWidget* pai, const char* nomeQuantidade, const char* nomeVencimento,
                               int quantidadeInicial)
    : QObject(pai)
{
    // The boxes belong to the screen; this object only filters their keys.
    m_quantidade = ui::nomeado(new QSpinBox(pai), nomeQuantidade);
    m_quantidade->setRange(1, 99);
    m_quantidade->setValue(quantidadeInicial);
    m_vencimento = ui::nomeado(new QLineEdit(pai), nomeVencimento);
    m_vencimento->setInputMask(u"99/99/9999; "_s);
    m_vencimento->setMaxLength(10);
    m_quantidade->installEventFilter(this);
    m_vencimento->installEventFilter(this);
}

int CamposParcelas::quantidadeDigitada() const
{
    // A typed 0 reads as 0 here, even though value() cannot leave the 1 to 99 range.
    return m_quantidade->cleanText().toInt();
}

std::optional<QDate> CamposParcelas::confereVencimento()
{
    // An empty box and an impossible day both fail the parse and get the same warning.
    const std::optional<QDate> data = parseScreenDate(m_vencimento->displayText());
    if (!data) {
        ui::Mensagem::aviso(m_vencimento->window(), u"Preencha a data de vencimento"_s);
        m_vencimento->setFocus();
    }
    return data;
}

bool CamposParcelas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    if (watched == m_quantidade) {
        if (quantidadeDigitada() == 0) {
            ui::Mensagem::aviso(m_quantidade->window(),
                                u"A quantidade de parcelas tem que ser maior do que zero"_s);
            m_quantidade->setFocus();
        } else {
            emit quantidadeConfirmada();
        }
        // Enter is consumed either way, so the spin box never fixes up the 0 and the key goes no
        // further.
        return true;
    }
    if (watched == m_vencimento) {
        if (!temDigito(m_vencimento->text())) {
            ui::Mensagem::aviso(m_vencimento->window(), u"Preencha a data de vencimento"_s);
            m_vencimento->setFocus();
        } else {
            emit vencimentoConfirmado();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tervano::ui

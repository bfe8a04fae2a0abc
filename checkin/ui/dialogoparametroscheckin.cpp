/*
 * Loads the store's current check-in settings into a spin box and two check boxes. On Gravar it
 * builds a ParametrosCheckin from them and hands it to the store. The dialog closes only when the
 * store accepts the settings, so a refused value stays on screen as typed.
 */
#include "checkin/ui/dialogoparametroscheckin.h"

#include "core/texto.h"
#include "ui/base/falha.h"
#include "ui/base/nomeado.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tervano::checkin {

using ui::nomeado;

DialogoParametrosCheckin::DialogoParametrosCheckin(CheckinStore& store, QWidget* parent)
    : QDialog(parent), m_store(store)
{
    setObjectName(u"DlgParametrosCheckin"_s);
    setWindowTitle(u"Configurar check-in"_s);

    m_tolerancia = nomeado(new QSpinBox(this), "SpnTolerancia");
    // This is the range the store accepts, 0 to 240 minutes, so the box cannot hold a value the
    // store would refuse for its range.
    m_tolerancia->setRange(0, 240);
    m_exigeAtestado = nomeado(new QCheckBox(u"Exigir atestado médico"_s, this), "ChkExigeAtestado");
    m_bloqueiaAtraso =
        nomeado(new QCheckBox(u"Bloquear alunos com parcelas em atraso"_s, this), "ChkBloqueiaAtraso");
    auto* gravar = nomeado(new QPushButton(u"&Gravar"_s, this), "BtnGravar");
    auto* cancelar = nomeado(new QPushButton(u"&Cancelar"_s, this), "BtnCancelar");
    gravar->setDefault(true);

    // This reads the store's kept copy. The check-in screen calls parametros() under protege
    // before building this dialog, so a failure to load them is reported there rather than thrown
    // from here.
    const ParametrosCheckin& p = m_store.parametros();
    m_tolerancia->setValue(p.toleranciaMinutos);
    m_exigeAtestado->setChecked(p.exigeAtestado);
    m_bloqueiaAtraso->setChecked(p.bloqueiaAtraso);

    auto* campos = new QFormLayout;
    campos->addRow(u"Tolerância antes do início (minutos)"_s, m_tolerancia);
    campos->addRow(m_exigeAtestado);
    campos->addRow(m_bloqueiaAtraso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(gravar);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    connect(gravar, &QPushButton::clicked, this, &DialogoParametrosCheckin::grava);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoParametrosCheckin::grava()
{
    // The box may still show a value it has not taken.
    m_tolerancia->interpretText();
    // The designated initializers follow the struct's declaration order, as the language requires.
    const ParametrosCheckin p{.toleranciaMinutos = m_tolerancia->value(),
                              .exigeAtestado = m_exigeAtestado->isChecked(),
                              .bloqueiaAtraso = m_bloqueiaAtraso->isChecked()};
    // protege reports a thrown refusal on this dialog and gives false. The dialog then stays open,
    // and only a save the store keeps closes it with accept().
    if (ui::protege(this, [&] { m_store.gravaParametros(p); }))
        accept();
}

} // namespace tervano::checkin

/*
 * Builds the snooze dialog: a label naming the responsible person, a date field filled in a week
 * after the queue's day, and Adiar and Cancelar buttons. Confirming reads the date, asks the store
 * to snooze the reminder from the queue's day to that date, and closes the dialog only when the
 * store accepts.
 */
#include "cobranca/ui/dlgadiarlembrete.h"

#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/campodata.h"
#include "ui/base/falha.h"
#include "ui/base/nomeado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::cobranca {

using ui::nomeado;

namespace {

// A week: the usual promise of "I'll pay on Friday".
constexpr int kDiasPadrao = 7;

} // namespace

// The store and the reminder are held by reference, so both must outlive the dialog.
DlgAdiarLembrete::DlgAdiarLembrete(LembreteStore& store, const Lembrete& lembrete, const QDate& dia,
                                   QWidget* parent)
    : QDialog(parent), m_store(store), m_lembrete(lembrete), m_dia(dia)
{
    setObjectName(u"DlgAdiarLembrete"_s);
    setWindowTitle(u"Adiar lembrete"_s);

    auto* quem =
        nomeado(new QLabel(u"Não lembrar %1 até:"_s.arg(lembrete.responsavel.nome), this), "LblResponsavel");
    m_data = ui::novoCampoData(this, "MeAdiarAte");
    // Counted from the queue's day, not today: a queue day D shows D plus seven days.
    m_data->setText(toScreenDate(dia.addDays(kDiasPadrao)));
    auto* ok = nomeado(new QPushButton(u"&Adiar"_s, this), "BtnAdiar");
    auto* cancelar = nomeado(new QPushButton(u"&Cancelar"_s, this), "BtnCancelar");
    // As the default button, Adiar is what Enter in the date field triggers.
    ok->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(quem);
    form->addRow(u"Data"_s, m_data);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);

    connect(ok, &QPushButton::clicked, this, &DlgAdiarLembrete::confirma);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void DlgAdiarLembrete::confirma()
{
    // An empty optional leaves the dialog open without calling the store.
    const std::optional<QDate> data = ui::dataDoCampo(m_data, u"Preencha a data"_s);
    if (!data)
        return;
    // protege reports whether the store call went through; on a refusal focus returns to the date
    // so it can be corrected.
    if (ui::protege(this, [&] { m_store.adia(m_lembrete, m_dia, *data); }))
        accept();
    else
        m_data->setFocus();
}

} // namespace tervano::cobranca

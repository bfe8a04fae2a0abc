/*
 * Edits the reminder schedule and message template. The constructor fills the day list and
 * template from the store's current parameters. Saving parses the day list, builds new parameters
 * from the two fields and hands them to the store. A day list that does not parse gives a warning
 * and selects the field for retyping.
 */
#include "cobranca/ui/dlgparametroscobranca.h"

#include "core/texto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::cobranca {

using ui::nomeado;

DlgParametrosCobranca::DlgParametrosCobranca(LembreteStore& store, QWidget* parent)
    : QDialog(parent), m_store(store)
{
    setObjectName(u"DlgParametrosCobranca"_s);
    setWindowTitle(u"Configurar lembretes de cobrança"_s);

    m_dias = nomeado(new QLineEdit(this), "EdtDias");
    m_dias->setToolTip(u"Dias contados a partir do vencimento: negativo antes, 0 no dia, positivo depois"_s);
    m_modelo = nomeado(new QPlainTextEdit(this), "MemModelo");
    // Tab leaves the editor instead of putting a tab character into the message.
    m_modelo->setTabChangesFocus(true);
    m_modelo->setMinimumSize(520, 220);
    auto* campos = nomeado(new QLabel(u"Campos da mensagem: {responsavel} {alunos} {parcelas} {vencimentos} "
                                      "{valores} {total} {sede} {pix}"_s,
                                      this),
                           "LblCampos");
    campos->setWordWrap(true);
    auto* gravar = nomeado(new QPushButton(u"&Gravar"_s, this), "BtnGravar");
    auto* cancelar = nomeado(new QPushButton(u"&Cancelar"_s, this), "BtnCancelar");
    // Neither button becomes default on focus, so Enter never saves or cancels by itself.
    gravar->setAutoDefault(false);
    cancelar->setAutoDefault(false);

    const ParametrosCobranca& p = m_store.parametros();
    QStringList dias;
    // The stored days are written back in the form interpretaDias reads: {-3, 0, 5} becomes "-3,
    // 0, 5".
    for (int d : p.dias)
        dias << QString::number(d);
    m_dias->setText(dias.join(u", "_s));
    m_modelo->setPlainText(p.modelo);

    auto* form = new QFormLayout;
    form->addRow(u"Dias do lembrete (a partir do vencimento)"_s, m_dias);
    auto* rotuloModelo = new QLabel(u"Mensagem"_s, this);
    rotuloModelo->setBuddy(m_modelo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(gravar);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rotuloModelo);
    layout->addWidget(m_modelo, 1);
    layout->addWidget(campos);
    layout->addLayout(botoes);

    connect(gravar, &QPushButton::clicked, this, &DlgParametrosCobranca::grava);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QList<int>> DlgParametrosCobranca::interpretaDias(const QString& texto)
{
    QList<int> dias;
    // SkipEmptyParts drops empty pieces, so "-3,,5," gives {-3, 5} and an empty text gives an
    // empty list rather than a failure; "-3, ,5" fails, because the blank piece trims to empty and
    // toInt rejects it.
    for (const QString& parte : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // The piece is trimmed and then read with toInt, which takes a sign: " -3" gives -3, but
        // "5d" or "1.5" fail. One bad piece rejects the whole list. Order and duplicates are kept
        // as typed.
        const int d = parte.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        dias << d;
    }
    return dias;
}

void DlgParametrosCobranca::grava()
{
    const std::optional<QList<int>> dias = interpretaDias(m_dias->text());
    if (!dias) {
        ui::Mensagem::aviso(
            this, u"Informe os dias como números separados por vírgula, por exemplo: -3, 0, 5, 15"_s);
        m_dias->setFocus();
        m_dias->selectAll();
        return;
    }
    // Built from the two fields alone, not copied from the store's current parameters.
    ParametrosCobranca p;
    p.dias = *dias;
    p.modelo = m_modelo->toPlainText();
    // accept runs only after a successful save; protege reports a failure.
    if (ui::protege(this, [&] { m_store.gravaParametros(p); }))
        accept();
}

} // namespace tervano::cobranca

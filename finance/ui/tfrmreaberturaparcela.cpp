/*
 * Reopens a paid installment found by its barcode. pesquisar looks up the paid installment, shows
 * its student, photo, receipt date, amount and discount, and keeps it in m_parcela. gravar asks
 * for confirmation and then reopens that installment's id. Editing the code clears the shown
 * installment and disables Gravar until the code is searched again.
 */
#include "finance/ui/tfrmreaberturaparcela.h"

#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/fotoaluno.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

TFrmReaberturaParcela::TFrmReaberturaParcela(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmReaberturaParcela"_s);
    setWindowTitle(u"Reabertura de Parcela Paga"_s);
    auto* layout = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    m_codigo = nomeado(new ui::UpperLineEdit(this), "EdtCodigoBarras");
    m_codigo->setMaxLength(13);
    m_btnPesquisar = nomeado(new QPushButton(u"Pesquisar"_s, this), "BtnPesquisar");
    m_btnLimpar = nomeado(new QPushButton(u"Limpar"_s, this), "BtnLimpar");
    busca->addWidget(new QLabel(u"Código de Barras"_s, this));
    busca->addWidget(m_codigo, 1);
    busca->addWidget(m_btnPesquisar);
    busca->addWidget(m_btnLimpar);
    layout->addLayout(busca);

    auto* meio = new QHBoxLayout;
    m_foto = ui::criaFotoAluno(this);
    auto* dados = new QFormLayout;
    m_aluno = nomeado(new QLabel(this), "LblAluno");
    m_dataRecebimento = nomeado(new QLabel(this), "LblDataRecebimento");
    m_valor = nomeado(new QLabel(this), "LblValor");
    m_desconto = nomeado(new QLabel(this), "LblDesconto");
    dados->addRow(u"Aluno :"_s, m_aluno);
    dados->addRow(u"Data Recebimento"_s, m_dataRecebimento);
    dados->addRow(u"Valor"_s, m_valor);
    dados->addRow(u"Desconto"_s, m_desconto);
    meio->addWidget(m_foto);
    meio->addLayout(dados, 1);
    layout->addLayout(meio);

    auto* botoes = new QHBoxLayout;
    m_btnGravar = nomeado(new QPushButton(u"&Gravar"_s, this), "BtnGravar");
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    botoes->addStretch();
    botoes->addWidget(m_btnGravar);
    botoes->addWidget(m_btnSair);
    layout->addLayout(botoes);
    setMinimumWidth(480);

    connect(m_btnPesquisar, &QPushButton::clicked, this, &TFrmReaberturaParcela::pesquisar);
    connect(m_btnLimpar, &QPushButton::clicked, this, &TFrmReaberturaParcela::limpar);
    connect(m_btnGravar, &QPushButton::clicked, this, &TFrmReaberturaParcela::gravar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
    // textEdited fires only when the user types, not on clear or setText, so limpar clears the
    // installment itself through esqueceParcela.
    connect(m_codigo, &QLineEdit::textEdited, this, &TFrmReaberturaParcela::esqueceParcela);
    limpar();
}

void TFrmReaberturaParcela::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_codigo->setFocus();
}

void TFrmReaberturaParcela::esqueceParcela()
{
    m_parcela.reset();
    m_btnGravar->setEnabled(false);
    // The photo is cleared along with the labels, so the previous student's picture does not
    // remain.
    for (QLabel* l : {m_aluno, m_dataRecebimento, m_valor, m_desconto, m_foto})
        l->clear();
}

void TFrmReaberturaParcela::limpar()
{
    esqueceParcela();
    m_codigo->clear();
    m_codigo->setFocus();
}

bool TFrmReaberturaParcela::enterEm(QWidget* controle)
{
    // Enter on an empty code is consumed with a warning. Any other Enter is left to the base.
    if (controle == m_codigo && m_codigo->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(this, u"Preencha o código de barras"_s);
        return true;
    }
    return false;
}

void TFrmReaberturaParcela::pesquisar()
{
    if (m_codigo->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(this, u"Preencha o código de barras"_s);
        m_codigo->setFocus();
        return;
    }
    std::optional<ParcelaDoCodigo> parcela;
    // If the lookup fails, the method returns before anything is cleared, so the previous
    // installment stays on screen.
    if (!ui::protege(this, [&] { parcela = m_store.procuraPaga(m_codigo->text()); }))
        return;
    // The screen is cleared only after a lookup that ran, whether or not it found a paid
    // installment.
    esqueceParcela();
    if (!parcela) {
        ui::Mensagem::aviso(this, RecebimentoStore::kSemParcelaPaga);
        m_codigo->setFocus();
        // Selecting the code lets the next scan or typed code replace it whole.
        m_codigo->selectAll();
        return;
    }
    // Kept so that gravar reopens this id, not whatever the code box holds later.
    m_parcela = parcela;
    m_aluno->setText(parcela->nomeAluno);
    ui::mostraFotoAluno(m_foto, parcela->foto);
    m_dataRecebimento->setText(toScreenDate(parcela->recebimento));
    m_valor->setText(parcela->valor.toReais());
    m_desconto->setText(parcela->desconto.toReais());
    m_btnGravar->setEnabled(true);
    m_btnGravar->setFocus();
}

void TFrmReaberturaParcela::gravar()
{
    if (m_codigo->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(this, u"Preencha o código de barras"_s);
        m_codigo->setFocus();
        return;
    }
    // A code that was typed but not searched has no installment behind it, so nothing happens.
    if (!m_parcela)
        return;
    if (!ui::Mensagem::confirma(this, u"Confirma a reabertura da parcela pesquisada?"_s))
        return;
    if (!ui::protege(this, [&] { m_store.reabre(m_parcela->id); })) {
        // After a failed reopen the installment is dropped, so a new search is needed before
        // trying again.
        esqueceParcela();
        return;
    }
    ui::Mensagem::aviso(this, u"Reabertura realizada com sucesso !"_s);
    // Success clears both the code and the shown installment, ready for the next barcode.
    limpar();
}

} // namespace tervano::finance

/*
 * Reprints the receipt of a paid installment. When SeletorAluno reports a search, the student's
 * paid installments are loaded into m_parcelas and shown one row each, in the same order. That
 * order lets the current row's index pick its record for printing. Both are emptied together when
 * the search is undone or the selector is cleared, and on every new listing. The receipt uses the
 * stored amounts and the recorded payment day.
 */
#include "finance/ui/tfrmreimpressaorecibo.h"

#include "core/dates.h"
#include "core/texto.h"
#include "students/ui/seletoraluno.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

TFrmReimpressaoRecibo::TFrmReimpressaoRecibo(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_recibo(contexto.ini)
{
    setObjectName(u"TFrmReimpressaoRecibo"_s);
    setWindowTitle(u"Reimpressão de Recibo de Pagamento"_s);
    m_seletor = new students::SeletorAluno(contexto, this);

    auto* grupo = new QGroupBox(u"Parcelas Pagas"_s, this);
    m_lista = nomeado(new QTreeWidget(grupo), "LvDados");
    // The discount is shown too: the receipt prints what was actually received.
    m_lista->setHeaderLabels({u"Data do Pagamento"_s, u"Data do Vencimento"_s, u"Valor"_s, u"Juros"_s,
                              u"Multa"_s, u"Desconto"_s, u"Total"_s});
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns 2 to 6 hold amounts: right-aligned, each 85 wide.
    for (int coluna = 2; coluna < 7; ++coluna) {
        m_lista->headerItem()->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
        m_lista->setColumnWidth(coluna, 85);
    }
    m_lista->setColumnWidth(0, 130);
    m_lista->setColumnWidth(1, 130);
    m_lista->setMinimumSize(700, 220);
    (new QVBoxLayout(grupo))->addWidget(m_lista);

    m_btnImprimir = nomeado(new QPushButton(u"&Imprimir"_s, this), "BtnImprimir");
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(m_btnImprimir);
    rodape->addWidget(m_btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_seletor);
    layout->addWidget(grupo, 1);
    layout->addLayout(rodape);
    m_btnImprimir->setEnabled(false);

    connect(m_seletor, &students::SeletorAluno::pesquisado, this, &TFrmReimpressaoRecibo::listaParcelas);
    // The list belongs to the student searched: another choice or Limpar empties it.
    const auto esvazia = [this] {
        m_lista->clear();
        m_parcelas.clear();
        m_btnImprimir->setEnabled(false);
    };
    connect(m_seletor, &students::SeletorAluno::pesquisaDesfeita, this, esvazia);
    connect(m_seletor, &students::SeletorAluno::limpo, this, esvazia);
    connect(m_btnImprimir, &QPushButton::clicked, this, &TFrmReimpressaoRecibo::imprimir);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmReimpressaoRecibo::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_seletor->lookup()->setFocus();
}

void TFrmReimpressaoRecibo::listaParcelas(const QString& idAluno)
{
    m_lista->clear();
    m_parcelas.clear();
    m_btnImprimir->setEnabled(false);
    // On a store failure the list stays empty and Imprimir disabled.
    if (!ui::protege(this, [&] { m_parcelas = m_store.parcelasPagas(idAluno); }))
        return;
    if (m_parcelas.isEmpty()) {
        ui::Mensagem::aviso(this, u"Não há parcelas pagas para o aluno selecionado"_s);
        // With nothing paid, the selector is cleared for another choice.
        m_seletor->limpar();
        return;
    }
    for (const ParcelaPaga& p : m_parcelas) {
        auto* item = new QTreeWidgetItem(
            m_lista, {toScreenDate(p.recebimento), toScreenDate(p.vencimento), p.valor.format(u"##0.00"_s),
                      p.juros.format(u"##0.00"_s), p.multa.format(u"##0.00"_s),
                      p.desconto.format(u"##0.00"_s), p.total().format(u"##0.00"_s)});
        for (int coluna = 2; coluna < 7; ++coluna)
            item->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_btnImprimir->setEnabled(true);
}

void TFrmReimpressaoRecibo::imprimir()
{
    // The current row's index, or -1 when no row is current.
    const int linha = m_lista->currentItem() ? m_lista->indexOfTopLevelItem(m_lista->currentItem()) : -1;
    // Also guards against a row without a matching record.
    if (linha < 0 || linha >= m_parcelas.size()) {
        ui::Mensagem::aviso(this, u"Escolha a parcela a ser reimpressa"_s);
        return;
    }
    const ParcelaPaga& p = m_parcelas.at(linha);
    // The name comes from the selector, and the receipt date is the recorded payment day. The desk
    // screen, by contrast, prints the day of printing.
    const DadosRecibo dados{m_seletor->nomeAluno(),
                            p.vencimento,
                            p.recebimento,
                            p.valor,
                            p.juros,
                            p.multa,
                            p.desconto,
                            p.total()};
    ui::protege(this, [&] { m_recibo.imprime(dados, m_contexto.sessao); });
}

} // namespace tervano::finance

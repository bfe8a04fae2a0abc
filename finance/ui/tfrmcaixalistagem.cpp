/*
 * Lists cash movements on the TFrmPadraoListagem base, with a panel of day totals under the grid.
 * Each time the model resets or the current row changes, mostraSaldo takes the date of the current
 * row and asks the store for that day's totals, split by payment method. Printing reports the same
 * selected day. Deletion goes to the store by key only.
 */
#include "finance/ui/tfrmcaixalistagem.h"

#include "core/dates.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/nomeado.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

namespace {

// Column formatters: the stored date as a screen date, and the type code as its display name.
QString dataColuna(const QVariant& v)
{
    return toScreenDate(v.toDate());
}

QString tipoColuna(const QVariant& v)
{
    return CaixaStore::nomeTipo(v.toString());
}

} // namespace

TFrmCaixaListagem::TFrmCaixaListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmCaixaListagem"_s, u"Listagem do Caixa"_s,
                         {{u"DATA"_s, u"data_caixa"_s, &dataColuna, 100},
                          {u"DESCRIÇÃO"_s, u"descricao"_s, {}, 420},
                          {u"TIPO"_s, u"tipo"_s, &tipoColuna, 90},
                          ui::ColunaGrade::dinheiro(u"VALOR"_s, u"valor"_s, 110)},
                         u"id_caixa"_s, u"TFrmCaixaCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    grade()->setMinimumWidth(780);

    auto* painel = nomeado(new QWidget(this), "PnlSaldo");
    auto* linhas = new QVBoxLayout(painel);
    linhas->setContentsMargins(0, 0, 0, 0);
    auto* linha = new QHBoxLayout;
    linhas->addLayout(linha);
    // Builds one titled box holding a bold, right-aligned label at 1.3 times the font size, adds
    // it to the current linha and returns the label.
    const auto caixa = [&](const QString& titulo, const char* nome) {
        auto* grupo = new QGroupBox(titulo, painel);
        auto* rotulo = nomeado(new QLabel(grupo), nome);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont fonte = rotulo->font();
        fonte.setBold(true);
        fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
        rotulo->setFont(fonte);
        rotulo->setMinimumHeight(24);
        (new QVBoxLayout(grupo))->addWidget(rotulo);
        linha->addWidget(grupo, 1);
        return rotulo;
    };
    m_dia = caixa(u"Dia"_s, "LblDia");
    m_entradas = caixa(u"Entradas"_s, "LblEntradas");
    m_saidas = caixa(u"Saídas"_s, "LblSaidas");
    m_saldo = caixa(u"Saldo"_s, "LblSaldo");
    // Each method's balance of the day: the drawer is counted against the cash alone.
    linha = new QHBoxLayout;
    // The lambda captures linha by reference, so the boxes created from here on go into this
    // second row.
    linhas->addLayout(linha);
    m_dinheiro = caixa(u"Dinheiro na gaveta"_s, "LblDinheiro");
    m_pix = caixa(u"PIX"_s, "LblPix");
    m_cartao = caixa(u"Cartão"_s, "LblCartao");
    m_cheque = caixa(u"Cheque"_s, "LblCheque");
    // Above the status bar, under the grid.
    layoutPrincipal()->insertWidget(layoutPrincipal()->count() - 1, painel);

    // modelReset covers a new search or reload, and currentRowChanged covers moving between rows;
    // both recompute the totals.
    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmCaixaListagem::mostraSaldo);
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmCaixaListagem::mostraSaldo);
}

db::Consulta TFrmCaixaListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

QString TFrmCaixaListagem::mensagemSemDados() const
{
    return u"Não há dados cadastrados com essa descrição"_s;
}

QDate TFrmCaixaListagem::diaSelecionado() const
{
    const QModelIndex atual = grade()->currentIndex();
    // With no current index the date is invalid, which mostraSaldo and imprimeListagem treat as no
    // day.
    return atual.isValid() ? modelo()->valor(atual.row(), u"data_caixa"_s).toDate() : QDate();
}

void TFrmCaixaListagem::mostraSaldo()
{
    const QDate dia = diaSelecionado();
    // An empty list or a row without a valid date blanks all eight labels instead of querying.
    if (modelo()->rowCount() == 0 || !dia.isValid()) {
        for (QLabel* l : {m_dia, m_entradas, m_saidas, m_saldo, m_dinheiro, m_pix, m_cartao, m_cheque})
            l->clear();
        return;
    }
    CaixaStore::TotaisDia totais;
    // If the query fails the method returns and the labels keep their previous values.
    if (!ui::protege(this, [&] { totais = m_store.totaisDoDia(dia); }))
        return;
    const QString formato = u"##0.00"_s;
    m_dia->setText(toScreenDate(dia));
    m_entradas->setText(totais.entradas.format(formato));
    m_saidas->setText(totais.saidas.format(formato));
    m_saldo->setText(totais.saldo.format(formato));
    m_dinheiro->setText(totais.dinheiro.format(formato));
    m_pix->setText(totais.pix.format(formato));
    m_cartao->setText(totais.cartao.format(formato));
    m_cheque->setText(totais.cheque.format(formato));
}

void TFrmCaixaListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    Q_UNUSED(linha);
    // Only the key is used; the row's values play no part in the deletion.
    m_store.exclui(chave);
}

void TFrmCaixaListagem::imprimeListagem()
{
    const QDate dia = diaSelecionado();
    // Without a selected day there is nothing to print.
    if (!dia.isValid())
        return;
    ui::Contexto& c = contexto();
    // The report gets the day's rows from relatorioDia and the day itself as the data_caixa
    // parameter, formatted as a screen date.
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, reports::Relatorio::CaixaDia,
                                     reports::Dataset::fromConsulta(c.conexao, m_store.relatorioDia(dia)),
                                     {{u"data_caixa"_s, toScreenDate(dia)}});
}

} // namespace tervano::finance

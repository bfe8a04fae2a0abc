/*
 * Edits the steps of one modality's graduation path through RegraGraduacaoStore, inside the
 * grid-plus-entry-row frame of PainelDetalhe. mostraModalidade reads the modality's graduations
 * into both look-ups and reruns the grid's query. incluir narrows the graduation look-up to
 * graduations off the path before entering include mode, and linhaSelecionada restores the full
 * list when a row is shown. leLinha checks the entry and returns the store write as a closure, or
 * an empty function when the entry is refused. A step is identified by its graduation's id
 * throughout, for writing, removing and selecting.
 */
#include "graduations/ui/painelpassosgraduacao.h"

#include "core/money.h"
#include "core/texto.h"
#include "graduations/store/regragraduacaostore.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::graduations {

using ui::nomeado;

namespace {

// A missing number (no minimum age) reads empty, not as the driver's zero.
QString numeroOuVazio(const QVariant& valor)
{
    // A null QVariant gives an empty string; any other value is turned to text as it is.
    return valor.isNull() ? QString() : valor.toString();
}

// Builds an integer grid column that is right-aligned and blank when the field is null.
ui::ColunaGrade inteiro(QString titulo, QString campo, int largura)
{
    return {std::move(titulo), std::move(campo), numeroOuVazio, largura, Qt::AlignRight | Qt::AlignVCenter};
}

// Builds a right-aligned numeric entry box, at most 140 px wide, with the given size, decimal
// places and thousands-separator flag.
ui::CaixaNumerica* caixa(QWidget* pai, const char* nome, int tamanho, int casas = 0, bool milhar = false)
{
    auto* c = nomeado(new ui::CaixaNumerica(tamanho, casas, pai, milhar), nome);
    c->setAlignment(Qt::AlignRight);
    c->setMaximumWidth(140);
    return c;
}

} // namespace

// The field names of the grid columns are the same keys linhaSelecionada reads back from the
// selected row. The fee column uses the money formatter rather than numeroOuVazio.
PainelPassosGraduacao::PainelPassosGraduacao(db::Database& conexao, RegraGraduacaoStore& store,
                                             QWidget* parent)
    : PainelDetalhe(conexao,
                    {u"PnlPassos"_s, u"DbgGraduacoes"_s, u"BtnIncluirPasso"_s, u"BtnAlterarPasso"_s,
                     u"BtnExcluirPasso"_s},
                    {inteiro(u"ORDEM"_s, u"ordem"_s, 70),
                     {u"GRADUAÇÃO"_s, u"nome_graduacao"_s, {}, 180},
                     {u"PRÓXIMA"_s, u"nome_proxima"_s, {}, 180},
                     inteiro(u"MESES"_s, u"meses_minimos"_s, 70),
                     inteiro(u"AULAS"_s, u"aulas_minimas"_s, 70),
                     inteiro(u"IDADE MÍN."_s, u"idade_minima"_s, 90),
                     ui::ColunaGrade::dinheiro(u"TAXA"_s, u"valor_taxa"_s, 100)},
                    parent),
      m_store(store)
{
    // Both look-ups are filled later, in mostraModalidade, from the same list.
    m_graduacao = nomeado(new ui::LookupCombo(this), "DblCbGraduacao");
    m_graduacao->setMinimumWidth(240);
    m_proxima = nomeado(new ui::LookupCombo(this), "DblCbProxima");
    m_proxima->setMinimumWidth(240);
    // An empty next graduation makes the step the last of the path.
    m_proxima->permiteLimparComF12(true);
    m_meses = caixa(this, "EdtMeses", 3);
    m_aulas = caixa(this, "EdtAulas", 5);
    m_idade = caixa(this, "EdtIdade", 3);
    // Twelve digits and dots before the comma, two decimals after it.
    m_taxa = caixa(this, "EdtTaxa", 15, 2, true);
    // The entry row's fields are listed in the order they appear, each with its label.
    criaLinhaDeEntrada({u"IncluirPasso"_s,
                        u"AlterarPasso"_s,
                        u"BtnGravarPasso"_s,
                        u"BtnCancelarPasso"_s,
                        {{u"Graduação"_s, m_graduacao, true},
                         {u"Próxima graduação"_s, m_proxima},
                         {u"Meses mínimos"_s, m_meses},
                         {u"Aulas mínimas"_s, m_aulas},
                         {u"Idade mínima"_s, m_idade},
                         {u"Taxa"_s, m_taxa}},
                        u"PnlDados"_s});
    auto* nota = new QLabel(u"Deixe a próxima graduação vazia (F12) para a última do caminho; idade e taxa "
                            "vazias: sem idade mínima, sem taxa."_s,
                            this);
    nota->setWordWrap(true);
    layoutPainel()->addWidget(nota);
    grade()->setMinimumSize(780, 260);
    // The panel starts with no modality, so the look-ups are empty and the entry frame is
    // disabled.
    mostraModalidade({});
}

db::Consulta PainelPassosGraduacao::consulta(const QString& idModalidade) const
{
    // The grid's query for a modality comes straight from the store.
    return m_store.consulta(idModalidade);
}

void PainelPassosGraduacao::mostraModalidade(const QString& idModalidade)
{
    // Clearing first means an empty id, or a read that fails inside protege, leaves both look-ups
    // empty instead of keeping the previous modality's graduations.
    m_graduacoes.clear();
    if (!idModalidade.isEmpty())
        ui::protege(window(), [&] { m_graduacoes = m_store.graduacoes(idModalidade); });
    m_proxima->carrega(m_graduacoes);
    m_graduacao->carrega(m_graduacoes);
    // Without a modality, nothing can be entered.
    quadroDaLinha()->setEnabled(!idModalidade.isEmpty());
    mostra(idModalidade);
}

QString PainelPassosGraduacao::graduacaoSelecionada() const
{
    // A missing key gives an invalid QVariant, so there is no current row reads as an empty
    // string.
    return linhaAtual().value(u"id_graduacao"_s).toString();
}

void PainelPassosGraduacao::seleciona(const QString& idGraduacao)
{
    int linha = -1;
    // If the lookup fails, linha stays -1 and the selection is left alone.
    ui::protege(window(), [&] { linha = modelo()->posicaoDaChave(idGraduacao); });
    if (linha >= 0)
        grade()->selectRow(linha);
}

void PainelPassosGraduacao::incluir()
{
    // Only a graduation off the path can start a new step.
    OpcoesLookup fora;
    // If reading the graduations off the path fails, include mode is not entered.
    if (!ui::protege(window(), [&] { fora = m_store.foraDoCaminho(chaveMestre()); }))
        return;
    // The look-up is loaded before the base incluir(), so the entry row opens with the narrowed
    // list.
    m_graduacao->carrega(fora);
    PainelDetalhe::incluir();
}

void PainelPassosGraduacao::linhaSelecionada(const QVariantMap& linha)
{
    // Incluir may have narrowed the look-up to the graduations off the path.
    m_graduacao->carrega(m_graduacoes);
    m_graduacao->defineChave(linha.value(u"id_graduacao"_s).toString());
    m_proxima->defineChave(linha.value(u"id_graduacao_proxima"_s).toString());
    m_meses->setText(numeroOuVazio(linha.value(u"meses_minimos"_s)));
    m_aulas->setText(numeroOuVazio(linha.value(u"aulas_minimas"_s)));
    m_idade->setText(numeroOuVazio(linha.value(u"idade_minima"_s)));
    // The fee is shown in the same money text as the grid's TAXA column.
    m_taxa->setText(Money::textoColuna(linha.value(u"valor_taxa"_s)));
}

std::function<void()> PainelPassosGraduacao::leLinha(ModoLinha modo)
{
    PassoGraduacao passo;
    // When altering, the graduation comes from the row being altered, not from the combo, so
    // altering never moves a step onto another graduation.
    passo.idGraduacao = modo == ModoLinha::Incluindo ? m_graduacao->chave()
                                                     : linhaEmAlteracao().value(u"id_graduacao"_s).toString();
    if (passo.idGraduacao.isEmpty()) {
        ui::Mensagem::aviso(window(), u"Preencha a graduação"_s);
        m_graduacao->setFocus();
        // An empty function tells the caller the entry was refused and nothing is to be written.
        return {};
    }
    passo.idProxima = m_proxima->chave();
    // The boxes take digits only; an empty count asks nothing.
    passo.mesesMinimos = m_meses->text().toInt();
    passo.aulasMinimas = m_aulas->text().toInt();
    // An empty age box leaves idadeMinima at its default.
    if (!m_idade->text().trimmed().isEmpty())
        passo.idadeMinima = m_idade->text().toInt();
    // An empty fee box is a step without a fee, never a fee of zero.
    if (!m_taxa->text().trimmed().isEmpty()) {
        // When valorDaLinha gives no value, the whole entry is refused.
        passo.taxa = valorDaLinha(m_taxa);
        if (!passo.taxa)
            return {};
    }
    // passo is captured by value, so the write uses the values read here even if the boxes change
    // afterwards.
    return [this, passo] { m_store.grava(passo); };
}

void PainelPassosGraduacao::excluiLinha(const QVariantMap& linha)
{
    // Removal is keyed by the graduation's id, the same key the step is written and selected by.
    m_store.retira(linha.value(u"id_graduacao"_s).toString());
}

} // namespace tervano::graduations

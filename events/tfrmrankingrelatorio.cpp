/*
 * Filters and prints a ranking report. The form has two dates, a required modality, five optional
 * lookups that F12 clears, and two radio groups for status and sex. gerar checks the dates and the
 * modality, then fills a FiltroRanking with keys for the query. It also fills an EscolhaRanking
 * with shown names and dates for the page header. It then runs m_store.ranking and prints through
 * the standard report unless no row comes back. The constructor loads all six lookups and then
 * clears them, and it sets the tab order explicitly.
 */
#include "events/tfrmrankingrelatorio.h"

#include "core/texto.h"
#include "reports/engine/dataset.h"
#include "reports/engine/relatoriopadrao.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"

#include <optional>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervano::events {

using ui::nomeado;

namespace {

QGroupBox* grupoRadios(QWidget* pai, const char* nome, const char* titulo, const QStringList& itens,
                       QList<QRadioButton*>& botoes)
{
    auto* grupo = nomeado(new QGroupBox(P(titulo), pai), nome);
    auto* linha = new QHBoxLayout(grupo);
    for (const QString& item : itens) {
        auto* r = new QRadioButton(item, grupo);
        botoes.append(r);
        linha->addWidget(r);
    }
    botoes.first()->setChecked(true);
    return grupo;
}

// A null control is never inside the lookup. Otherwise the control counts if it is the lookup or
// any widget within it.
bool dentro(const QWidget* controle, const QWidget* lookup)
{
    return controle && (controle == lookup || lookup->isAncestorOf(controle));
}

// What the page header prints for the entry chosen; empty when none is.
QString nomeEscolhido(const ui::LookupCombo* lookup)
{
    return lookup->vazio() ? QString() : lookup->dados().value(P("nome")).toString();
}

} // namespace

TFrmRankingRelatorio::TFrmRankingRelatorio(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(P("TFrmRankingRelatorio"));
    setWindowTitle(P("Relatório de Ranking"));

    m_dataInicial = ui::novoCampoData(this, "EdtDataInicial");
    m_dataFinal = ui::novoCampoData(this, "EdtDataFinal");
    auto* datas = new QHBoxLayout;
    datas->addLayout(ui::rotuladoAcima(P("Data Inicial"), m_dataInicial));
    datas->addLayout(ui::rotuladoAcima(P("Data Final"), m_dataFinal));
    datas->addStretch(1);

    m_modalidade = nomeado(new ui::LookupCombo(this), "DblCbModalidade");
    m_pontuacao = nomeado(new ui::LookupCombo(this), "DblCbNomePontuacao");
    m_categoria = nomeado(new ui::LookupCombo(this), "DblCbCategoria");
    m_peso = nomeado(new ui::LookupCombo(this), "DblCbPeso");
    m_graduacao = nomeado(new ui::LookupCombo(this), "DblCbGraduacao");
    m_posicao = nomeado(new ui::LookupCombo(this), "DblCbPosicao");
    auto* form = new QFormLayout;
    // The same array is walked again after loading, to clear every lookup.
    const std::pair<const char*, ui::LookupCombo*> campos[] = {
        {"Modalidade", m_modalidade}, {"Nome da Pontuação", m_pontuacao}, {"Categoria", m_categoria},
        {"Tabela de Peso", m_peso},   {"Graduação", m_graduacao},         {"Posição", m_posicao},
    };
    for (const auto& [rotulo, lookup] : campos) {
        lookup->setMinimumWidth(360);
        lookup->permiteLimparComF12(true);
        form->addRow(P(rotulo), lookup);
    }

    auto* radios = new QHBoxLayout;
    radios->addWidget(
        grupoRadios(this, "RgStatus", "Status", {P("TODOS"), P("ATIVO"), P("INATIVO")}, m_status));
    radios->addWidget(
        grupoRadios(this, "RgSexo", "Sexo", {P("TODOS"), P("FEMININO"), P("MASCULINO")}, m_sexos));

    auto* nota = nomeado(new QGroupBox(P("OBSERVAÇÃO"), this), "PnlObservacao");
    (new QVBoxLayout(nota))->addWidget(new QLabel(P("F12 - Limpa o campo"), nota));
    m_btnGerar = nomeado(new QPushButton(P("&Gerar"), this), "BtnGerar");
    m_btnSair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(nota, 1);
    rodape->addWidget(m_btnGerar, 0, Qt::AlignBottom);
    rodape->addWidget(m_btnSair, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(datas);
    layout->addLayout(form);
    layout->addLayout(radios);
    layout->addLayout(rodape);

    QList<QWidget*> ordem{m_dataInicial, m_dataFinal, m_modalidade, m_pontuacao,
                          m_categoria,   m_peso,      m_graduacao,  m_posicao};
    // The radios follow the lookups, status group first, in the order they were created.
    for (QRadioButton* r : m_status + m_sexos)
        ordem << r;
    ordem << m_btnGerar << m_btnSair;
    // Links each widget to the next one. The 8 fields, 6 radios and 2 buttons give 16 widgets and
    // 15 setTabOrder calls.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));

    ui::protege(this, [this] {
        m_modalidade->carrega(m_store.modalidades());
        m_pontuacao->carrega(m_store.pontuacoes());
        m_categoria->carrega(m_store.categorias());
        m_peso->carrega(m_store.pesos());
        m_graduacao->carrega(m_store.graduacoes());
        m_posicao->carrega(m_store.posicoes());
    });
    // Runs after loading, so every lookup starts with no entry and the optional filters stay off
    // until one is chosen.
    for (const auto& [rotulo, lookup] : campos)
        lookup->limpa();

    connect(m_btnGerar, &QPushButton::clicked, this, &TFrmRankingRelatorio::gerar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmRankingRelatorio::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_dataInicial->setFocus();
}

SexoRanking TFrmRankingRelatorio::sexo() const
{
    if (m_sexos.at(1)->isChecked())
        return SexoRanking::Feminino;
    if (m_sexos.at(2)->isChecked())
        return SexoRanking::Masculino;
    return SexoRanking::Todos;
}

StatusRanking TFrmRankingRelatorio::status() const
{
    if (m_status.at(1)->isChecked())
        return StatusRanking::Ativo;
    if (m_status.at(2)->isChecked())
        return StatusRanking::Inativo;
    return StatusRanking::Todos;
}

bool TFrmRankingRelatorio::enterEm(QWidget* controle)
{
    // Enter stays on a date field while dataDoCampo returns no date, and moves on once it returns
    // one.
    if (controle == m_dataInicial)
        return !ui::dataDoCampo(m_dataInicial, P("Preencha a data inicial"));
    if (controle == m_dataFinal)
        return !ui::dataDoCampo(m_dataFinal, P("Preencha a data final"));
    // Only the modality is required on Enter. The lookups between it and the position fall through
    // to false.
    if (dentro(controle, m_modalidade) && m_modalidade->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha a modalidade"));
        m_modalidade->setFocus();
        return true;
    }
    if (dentro(controle, m_posicao)) {
        // The status and sex choices are skipped: their defaults are the usual run.
        m_btnGerar->setFocus();
        return true;
    }
    return false;
}

void TFrmRankingRelatorio::gerar()
{
    // A date that is no calendar day stops here too: it would be printed as the period of a
    // ranking that no such period produced.
    const std::optional<QDate> inicial = ui::dataDoCampo(m_dataInicial, P("Preencha a data inicial"));
    if (!inicial)
        return;
    const std::optional<QDate> final = ui::dataDoCampo(m_dataFinal, P("Preencha a data final"));
    if (!final)
        return;
    if (m_modalidade->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha a modalidade"));
        m_modalidade->setFocus();
        return;
    }
    FiltroRanking filtro;
    filtro.dataInicial = *inicial;
    filtro.dataFinal = *final;
    filtro.idModalidade = m_modalidade->chave();
    filtro.idPontuacao = m_pontuacao->chave();
    filtro.idCategoria = m_categoria->chave();
    filtro.idPeso = m_peso->chave();
    filtro.idGraduacao = m_graduacao->chave();
    filtro.idPosicao = m_posicao->chave();
    filtro.sexo = sexo();
    filtro.status = status();
    // The header gets the entries' names through nomeEscolhido, which gives an empty string for an
    // empty lookup. It also gets the dates as typed, with the same sex and status as the filter.
    const EscolhaRanking escolha{nomeEscolhido(m_modalidade),
                                 nomeEscolhido(m_pontuacao),
                                 nomeEscolhido(m_categoria),
                                 nomeEscolhido(m_graduacao),
                                 nomeEscolhido(m_peso),
                                 nomeEscolhido(m_posicao),
                                 m_dataInicial->text(),
                                 m_dataFinal->text(),
                                 filtro.sexo,
                                 filtro.status};
    ui::protege(this, [&] {
        reports::Dataset linhas = reports::Dataset::fromConsulta(m_contexto.conexao, m_store.ranking(filtro));
        // This return leaves only the protected block, so nothing is printed and the form stays as
        // filled.
        if (linhas.rowCount() == 0) {
            ui::Mensagem::aviso(this, P("Não há dados para o agrupamento escolhido"));
            return;
        }
        // The rows are moved into the report, and RankingStore::variaveis turns the choices into
        // the header values.
        reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, P("ranking"),
                                         std::move(linhas), RankingStore::variaveis(escolha));
    });
}

} // namespace tervano::events

/*
 * Builds the ranking report's criteria screen. It has the base's period, status, sex and F12 note,
 * plus six lookups; the modality lookup is given a message for when it is left empty. Each lookup
 * is loaded from RankingStore and then cleared, so nothing starts out chosen. impressao turns the
 * choices into a FiltroRanking of ids for the query and an EscolhaRanking of names and date texts
 * for the page header.
 */
#include "events/ui/tfrmrankingrelatorio.h"

#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"

#include <QPushButton>

namespace tervano::events {

namespace {

// What the page header prints for the entry chosen; empty when none is.
QString nomeEscolhido(const ui::LookupCombo* lookup)
{
    // An empty lookup gives an empty name, so the header shows nothing for a criterion that was
    // not used.
    return lookup->vazio() ? QString() : lookup->dados().value(u"nome"_s).toString();
}

} // namespace

TFrmRankingRelatorio::TFrmRankingRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioCriterios(contexto, u"TFrmRankingRelatorio"_s, u"Relatório de Ranking"_s, parent),
      m_store(contexto.conexao, contexto.sessao)
{
    declaraPeriodo();
    m_modalidade = declaraLookup("DblCbModalidade", u"Modalidade"_s, u"Preencha a modalidade"_s);
    m_pontuacao = declaraLookup("DblCbNomePontuacao", u"Nome da Pontuação"_s);
    m_categoria = declaraLookup("DblCbCategoria", u"Categoria"_s);
    m_peso = declaraLookup("DblCbPeso", u"Tabela de Peso"_s);
    m_graduacao = declaraLookup("DblCbGraduacao", u"Graduação"_s);
    m_posicao = declaraLookup("DblCbPosicao", u"Posição"_s);
    declaraStatus();
    declaraSexo();
    declaraObservacaoF12();

    // All six loads run in one protege call. If one throws, the later lookups stay unloaded, and
    // all of them are cleared below anyway.
    ui::protege(this, [this] {
        m_modalidade->carrega(m_store.modalidades());
        m_pontuacao->carrega(m_store.pontuacoes());
        m_categoria->carrega(m_store.categorias());
        m_peso->carrega(m_store.pesos());
        m_graduacao->carrega(m_store.graduacoes());
        m_posicao->carrega(m_store.posicoes());
    });
    for (ui::LookupCombo* lookup : {m_modalidade, m_pontuacao, m_categoria, m_peso, m_graduacao, m_posicao})
        lookup->limpa();
}

bool TFrmRankingRelatorio::enterEmCriterio(QWidget* controle)
{
    // Enter on the position lookup jumps straight to the generate button and returns true. Any
    // other control returns false and is left to the base.
    if (dentro(controle, m_posicao)) {
        // The status and sex choices are skipped: their defaults are the usual run.
        botaoGerar()->setFocus();
        return true;
    }
    return false;
}

reports::TFrmRelatorioCriterios::Impressao TFrmRankingRelatorio::impressao()
{
    FiltroRanking filtro;
    filtro.dataInicial = inicial();
    filtro.dataFinal = final();
    filtro.idModalidade = m_modalidade->chave();
    filtro.idPontuacao = m_pontuacao->chave();
    filtro.idCategoria = m_categoria->chave();
    filtro.idPeso = m_peso->chave();
    filtro.idGraduacao = m_graduacao->chave();
    filtro.idPosicao = m_posicao->chave();
    filtro.sexo = sexo();
    filtro.status = status();
    // The header gets the names of the chosen entries and the date texts as typed; the filter
    // above carries the keys.
    const EscolhaRanking escolha{nomeEscolhido(m_modalidade),
                                 nomeEscolhido(m_pontuacao),
                                 nomeEscolhido(m_categoria),
                                 nomeEscolhido(m_graduacao),
                                 nomeEscolhido(m_peso),
                                 nomeEscolhido(m_posicao),
                                 dataInicial()->text(),
                                 dataFinal()->text(),
                                 filtro.sexo,
                                 filtro.status};
    return {reports::Relatorio::Ranking, m_store.ranking(filtro), RankingStore::variaveis(escolha)};
}

} // namespace tervano::events

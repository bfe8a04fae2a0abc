/*
 * Keeps the fixed catalogue of reports: for each Relatorio value, the template's name, a note on
 * where its rows come from, the variable names the template receives, and a last list of further
 * names that only a few reports fill. The table is built once on first use; entrada and doModelo
 * scan it by report or by template name and throw ReportError when nothing matches, and carrega
 * loads the template named for a report.
 */
#include "reports/ui/catalogorelatorios.h"

#include "reports/engine/report.h"
#include "reports/engine/reporterror.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {

// The two period variables, placed first in every entry built from kPeriodo or comPeriodo.
const QStringList kPeriodo{u"data_inicial"_s, u"data_final"_s};

// Puts the period ahead of a report's own names: comPeriodo({"status"}) gives data_inicial,
// data_final, status.
QStringList comPeriodo(QStringList outras)
{
    return kPeriodo + outras;
}

// Numbered day variables starting at one: diasDaChamada(3) gives data1, data2, data3.
QStringList diasDaChamada(int quantos)
{
    QStringList dias;
    for (int n = 1; n <= quantos; ++n)
        dias << u"data%1"_s.arg(n);
    return dias;
}

std::vector<EntradaCatalogo> monta()
{
    // Registers' lists print the rows their list shows, read by RegistroStore from the
    // register's definition.
    const QString registro = u"RegistroStore: as linhas da listagem do cadastro"_s;
    // escolhasAluno is the whole variable list of AlunoAgrupado; escolhasRanking follows the
    // period in Ranking's list.
    const QStringList escolhasAluno{u"modalidade"_s, u"categoria"_s, u"graduacao"_s, u"combo"_s,  u"turma"_s,
                                    u"ativo"_s,      u"sexo"_s,      u"tabela"_s,    u"posicao"_s};
    const QStringList escolhasRanking{u"modalidade"_s, u"nome_pontuacao"_s, u"categoria"_s, u"graduacao"_s,
                                      u"posicao"_s,    u"tabela"_s,         u"sexo"_s,      u"ativo"_s};
    // One receipt list serves both Recibo58 and Recibo80, which differ only in their template
    // name.
    const QStringList recibo{u"nome_aluno"_s, u"data_vencimento"_s, u"valor"_s,    u"data_pagamento"_s,
                             u"juros"_s,      u"multa"_s,           u"desconto"_s, u"total"_s};
    // The event report's variables; its entry also names Valores in the last list.
    const QStringList evento{
        u"nome_evento"_s,   u"data_evento"_s,    u"local_evento"_s,   u"endereco_evento"_s,
        u"cidade_evento"_s, u"bairro_evento"_s,  u"celular_evento"_s, u"telefone_evento"_s,
        u"total_alunos"_s,  u"total_creditos"_s, u"total_debitos"_s,  u"total_credito"_s,
        u"total_debito"_s,  u"saldo"_s};
    // Each report and each template name appears once, so the lookups' first match is the only
    // one. ChamadaBranco gets 19 variables: the period, data1 to data15, turma and sede;
    // ChamadaVerifica gets 9, with days up to data6. ChamadaPresentes takes data_inicial without
    // data_final. Carteirinha and Carteirinhas share a row source but have separate templates.
    return {
        {Relatorio::AlunoAgrupado, u"alunoagrupado"_s, u"AlunoRelatorioStore"_s, escolhasAluno, {}},
        {Relatorio::AlunosAusentes, u"alunosausentes"_s, u"AusentesStore::lista"_s, {u"dias"_s}, {}},
        {Relatorio::Atestados, u"atestados"_s, u"AtestadoStore: a consulta da listagem"_s, {}, {}},
        {Relatorio::Bairros, u"bairros"_s, registro, {}, {}},
        {Relatorio::CaixaDia, u"caixadia"_s, u"CaixaStore::relatorioDia"_s, {u"data_caixa"_s}, {}},
        {Relatorio::CaixaPeriodo, u"caixaperiodo"_s, u"CaixaStore: o período"_s, kPeriodo, {}},
        {Relatorio::Carne, u"carne"_s, u"CarneStore: as parcelas do carnê"_s, {}, {}},
        {Relatorio::Carteirinha,
         u"carteirinha"_s,
         u"CarteirinhaStore: os cartões dos alunos escolhidos ou da turma"_s,
         {},
         {}},
        {Relatorio::Carteirinhas,
         u"carteirinhas"_s,
         u"CarteirinhaStore: os cartões dos alunos escolhidos ou da turma"_s,
         {},
         {}},
        {Relatorio::Categorias, u"categorias"_s, registro, {}, {}},
        {Relatorio::Chamada, u"chamada"_s, u"as marcas da chamada como estão na tela"_s, {}, {}},
        {Relatorio::ChamadaBranco,
         u"chamadabranco"_s,
         u"ChamadaDataStore"_s,
         comPeriodo(diasDaChamada(15) << u"turma"_s << u"sede"_s),
         {}},
        {Relatorio::ChamadaPresentes,
         u"chamadapresentes"_s,
         u"ChamadaDataStore"_s,
         {u"data_inicial"_s, u"cabecalho"_s, u"sede"_s},
         {}},
        {Relatorio::ChamadaVerifica,
         u"chamadaverifica"_s,
         u"as linhas da verificação como estão na tela"_s,
         comPeriodo(diasDaChamada(6) << u"turma"_s),
         {}},
        {Relatorio::Cidades, u"cidades"_s, registro, {}, {}},
        {Relatorio::Combos, u"combos"_s, u"ComboStore::relatorio"_s, {}, {}},
        {Relatorio::ContasPagar, u"contaspagar"_s, u"ContasPagarStore: a consulta da listagem"_s, {}, {}},
        {Relatorio::ContasPagarPeriodo,
         u"contaspagarperiodo"_s,
         u"RelatoriosFinanceirosStore"_s,
         comPeriodo({u"status"_s}),
         {}},
        {Relatorio::ContasReceber, u"contasreceber"_s, u"RelatoriosFinanceirosStore"_s, kPeriodo, {}},
        {Relatorio::ContasRecebidas,
         u"contasrecebidas"_s,
         u"RelatoriosFinanceirosStore"_s,
         comPeriodo({u"agrupar"_s}),
         {}},
        {Relatorio::Elegibilidade,
         u"elegibilidade"_s,
         u"ElegibilidadeStore: as linhas da lista como estão na tela"_s,
         {u"modalidade"_s, u"data_graduacao"_s, u"dias_ritmo"_s},
         {}},
        {Relatorio::Entidades, u"entidades"_s, registro, {}, {}},
        {Relatorio::Escalacao, u"escalacao"_s, u"EscalacaoStore::relatorio"_s, {}, {}},
        {Relatorio::EscalacaoRelatorio,
         u"escalacaorelatorio"_s,
         u"EscalacaoStore"_s,
         {u"titulo"_s, u"categoria"_s, u"data"_s},
         {}},
        {Relatorio::Estados, u"estados"_s, u"RelatorioEstados::linhas"_s, {}, {}},
        {Relatorio::Evento, u"evento"_s, u"EventoStore::relatorioParticipantes"_s, evento, {u"Valores"_s}},
        {Relatorio::Federacoes, u"federacoes"_s, registro, {}, {}},
        {Relatorio::FichaAluno,
         u"fichaaluno"_s,
         u"FichaAlunoStore"_s,
         {},
         {u"Aluno"_s, u"Modalidades"_s, u"Pontuacoes"_s, u"Historico"_s}},
        {Relatorio::Graduacoes, u"graduacoes"_s, registro, {}, {}},
        {Relatorio::Inadimplencia,
         u"inadimplencia"_s,
         u"InadimplenciaStore::linhas: as linhas da lista como estão na tela"_s,
         {u"data_referencia"_s},
         {}},
        {Relatorio::Modalidades, u"modalidades"_s, registro, {}, {}},
        {Relatorio::PagarReceber, u"pagarreceber"_s, u"RelatoriosFinanceirosStore"_s, kPeriodo, {}},
        {Relatorio::Pesos, u"pesos"_s, registro, {}, {}},
        {Relatorio::Pontuacoes, u"pontuacoes"_s, registro, {}, {}},
        {Relatorio::Posicoes, u"posicoes"_s, registro, {}, {}},
        {Relatorio::Promocoes, u"promocoes"_s, u"PromocaoStore::consultaPromovidos"_s, {}, {}},
        {Relatorio::Professores, u"professores"_s, u"ProfessorStore::relatorio"_s, {}, {}},
        {Relatorio::Ranking, u"ranking"_s, u"RankingStore::ranking"_s, comPeriodo(escolhasRanking), {}},
        {Relatorio::Recibo58, u"recibo58"_s, u"o pagamento recebido (DadosRecibo)"_s, recibo, {}},
        {Relatorio::Recibo80, u"recibo80"_s, u"o pagamento recebido (DadosRecibo)"_s, recibo, {}},
        {Relatorio::Sedes, u"sedes"_s, u"SedeStore::relatorio"_s, {}, {}},
        {Relatorio::Turmas, u"turmas"_s, u"as linhas da listagem de turmas como estão na tela"_s, {}, {}},
        {Relatorio::Usuarios,
         u"usuarios"_s,
         u"as linhas da listagem de usuários como estão na tela"_s,
         {},
         {}},
    };
}

} // namespace

const std::vector<EntradaCatalogo>& CatalogoRelatorios::entradas()
{
    // A function-local static, initialised once on first call even with concurrent callers; the
    // returned reference stays valid for the rest of the program.
    static const std::vector<EntradaCatalogo> catalogo = monta();
    return catalogo;
}

const EntradaCatalogo& CatalogoRelatorios::entrada(Relatorio relatorio)
{
    // Linear scan over the table; an unknown report throws instead of returning a default entry.
    for (const EntradaCatalogo& e : entradas())
        if (e.relatorio == relatorio)
            return e;
    // The message carries the enum's integer value, the only form of it available here.
    throw ReportError(u"Relatório %1 fora do catálogo"_s.arg(static_cast<int>(relatorio)));
}

const EntradaCatalogo& CatalogoRelatorios::doModelo(const QString& modelo)
{
    // Matches the template name exactly, case included.
    for (const EntradaCatalogo& e : entradas())
        if (e.modelo == modelo)
            return e;
    throw ReportError(u"Modelo de relatório fora do catálogo: %1"_s.arg(modelo));
}

std::unique_ptr<Report> CatalogoRelatorios::carrega(Relatorio relatorio)
{
    // Goes through entrada, so a report missing from the catalogue throws ReportError before any
    // file is read.
    return Report::load(entrada(relatorio).modelo);
}

} // namespace tervano::reports

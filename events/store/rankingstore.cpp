#include "events/store/rankingstore.h"

#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::events {

namespace {

// Key, text shown and the name printed, in that order.
OpcoesLookup comNome(db::Database& db, const QString& sql)
{
    db::Query q = db::Query::run(db, sql);
    OpcoesLookup lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toString(), {{P("nome"), q.value(2).toString()}}});
    return lista;
}

} // namespace

RankingStore::RankingStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

OpcoesLookup RankingStore::modalidades() const
{
    return comNome(m_db, P("SELECT id_modalidade, nome_modalidade, nome_modalidade FROM modalidade "
                           "ORDER BY nome_modalidade, id_modalidade"));
}

OpcoesLookup RankingStore::pontuacoes() const
{
    return comNome(m_db, P("SELECT id_pontuacao, nome_pontuacao, nome_pontuacao FROM pontuacao "
                           "ORDER BY nome_pontuacao, id_pontuacao"));
}

OpcoesLookup RankingStore::categorias() const
{
    return comNome(m_db,
                   P("SELECT cat.id_categoria, CONCAT(cat.nome_categoria, ' - ', moda.nome_modalidade), "
                     "cat.nome_categoria FROM categoria cat "
                     "JOIN modalidade moda ON moda.id_modalidade = cat.id_modalidade "
                     "ORDER BY cat.nome_categoria, cat.id_categoria"));
}

OpcoesLookup RankingStore::pesos() const
{
    return comNome(m_db,
                   P("SELECT pes.id_peso, CONCAT(pes.descricao, CASE pes.sexo WHEN 'F' THEN ' - FEMININO - ' "
                     "WHEN 'M' THEN ' - MASCULINO - ' ELSE ' - ' END, cat.nome_categoria), pes.descricao "
                     "FROM peso pes "
                     "JOIN modalidade moda ON moda.id_modalidade = pes.id_modalidade "
                     "JOIN categoria cat ON cat.id_categoria = pes.id_categoria "
                     "ORDER BY pes.sexo, pes.descricao, pes.id_peso"));
}

OpcoesLookup RankingStore::graduacoes() const
{
    return comNome(m_db, P("SELECT id_graduacao, nome_graduacao, nome_graduacao FROM graduacao "
                           "ORDER BY nome_graduacao, id_graduacao"));
}

OpcoesLookup RankingStore::posicoes() const
{
    return comNome(
        m_db,
        P("SELECT id_posicao, nome_posicao, nome_posicao FROM posicao ORDER BY nome_posicao, id_posicao"));
}

db::Consulta RankingStore::ranking(const FiltroRanking& f) const
{
    if (!f.dataInicial.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha a data inicial"));
    if (!f.dataFinal.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha a data final"));
    if (f.idModalidade.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha a modalidade"));
    // The awards are added up per student before meeting the students, so each counts once
    // however many enrolments match, and the grouping works on a key rather than on names.
    // The standing filters must be met by an enrolment in this modality. STRAIGHT_JOIN keeps
    // the totals read once, by the period, instead of once per student.
    QString pontos = P("SELECT alp.id_aluno, SUM(pon.valor) AS total FROM aluno_pontuacao alp "
                       "JOIN pontuacao pon ON pon.id_pontuacao = alp.id_pontuacao "
                       "WHERE alp.id_modalidade = :id_modalidade "
                       "AND alp.data_pontuacao >= :data_inicial AND alp.data_pontuacao <= :data_final");
    QString matricula = P("SELECT 1 FROM aluno_modalidade alm WHERE alm.id_aluno = al.id_aluno "
                          "AND alm.id_modalidade = :id_modalidade");
    db::Consulta c{QString(),
                   P("total DESC, al.nome_aluno"),
                   P("al.id_aluno"),
                   {{P("id_sede"), m_sessao.AUXIdSedeAtiva},
                    {P("id_modalidade"), f.idModalidade},
                    {P("data_inicial"), f.dataInicial},
                    {P("data_final"), f.dataFinal}}};
    if (!f.idPontuacao.isEmpty()) {
        pontos += P(" AND alp.id_pontuacao = :id_pontuacao");
        c.parametros.insert(P("id_pontuacao"), f.idPontuacao);
    }
    const std::pair<const char*, const QString*> padroes[] = {
        {"id_categoria", &f.idCategoria},
        {"id_peso", &f.idPeso},
        {"id_graduacao", &f.idGraduacao},
        {"id_posicao", &f.idPosicao},
    };
    for (const auto& [coluna, chave] : padroes) {
        if (chave->isEmpty())
            continue;
        // Column and placeholder share the name, out of the fixed list above.
        matricula += P(" AND alm.%1 = :%1").arg(QString::fromLatin1(coluna));
        c.parametros.insert(QString::fromLatin1(coluna), *chave);
    }
    QString sql =
        P("SELECT STRAIGHT_JOIN al.id_aluno, al.nome_aluno, COALESCE(pts.total, 0) AS total FROM (") +
        pontos +
        P(" GROUP BY alp.id_aluno) pts JOIN aluno al ON al.id_aluno = pts.id_aluno WHERE al.id_sede = "
          ":id_sede");
    if (f.sexo != SexoRanking::Todos) {
        sql += P(" AND al.sexo = :sexo");
        c.parametros.insert(P("sexo"), f.sexo == SexoRanking::Feminino ? P("F") : P("M"));
    }
    if (f.status != StatusRanking::Todos) {
        sql += P(" AND al.ativo = :ativo");
        c.parametros.insert(P("ativo"), f.status == StatusRanking::Ativo ? P("SIM") : P("NAO"));
    }
    c.sql = sql + P(" AND EXISTS (") + matricula + P(")");
    return c;
}

QString RankingStore::texto(SexoRanking sexo)
{
    switch (sexo) {
    case SexoRanking::Feminino:
        return P("FEMININO");
    case SexoRanking::Masculino:
        return P("MASCULINO");
    case SexoRanking::Todos:
        break;
    }
    return P("TODOS");
}

QString RankingStore::texto(StatusRanking status)
{
    switch (status) {
    case StatusRanking::Ativo:
        return P("ATIVO");
    case StatusRanking::Inativo:
        return P("INATIVO");
    case StatusRanking::Todos:
        break;
    }
    return P("TODOS");
}

QVariantMap RankingStore::variaveis(const EscolhaRanking& e)
{
    const auto ou = [](const QString& nome, const char* todos) { return nome.isEmpty() ? P(todos) : nome; };
    return {
        {P("modalidade"), e.modalidade},
        {P("nome_pontuacao"), ou(e.pontuacao, "TODAS AS PONTUAÇÕES")},
        {P("categoria"), ou(e.categoria, "TODAS AS CATEGORIAS")},
        {P("graduacao"), ou(e.graduacao, "TODAS AS GRADUAÇÕES")},
        {P("tabela"), ou(e.tabela, "TODOS OS PESOS")},
        {P("posicao"), ou(e.posicao, "TODAS AS POSIÇÕES")},
        {P("sexo"), texto(e.sexo)},
        {P("ativo"), texto(e.status)},
        {P("data_inicial"), e.dataInicial},
        {P("data_final"), e.dataFinal},
    };
}

} // namespace tervano::events

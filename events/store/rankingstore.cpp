/*
 * Serves the points ranking report: look-up lists for its choice boxes, the ranking query built
 * from a FiltroRanking, and the variables its page header prints. ranking returns a db::Consulta
 * holding SQL and named parameters rather than rows. Each optional filter appends its condition
 * and inserts its parameter together, so the text and the bindings stay in step. Students are
 * limited to the session's active location, and the header variables turn each empty choice into
 * its all-values text.
 */
#include "events/store/rankingstore.h"

#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::events {

namespace {

// Key, text shown and the name printed, in that order.
OpcoesLookup comNome(db::Database& db, const QString& sql)
{
    // Columns are read by position, so each caller's SELECT must list key, shown text and printed
    // name in that order.
    db::Query q = db::Query::run(db, sql);
    OpcoesLookup lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toString(), {{u"nome"_s, q.value(2).toString()}}});
    return lista;
}

} // namespace

RankingStore::RankingStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

OpcoesLookup RankingStore::modalidades() const
{
    return comNome(m_db, u"SELECT id_modalidade, nome_modalidade, nome_modalidade FROM modalidade "
                         "ORDER BY nome_modalidade, id_modalidade"_s);
}

OpcoesLookup RankingStore::pontuacoes() const
{
    return comNome(m_db, u"SELECT id_pontuacao, nome_pontuacao, nome_pontuacao FROM pontuacao "
                         "ORDER BY nome_pontuacao, id_pontuacao"_s);
}

OpcoesLookup RankingStore::categorias() const
{
    // The shown text adds the modality ("<category> - <modality>"), while the printed name is the
    // category alone. The inner join drops a category whose modality row is missing.
    return comNome(m_db, u"SELECT cat.id_categoria, CONCAT(cat.nome_categoria, ' - ', moda.nome_modalidade), "
                         "cat.nome_categoria FROM categoria cat "
                         "JOIN modalidade moda ON moda.id_modalidade = cat.id_modalidade "
                         "ORDER BY cat.nome_categoria, cat.id_categoria"_s);
}

OpcoesLookup RankingStore::pesos() const
{
    // Shown as "<description> - FEMININO - <category>", with "- MASCULINO -" for M and a bare " -
    // " for any other sex, and sorted by sex first. Both inner joins drop a weight whose modality
    // or category row is missing.
    return comNome(m_db,
                   u"SELECT pes.id_peso, CONCAT(pes.descricao, CASE pes.sexo WHEN 'F' THEN ' - FEMININO - ' "
                   "WHEN 'M' THEN ' - MASCULINO - ' ELSE ' - ' END, cat.nome_categoria), pes.descricao "
                   "FROM peso pes "
                   "JOIN modalidade moda ON moda.id_modalidade = pes.id_modalidade "
                   "JOIN categoria cat ON cat.id_categoria = pes.id_categoria "
                   "ORDER BY pes.sexo, pes.descricao, pes.id_peso"_s);
}

OpcoesLookup RankingStore::graduacoes() const
{
    return comNome(m_db, u"SELECT id_graduacao, nome_graduacao, nome_graduacao FROM graduacao "
                         "ORDER BY nome_graduacao, id_graduacao"_s);
}

OpcoesLookup RankingStore::posicoes() const
{
    return comNome(
        m_db,
        u"SELECT id_posicao, nome_posicao, nome_posicao FROM posicao ORDER BY nome_posicao, id_posicao"_s);
}

db::Consulta RankingStore::ranking(const FiltroRanking& f) const
{
    // Checked in this order, so with every field empty the refusal is about the initial date.
    if (!f.dataInicial.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a data inicial"_s);
    if (!f.dataFinal.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a data final"_s);
    if (f.idModalidade.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a modalidade"_s);
    // The awards are added up per student before meeting the students, so each counts once
    // however many enrolments match, and the grouping works on a key rather than on names.
    // The standing filters must be met by an enrolment in this modality. STRAIGHT_JOIN keeps
    // the totals read once, by the period, instead of once per student.
    QString pontos = u"SELECT alp.id_aluno, SUM(pon.valor) AS total FROM aluno_pontuacao alp "
                     "JOIN pontuacao pon ON pon.id_pontuacao = alp.id_pontuacao "
                     "WHERE alp.id_modalidade = :id_modalidade "
                     "AND alp.data_pontuacao >= :data_inicial AND alp.data_pontuacao <= :data_final"_s;
    QString matricula = u"SELECT 1 FROM aluno_modalidade alm WHERE alm.id_aluno = al.id_aluno "
                        "AND alm.id_modalidade = :id_modalidade"_s;
    // The SQL text is left empty here and set at the end, once the optional conditions have been
    // appended.
    db::Consulta c{QString(),
                   u"total DESC, al.nome_aluno"_s,
                   u"al.id_aluno"_s,
                   {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva},
                    {u"id_modalidade"_s, f.idModalidade},
                    {u"data_inicial"_s, f.dataInicial},
                    {u"data_final"_s, f.dataFinal}}};
    // The award-type filter goes inside the totals subquery, so only awards of that type are
    // summed.
    if (!f.idPontuacao.isEmpty()) {
        pontos += u" AND alp.id_pontuacao = :id_pontuacao"_s;
        c.parametros.insert(u"id_pontuacao"_s, f.idPontuacao);
    }
    const std::pair<const char*, const QString*> padroes[] = {
        {"id_categoria", &f.idCategoria},
        {"id_peso", &f.idPeso},
        {"id_graduacao", &f.idGraduacao},
        {"id_posicao", &f.idPosicao},
    };
    // All standing filters land in the same EXISTS subquery, so one enrolment must match every
    // chosen key. With a category and a weight chosen, a student who has the category in one
    // enrolment and the weight in another is left out.
    for (const auto& [coluna, chave] : padroes) {
        if (chave->isEmpty())
            continue;
        // Column and placeholder share the name, out of the fixed list above.
        matricula += u" AND alm.%1 = :%1"_s.arg(QString::fromLatin1(coluna));
        c.parametros.insert(QString::fromLatin1(coluna), *chave);
    }
    // The students are joined from the totals, so only those with at least one award in the period
    // and modality appear. A student with none gets no row rather than a zero.
    QString sql =
        u"SELECT STRAIGHT_JOIN al.id_aluno, al.nome_aluno, COALESCE(pts.total, 0) AS total FROM ("_s +
        pontos +
        u" GROUP BY alp.id_aluno) pts JOIN aluno al ON al.id_aluno = pts.id_aluno WHERE al.id_sede = "
        ":id_sede"_s;
    if (f.sexo != SexoRanking::Todos) {
        sql += u" AND al.sexo = :sexo"_s;
        c.parametros.insert(u"sexo"_s, f.sexo == SexoRanking::Feminino ? u"F"_s : u"M"_s);
    }
    if (f.status != StatusRanking::Todos) {
        sql += u" AND al.ativo = :ativo"_s;
        c.parametros.insert(u"ativo"_s, f.status == StatusRanking::Ativo ? u"SIM"_s : u"NAO"_s);
    }
    c.sql = sql + u" AND EXISTS ("_s + matricula + u")"_s;
    return c;
}

QString RankingStore::texto(SexoRanking sexo)
{
    switch (sexo) {
    case SexoRanking::Feminino:
        return u"FEMININO"_s;
    case SexoRanking::Masculino:
        return u"MASCULINO"_s;
    case SexoRanking::Todos:
        break;
    }
    return u"TODOS"_s;
}

QString RankingStore::texto(StatusRanking status)
{
    switch (status) {
    case StatusRanking::Ativo:
        return u"ATIVO"_s;
    case StatusRanking::Inativo:
        return u"INATIVO"_s;
    case StatusRanking::Todos:
        break;
    }
    return u"TODOS"_s;
}

QVariantMap RankingStore::variaveis(const EscolhaRanking& e)
{
    // An empty name means the filter was left out, so the header prints the all-values text
    // instead. The modality and the dates pass through as given.
    const auto ou = [](const QString& nome, const char* todos) { return nome.isEmpty() ? P(todos) : nome; };
    return {
        {u"modalidade"_s, e.modalidade},
        {u"nome_pontuacao"_s, ou(e.pontuacao, "TODAS AS PONTUAÇÕES")},
        {u"categoria"_s, ou(e.categoria, "TODAS AS CATEGORIAS")},
        {u"graduacao"_s, ou(e.graduacao, "TODAS AS GRADUAÇÕES")},
        {u"tabela"_s, ou(e.tabela, "TODOS OS PESOS")},
        {u"posicao"_s, ou(e.posicao, "TODAS AS POSIÇÕES")},
        {u"sexo"_s, texto(e.sexo)},
        {u"ativo"_s, texto(e.status)},
        {u"data_inicial"_s, e.dataInicial},
        {u"data_final"_s, e.dataFinal},
    };
}

} // namespace tervano::events

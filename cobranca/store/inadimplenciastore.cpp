/*
 * Builds the overdue report. One statement sums each student's open installments past due into
 * four age buckets, gives him his family key, and groups the students by family. `totais` then
 * adds the rows up for the footer. `faixa` and `tituloFaixa` turn a day count into a bucket index
 * and its title, using the same 30/60/90 limits as the SQL.
 */
#include "cobranca/store/inadimplenciastore.h"

#include "cobranca/store/familia.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::cobranca {

using db::Query;

InadimplenciaStore::InadimplenciaStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao)
{
}

// For example, 30 days gives 0, 31 gives 1 and 91 gives 3. Zero or fewer (due today or later)
// gives -1, which `tituloFaixa` turns into an empty text.
int InadimplenciaStore::faixa(int diasAtraso)
{
    if (diasAtraso <= 0)
        return -1;
    if (diasAtraso <= 30)
        return 0;
    if (diasAtraso <= 60)
        return 1;
    if (diasAtraso <= 90)
        return 2;
    return 3;
}

QString InadimplenciaStore::tituloFaixa(int f)
{
    static const QString kTitulos[kFaixas] = {u"1 a 30 dias"_s, u"31 a 60 dias"_s, u"61 a 90 dias"_s,
                                              u"Mais de 90 dias"_s};
    return f >= 0 && f < kFaixas ? kTitulos[f] : QString();
}

QList<LinhaInadimplencia> InadimplenciaStore::linhas(const QDate& dia) const
{
    // Each student's overdue installments summed per bucket from the index alone, then his
    // family named from his record: the students are read once, not once per installment.
    Query q = Query::run(
        m_db,
        u"SELECT f.familia, MIN(f.responsavel), COALESCE(MIN(NULLIF(f.telefone, '')), ''), "
        "GROUP_CONCAT(f.nome_aluno ORDER BY f.nome_aluno, f.id_aluno SEPARATOR ', '), "
        "SUBSTRING_INDEX(GROUP_CONCAT(f.id_aluno ORDER BY f.nome_aluno, f.id_aluno), ',', 1), "
        "SUM(f.n), SUM(f.f1), SUM(f.f2), SUM(f.f3), SUM(f.f4), SUM(f.total) "
        "FROM (SELECT %1 AS familia, %2 AS responsavel, %3 AS telefone, al.nome_aluno, al.id_aluno, "
        "cr.n, cr.f1, cr.f2, cr.f3, cr.f4, cr.total "
        "FROM (SELECT id_aluno, COUNT(*) AS n, "
        "SUM(IF(DATEDIFF(:dia, data_vencimento) <= 30, valor, 0)) AS f1, "
        "SUM(IF(DATEDIFF(:dia, data_vencimento) BETWEEN 31 AND 60, valor, 0)) AS f2, "
        "SUM(IF(DATEDIFF(:dia, data_vencimento) BETWEEN 61 AND 90, valor, 0)) AS f3, "
        "SUM(IF(DATEDIFF(:dia, data_vencimento) > 90, valor, 0)) AS f4, SUM(valor) AS total "
        "FROM contas_receber WHERE id_sede = :id_sede AND status = 'A' AND data_vencimento < :dia "
        "GROUP BY id_aluno) cr JOIN aluno al ON al.id_aluno = cr.id_aluno) f "
        "GROUP BY f.familia ORDER BY SUM(f.total) DESC, MIN(f.responsavel), f.familia"_s.arg(
            sqlFamilia(), sqlResponsavel(), sqlTelefone()),
        {{u":dia"_s, dia}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // Only installments due before the day are read, so DATEDIFF is at least 1 and the first
    // bucket's "<= 30" covers 1 to 30 days. MIN picks one responsible name and one non-empty phone
    // when the siblings' records differ.
    QList<LinhaInadimplencia> lista;
    while (q.next()) {
        LinhaInadimplencia l;
        l.familia = q.value(0).toString();
        l.responsavel = q.value(1).toString();
        l.telefone = q.value(2).toString();
        l.alunos = q.value(3).toString();
        // Column 4 is the first id in the list sorted by name and then id, so it is the student of
        // the first name in `alunos`.
        l.idAluno = q.value(4).toLongLong();
        l.parcelas = q.value(5).toInt();
        // Columns 6 to 9 are f1 to f4, so bucket f sits at column 6 + f, and column 10 is the
        // total.
        for (int f = 0; f < kFaixas; ++f)
            l.faixas[f] = Money::fromVariant(q.value(6 + f));
        l.total = Money::fromVariant(q.value(10));
        lista.append(l);
    }
    return lista;
}

// Each row is one family, so `responsaveis` counts rows. An empty list gives all zeros.
TotaisInadimplencia InadimplenciaStore::totais(const QList<LinhaInadimplencia>& linhas)
{
    TotaisInadimplencia t;
    for (const LinhaInadimplencia& l : linhas) {
        for (int f = 0; f < kFaixas; ++f)
            t.faixas[f] += l.faixas[f];
        t.total += l.total;
        t.parcelas += l.parcelas;
        ++t.responsaveis;
    }
    return t;
}

} // namespace tervano::cobranca

#include "graduations/store/elegibilidadestore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "db/query.h"

namespace tervano::graduations {

using db::Query;

namespace {

// Three layers, one statement. The inner one gathers each enrolment of the modality at a
// graduation on the path with its step, and counts its presences in the modality's classes of
// the location: since its last graduation (the enrolment date when it never had one; a class
// on the day of the promotion still counts for the old graduation, the one on the enrolment
// day for the first) and within the pace window ending on the day, or today for a grading day
// ahead; the enrolments are read from their modality's index alone. The middle
// one dates each requirement — months at the graduation, the age, the classes at the
// student's pace — and keeps the latest; no date when the pace is nil, or the age or the
// start cannot be known. The outer one words it for the desk. Students at the last graduation
// of a path are listed too, so the desk sees them and can undo the promotion that brought them
// there. Months are whole calendar months as the requirement counts them (31/12 plus one
// month is 31/01, plus two is 28/02), so the months shown and "APTO" never disagree.
const char* const kElegibilidade =
    "SELECT x.id_aluno_modalidade, x.id_aluno, x.nome_aluno, x.nome_turma, x.id_graduacao, x.nome_graduacao, "
    "x.id_graduacao_proxima, x.nome_proxima, x.desde, x.meses, x.aulas, x.meses_minimos, x.aulas_minimas, "
    "x.idade_minima, x.data_apto, "
    "CASE WHEN x.id_graduacao_proxima IS NULL THEN 'ÚLTIMA GRADUAÇÃO' "
    "WHEN x.data_apto <= x.hoje THEN 'APTO' "
    "WHEN x.data_apto IS NOT NULL THEN CONCAT('APTO EM ', DATE_FORMAT(x.data_apto, '%d/%m/%Y')) "
    "WHEN x.desde IS NULL THEN 'SEM DATA DA GRADUAÇÃO' "
    "WHEN x.idade_minima IS NOT NULL AND x.data_nascimento IS NULL THEN 'SEM DATA DE NASCIMENTO' "
    "WHEN x.aulas_minimas - x.aulas = 1 THEN 'FALTA 1 AULA' "
    "ELSE CONCAT('FALTAM ', x.aulas_minimas - x.aulas, ' AULAS') "
    "END AS situacao, x.valor_taxa "
    "FROM (SELECT y.*, y.presencas DIV 1000000 AS aulas, "
    "  COALESCE(y.meses_corridos + (DATE_ADD(y.desde, INTERVAL y.meses_corridos + 1 MONTH) <= y.hoje), 0) "
    "    AS meses, "
    "  CASE WHEN y.id_graduacao_proxima IS NULL OR y.desde IS NULL "
    "    OR (y.idade_minima IS NOT NULL AND y.data_nascimento IS NULL) "
    "    OR (y.presencas DIV 1000000 < y.aulas_minimas AND y.presencas MOD 1000000 = 0) THEN NULL "
    "  ELSE GREATEST(y.hoje, DATE_ADD(y.desde, INTERVAL y.meses_minimos MONTH), "
    "    COALESCE(DATE_ADD(y.data_nascimento, INTERVAL y.idade_minima YEAR), y.hoje), "
    "    IF(y.presencas DIV 1000000 >= y.aulas_minimas, y.hoje, DATE_ADD(y.fim, INTERVAL "
    "      CEIL((y.aulas_minimas - y.presencas DIV 1000000) * y.dias / (y.presencas MOD 1000000)) DAY))) "
    "  END AS data_apto "
    "  FROM (SELECT am.id_aluno_modalidade, am.id_aluno, a.nome_aluno, a.data_nascimento, t.nome_turma, "
    "    am.id_graduacao, g.nome_graduacao, r.id_graduacao_proxima, gp.nome_graduacao AS nome_proxima, "
    "    COALESCE(am.data_ultima_graduacao, am.data_matricula) AS desde, "
    "    TIMESTAMPDIFF(MONTH, COALESCE(am.data_ultima_graduacao, am.data_matricula), prm.hoje) AS "
    "meses_corridos, "
    // Both counts from one read of the student's roll calls since the earlier of the two
    // dates, on (id_aluno, data_chamada, id_turma) alone: the presences since the graduation
    // in the millions, the recent ones below (a student has far fewer than a million).
    "    (SELECT COALESCE(SUM(c.data_chamada > COALESCE(am.data_ultima_graduacao, "
    "        DATE_SUB(am.data_matricula, INTERVAL 1 DAY))), 0) "
    "      * 1000000 + COALESCE(SUM(c.data_chamada > DATE_SUB(prm.fim, INTERVAL prm.dias DAY)), 0) "
    "      FROM chamada c WHERE c.id_aluno = am.id_aluno AND c.data_chamada <= prm.fim "
    "      AND c.data_chamada > LEAST(COALESCE(am.data_ultima_graduacao, "
    "        DATE_SUB(am.data_matricula, INTERVAL 1 DAY)), DATE_SUB(prm.fim, INTERVAL prm.dias DAY)) "
    "      AND c.id_turma IN (SELECT tc.id_turma FROM turma tc "
    "        WHERE tc.id_modalidade = :modalidade_chamada AND tc.id_sede = :sede_chamada)) AS presencas, "
    "    r.meses_minimos, r.aulas_minimas, r.idade_minima, r.valor_taxa, prm.hoje, prm.fim, prm.dias "
    "    FROM (SELECT CAST(:hoje AS DATE) AS hoje, LEAST(CAST(:hoje_fim AS DATE), CAST(:contado_ate AS "
    "DATE)) "
    "      AS fim, CAST(:dias AS SIGNED) AS dias) prm "
    "    JOIN aluno_modalidade am ON am.id_modalidade = :modalidade "
    // By its key: the location's index would read every class of the location per enrolment.
    "    JOIN turma t FORCE INDEX (PRIMARY) ON t.id_turma = am.id_turma AND t.id_sede = :sede "
    "    JOIN aluno a ON a.id_aluno = am.id_aluno AND a.id_sede = t.id_sede AND a.ativo = 'SIM' "
    "    JOIN graduacao_regra r ON r.id_graduacao = am.id_graduacao "
    "    JOIN graduacao g ON g.id_graduacao = am.id_graduacao "
    "    LEFT JOIN graduacao gp ON gp.id_graduacao = r.id_graduacao_proxima "
    "    WHERE 1 = 1";

} // namespace

ElegibilidadeStore::ElegibilidadeStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"promocao"_s, u"A promoção"_s)
{
}

db::Consulta ElegibilidadeStore::consulta(const FiltroElegibilidade& filtro) const
{
    if (filtro.idModalidade.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Informe a modalidade"_s);
    if (!filtro.hoje.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Data inválida"_s);
    if (filtro.diasRitmo < 1)
        throw Recusa(RecusaTipo::CampoInvalido, u"O período do ritmo de aulas deve ter ao menos um dia"_s);
    db::Consulta c;
    c.sql = P(kElegibilidade);
    // Roll calls stop today: for a grading day ahead, the classes still to come are what the
    // student's pace projects from today, not from that day.
    c.parametros = {
        {u"hoje"_s, filtro.hoje},
        {u"hoje_fim"_s, filtro.hoje},
        {u"contado_ate"_s, filtro.contadoAte.isValid() ? filtro.contadoAte : QDate::currentDate()},
        {u"dias"_s, filtro.diasRitmo},
        {u"modalidade"_s, filtro.idModalidade},
        {u"sede"_s, m_sessao.AUXIdSedeAtiva},
        {u"modalidade_chamada"_s, filtro.idModalidade},
        {u"sede_chamada"_s, m_sessao.AUXIdSedeAtiva}};
    if (!filtro.idTurma.isEmpty()) {
        c.sql += u" AND am.id_turma = :turma"_s;
        c.parametros.insert(u"turma"_s, filtro.idTurma);
    }
    if (!filtro.idGraduacao.isEmpty()) {
        c.sql += u" AND am.id_graduacao = :graduacao"_s;
        c.parametros.insert(u"graduacao"_s, filtro.idGraduacao);
    }
    // The limit keeps the inner layer a table of its own: merged into the outer ones, its
    // count would be run again wherever they name it.
    c.sql += u" LIMIT 18446744073709551615) y) x"_s;
    if (filtro.aptosAte) {
        c.sql += u" WHERE x.data_apto <= :aptos_ate"_s;
        c.parametros.insert(u"aptos_ate"_s, *filtro.aptosAte);
    }
    c.ordem = u"x.nome_aluno"_s;
    c.chave = u"x.id_aluno_modalidade"_s;
    return c;
}

QList<LinhaElegibilidade> ElegibilidadeStore::linhas(const FiltroElegibilidade& filtro) const
{
    const db::Consulta c = consulta(filtro);
    Query q(m_db, c.ordenada());
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        q.bind(u":"_s + it.key(), it.value());
    q.exec();
    QList<LinhaElegibilidade> linhas;
    while (q.next()) {
        LinhaElegibilidade l;
        l.idAlunoModalidade = q.value(0).toString();
        l.idAluno = q.value(1).toString();
        l.nomeAluno = q.value(2).toString();
        l.nomeTurma = q.value(3).toString();
        l.idGraduacao = q.value(4).toString();
        l.nomeGraduacao = q.value(5).toString();
        l.idProxima = q.value(6).isNull() ? QString() : q.value(6).toString();
        l.nomeProxima = q.value(7).toString();
        l.desde = q.value(8).toDate();
        l.meses = q.value(9).toInt();
        l.aulas = q.value(10).toInt();
        l.mesesMinimos = q.value(11).toInt();
        l.aulasMinimas = q.value(12).toInt();
        if (!q.value(13).isNull())
            l.idadeMinima = q.value(13).toInt();
        l.dataApto = q.value(14).toDate();
        l.situacao = q.value(15).toString();
        if (!q.value(16).isNull())
            l.taxa = Money::fromVariant(q.value(16));
        linhas << l;
    }
    return linhas;
}

} // namespace tervano::graduations

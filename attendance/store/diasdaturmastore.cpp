/*
 * Reads a class's name and its six weekday columns, limited to the active location, and maps a
 * date onto one of those columns. The constructor fills the flags once, so temAula answers from
 * memory afterwards, while coluna and turmasDaSede need no instance.
 */
#include "attendance/store/diasdaturmastore.h"

#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::attendance {

namespace {

// Indexed by dayOfWeek minus one, so the order must stay Monday to Saturday.
const char* const kColunas[] = {"seg", "ter", "qua", "qui", "sex", "sab"};

} // namespace

QString DiasDaTurmaStore::coluna(const QDate& dia)
{
    // Qt counts Monday as 1 and Sunday as 7.
    const int d = dia.dayOfWeek();
    // Sunday (7) falls outside 1..6 and gives an empty string instead of reading past the array.
    return d >= 1 && d <= 6 ? QString::fromLatin1(kColunas[d - 1]) : QString();
}

OpcoesLookup DiasDaTurmaStore::turmasDaSede(db::Database& db, const Session& sessao)
{
    return opcoesDaConsulta(
        db,
        u"SELECT id_turma AS chave, nome_turma AS texto FROM turma WHERE id_sede = :id_sede "
        "ORDER BY nome_turma, id_turma"_s,
        {{u":id_sede"_s, sessao.AUXIdSedeAtiva}});
}

DiasDaTurmaStore::DiasDaTurmaStore(db::Database& db, const Session& sessao, const QString& idTurma)
{
    db::Query q = db::Query::run(db,
                                 u"SELECT nome_turma, seg, ter, qua, qui, sex, sab FROM turma "
                                 "WHERE id_turma = :id_turma AND id_sede = :id_sede"_s,
                                 {{u":id_turma"_s, idTurma}, {u":id_sede"_s, sessao.AUXIdSedeAtiva}});
    // The location filter in the query makes a key from another location find no row, the same as
    // an unknown key.
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, u"A turma %1 não pertence à sede ativa"_s.arg(idTurma));
    m_nome = q.value(0).toString();
    for (int i = 0; i < 6; ++i)
        m_dias[i] = !q.value(i + 1).toString().isEmpty();
}

bool DiasDaTurmaStore::temAula(const QDate& dia) const
{
    const int d = dia.dayOfWeek();
    return d >= 1 && d <= 6 && m_dias[d - 1];
}

} // namespace tervano::attendance

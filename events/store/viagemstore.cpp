/*
 * Reads what the travel documents need for one event of the active location: the passenger rows,
 * the event heading, and each participant's authorisation placeholders. The participant reads
 * share one ordering, so the documents come out in the order of the grid the user sees. Each read
 * also filters on the active location in its own WHERE. The header placeholders come from the
 * location's document settings and lead every authorisation's list.
 */
#include "events/store/viagemstore.h"

#include "core/dates.h"
#include "core/session.h"
#include "core/texto.h"
#include "db/query.h"
#include "documents/store/sededocumentostore.h"

namespace tervano::events {

using db::Query;
using documents::Placeholder;

namespace {

// The event list's participant grid sorts by student name with the row's key last; the
// documents follow the same order, so the progress bar runs down the grid the user sees.
const QString kOrdemParticipantes = u" ORDER BY al.nome_aluno, eva.id_evento_aluno"_s;

// The result is empty only when both are empty. One missing side still leaves the separator, so a
// city with no state gives "<city> / ".
QString cidadeEstado(const QString& cidade, const QString& estado)
{
    if (cidade.isEmpty() && estado.isEmpty())
        return {};
    return cidade + u" / "_s + estado;
}

} // namespace

ViagemStore::ViagemStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"evento"_s, u"O evento"_s)
{
}

std::vector<Viajante> ViagemStore::viajantes(const QString& idEvento) const
{
    // confereSede runs before the participant read; the query's own id_sede condition also keeps
    // another location's participants out.
    confereSede(idEvento);
    Query q = Query::run(m_db,
                         u"SELECT al.nome_aluno, al.data_nascimento, al.rg FROM evento_aluno eva "
                         "JOIN evento ev ON ev.id_evento = eva.id_evento "
                         "JOIN aluno al ON al.id_aluno = eva.id_aluno "
                         "WHERE eva.id_evento = :id_evento AND ev.id_sede = :id_sede"_s +
                             kOrdemParticipantes,
                         {{u":id_evento"_s, idEvento}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    std::vector<Viajante> v;
    // The birth date becomes screen text here, and listaPassageiros parses it back to class ages.
    // Each passenger gets kColoParticipante as its colo value.
    while (q.next())
        v.push_back({q.value(0).toString(), toScreenDate(q.value(1).toDate()), q.value(2).toString(),
                     kColoParticipante});
    return v;
}

CabecalhoViagem ViagemStore::cabecalho(const QString& idEvento) const
{
    // Outer joins: an event saved without its neighbourhood still heads its list.
    Query q = Query::run(m_db,
                         u"SELECT ev.nome, ev.data_evento, ev.endereco, ci.nome_cidade, es.nome_estado, "
                         "ba.nome_bairro FROM evento ev "
                         "LEFT JOIN estado es ON es.id_estado = ev.id_estado "
                         "LEFT JOIN cidade ci ON ci.id_cidade = ev.id_cidade "
                         "LEFT JOIN bairro ba ON ba.id_bairro = ev.id_bairro "
                         "WHERE ev.id_evento = :id_evento AND ev.id_sede = :id_sede"_s,
                         {{u":id_evento"_s, idEvento}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // No row means the event is missing or belongs to another location; confereSede is called
    // then, before the values are read.
    if (!q.next())
        confereSede(idEvento);
    return {q.value(0).toString(), q.value(1).toDate(),   q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

std::vector<Placeholder> ViagemStore::marcadoresCabecalho() const
{
    // Loads the location's document settings on every call; autorizacoes calls it once and copies
    // the result into each participant.
    return documents::SedeDocumentoStore(m_db).carrega(m_sessao.AUXIdSedeAtiva).marcadoresCabecalho();
}

std::vector<AutorizacaoViagem> ViagemStore::autorizacoes(const QString& idEvento, const QDate& hoje) const
{
    confereSede(idEvento);
    // Read once before the loop and given to each AutorizacaoViagem as its starting placeholders,
    // so the header's placeholders come before the student's in every list.
    const std::vector<Placeholder> cabecalho = marcadoresCabecalho();
    // The city is the event's own, where the trip goes; the federation is that of the
    // student's first enrolment. Every participant in one statement.
    Query q = Query::run(
        m_db,
        u"SELECT al.id_aluno, al.nome_aluno, al.data_nascimento, al.endereco, al.numero, ba.nome_bairro, "
        "ci.nome_cidade, es.nome_estado, al.telefone_responsavel, al.celular_responsavel, "
        "al.nome_responsavel, "
        "al.cpf_responsavel, ev.nome AS nome_evento, ev.data_evento, cie.nome_cidade AS cidade_evento, "
        "ese.nome_estado AS estado_evento, "
        "(SELECT fed.nome_federacao FROM aluno_modalidade am "
        "LEFT JOIN federacao fed ON fed.id_federacao = am.id_federacao "
        "WHERE am.id_aluno = al.id_aluno ORDER BY am.id_aluno_modalidade LIMIT 1) AS nome_federacao "
        "FROM evento_aluno eva JOIN evento ev ON ev.id_evento = eva.id_evento "
        "JOIN aluno al ON al.id_aluno = eva.id_aluno "
        "LEFT JOIN estado es ON es.id_estado = al.id_estado "
        "LEFT JOIN cidade ci ON ci.id_cidade = al.id_cidade "
        "LEFT JOIN bairro ba ON ba.id_bairro = al.id_bairro "
        "LEFT JOIN cidade cie ON cie.id_cidade = ev.id_cidade "
        "LEFT JOIN estado ese ON ese.id_estado = ev.id_estado "
        "WHERE eva.id_evento = :id_evento AND ev.id_sede = :id_sede"_s +
            kOrdemParticipantes,
        {{u":id_evento"_s, idEvento}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    std::vector<AutorizacaoViagem> lista;
    while (q.next()) {
        // Columns are read by name, so the aliases in the SELECT (nome_evento, cidade_evento,
        // estado_evento, nome_federacao) must keep these spellings.
        const auto t = [&q](const char* coluna) { return q.value(P(coluna)).toString(); };
        AutorizacaoViagem a{t("id_aluno"), t("nome_aluno"), q.value(u"data_nascimento"_s).toDate(),
                            cabecalho};
        // The address joins street and number with ", " even when the number is empty.
        // [nome_federacao] is empty when the student has no enrolment, or the first one has no
        // federation, since the subquery then yields NULL. [data_atual] is hoje for every
        // participant of the run.
        a.marcadores.insert(a.marcadores.end(),
                            {{u"[nome_aluno]"_s, t("nome_aluno")},
                             {u"[endereco_responsavel]"_s, t("endereco") + u", "_s + t("numero")},
                             {u"[bairro_responsavel]"_s, t("nome_bairro")},
                             {u"[cidade_responsavel]"_s, t("nome_cidade")},
                             {u"[estado_responsavel]"_s, t("nome_estado")},
                             {u"[telefone_responsavel]"_s, t("telefone_responsavel")},
                             {u"[celular_responsavel]"_s, t("celular_responsavel")},
                             {u"[responsavel_atleta]"_s, t("nome_responsavel")},
                             {u"[cpf_responsavel]"_s, t("cpf_responsavel")},
                             {u"[nome_evento]"_s, t("nome_evento")},
                             {u"[data_evento]"_s, toScreenDate(q.value(u"data_evento"_s).toDate())},
                             {u"[nome_cidade]"_s, cidadeEstado(t("cidade_evento"), t("estado_evento"))},
                             {u"[nome_federacao]"_s, t("nome_federacao")},
                             {u"[data_atual]"_s, toScreenDate(hoje)}});
        lista.push_back(std::move(a));
    }
    return lista;
}

} // namespace tervano::events

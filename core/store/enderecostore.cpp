/*
 * Each look-up runs one query ordered by name, and opcoesDaConsulta turns its id and name rows
 * into OpcoesLookup. Cities and neighbourhoods choose between an unfiltered query and one bound to
 * the parent's id.
 */
#include "core/store/enderecostore.h"

#include "db/query.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano {

OpcoesLookup EnderecoStore::estados() const
{
    db::Query q = db::Query::run(m_db, u"SELECT id_estado, nome_estado FROM estado ORDER BY nome_estado"_s);
    return opcoesDaConsulta(q);
}

OpcoesLookup EnderecoStore::cidades(const QString& idEstado) const
{
    // With no state chosen, every city of every state is listed in a single name order.
    if (idEstado.isEmpty()) {
        db::Query q =
            db::Query::run(m_db, u"SELECT id_cidade, nome_cidade FROM cidade ORDER BY nome_cidade"_s);
        return opcoesDaConsulta(q);
    }
    // The state id is bound as a parameter, so it is never spliced into the SQL text.
    db::Query q = db::Query::run(
        m_db,
        u"SELECT id_cidade, nome_cidade FROM cidade WHERE id_estado = :id_estado ORDER BY nome_cidade"_s,
        {{u":id_estado"_s, idEstado}});
    return opcoesDaConsulta(q);
}

OpcoesLookup EnderecoStore::bairros(const QString& idCidade) const
{
    // Same choice as for cities: with no city chosen, the neighbourhoods of all cities are listed
    // together.
    if (idCidade.isEmpty()) {
        db::Query q =
            db::Query::run(m_db, u"SELECT id_bairro, nome_bairro FROM bairro ORDER BY nome_bairro"_s);
        return opcoesDaConsulta(q);
    }
    db::Query q = db::Query::run(
        m_db,
        u"SELECT id_bairro, nome_bairro FROM bairro WHERE id_cidade = :id_cidade ORDER BY nome_bairro"_s,
        {{u":id_cidade"_s, idCidade}});
    return opcoesDaConsulta(q);
}

} // namespace tervano

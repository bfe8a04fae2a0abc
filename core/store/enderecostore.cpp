#include "core/store/enderecostore.h"

#include "db/query.h"

namespace tervano {

OpcoesLookup EnderecoStore::estados() const
{
    db::Query q = db::Query::run(m_db, QStringLiteral("SELECT id_estado, nome_estado FROM estado ORDER BY nome_estado"));
    return opcoesDaConsulta(q);
}

OpcoesLookup EnderecoStore::cidades(const QString& idEstado) const
{
    if (idEstado.isEmpty()) {
        db::Query q = db::Query::run(m_db, QStringLiteral("SELECT id_cidade, nome_cidade FROM cidade ORDER BY nome_cidade"));
        return opcoesDaConsulta(q);
    }
    db::Query q = db::Query::run(
        m_db, QStringLiteral("SELECT id_cidade, nome_cidade FROM cidade WHERE id_estado = :id_estado ORDER BY nome_cidade"),
        {{QStringLiteral(":id_estado"), idEstado}});
    return opcoesDaConsulta(q);
}

OpcoesLookup EnderecoStore::bairros(const QString& idCidade) const
{
    if (idCidade.isEmpty()) {
        db::Query q = db::Query::run(m_db, QStringLiteral("SELECT id_bairro, nome_bairro FROM bairro ORDER BY nome_bairro"));
        return opcoesDaConsulta(q);
    }
    db::Query q = db::Query::run(
        m_db, QStringLiteral("SELECT id_bairro, nome_bairro FROM bairro WHERE id_cidade = :id_cidade ORDER BY nome_bairro"),
        {{QStringLiteral(":id_cidade"), idCidade}});
    return opcoesDaConsulta(q);
}

} // namespace tervano

#include "documents/store/sededocumentostore.h"

#include "db/query.h"

namespace tervano::documents {

namespace {

QString cidadeUF(const DadosSedeDocumento& d)
{
    return d.cidade + QStringLiteral(" / ") + d.siglaEstado;
}

} // namespace

std::vector<Placeholder> DadosSedeDocumento::marcadoresCabecalho() const
{
    return {{QStringLiteral("[sede_escola]"), nome},
            {QStringLiteral("[sede_endereco]"), endereco + QStringLiteral(" / ") + bairro},
            {QStringLiteral("[sede_cidade]"), cidadeUF(*this)},
            {QStringLiteral("[sede_telefone]"), telefone}};
}

std::vector<Placeholder> DadosSedeDocumento::marcadoresEscola() const
{
    return {{QStringLiteral("[nome_empresa]"), nome},
            {QStringLiteral("[responsavel_escola]"), responsavel},
            {QStringLiteral("[endereco_escola]"), endereco},
            {QStringLiteral("[bairro_escola]"), bairro},
            {QStringLiteral("[cidade_escola]"), cidadeUF(*this)},
            {QStringLiteral("[telefone_escola]"), telefone},
            {QStringLiteral("[cnpj_escola]"), cnpj}};
}

DadosSedeDocumento SedeDocumentoStore::carrega(const QString& idSede) const
{
    // Outer joins: a location saved without a neighbourhood still gets its header.
    db::Query q = db::Query::run(m_db,
                                 QStringLiteral("SELECT se.nome, se.cnpj, se.endereco, ba.nome_bairro, ci.nome_cidade, "
                                                "es.sigla_estado, se.telefone, se.responsavel "
                                                "FROM sede se "
                                                "LEFT JOIN estado es ON es.id_estado = se.id_estado "
                                                "LEFT JOIN cidade ci ON ci.id_cidade = se.id_cidade "
                                                "LEFT JOIN bairro ba ON ba.id_bairro = se.id_bairro "
                                                "WHERE se.id_sede = :id_sede"),
                                 {{QStringLiteral(":id_sede"), idSede}});
    DadosSedeDocumento d;
    if (!q.next())
        return d;
    d.nome = q.value(0).toString();
    d.cnpj = q.value(1).toString();
    d.endereco = q.value(2).toString();
    d.bairro = q.value(3).toString();
    d.cidade = q.value(4).toString();
    d.siglaEstado = q.value(5).toString();
    d.telefone = q.value(6).toString();
    d.responsavel = q.value(7).toString();
    return d;
}

} // namespace tervano::documents

/*
 * Loads one location's row, with its state, city and neighbourhood names, and maps it into the
 * placeholder lists the merges fill. The two lists read only the struct's fields. A struct
 * returned for a missing location therefore yields the same placeholders with empty values instead
 * of an error. The outer joins let a row with no state, city or neighbourhood still be returned.
 */
#include "documents/store/sededocumentostore.h"

#include "db/query.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

QString cidadeUF(const DadosSedeDocumento& d)
{
    // cidade "Campinas" and siglaEstado "SP" give "Campinas / SP"; both header and school lists
    // share this form.
    return d.cidade + u" / "_s + d.siglaEstado;
}

} // namespace

std::vector<Placeholder> DadosSedeDocumento::marcadoresCabecalho() const
{
    // [sede_endereco] joins street and neighbourhood, e.g. "Rua X, 10 / Centro"; [sede_escola] and
    // [nome_empresa] both print the same location name.
    return {{u"[sede_escola]"_s, nome},
            {u"[sede_endereco]"_s, endereco + u" / "_s + bairro},
            {u"[sede_cidade]"_s, cidadeUF(*this)},
            {u"[sede_telefone]"_s, telefone}};
}

std::vector<Placeholder> DadosSedeDocumento::marcadoresEscola() const
{
    return {{u"[nome_empresa]"_s, nome},
            {u"[responsavel_escola]"_s, responsavel},
            {u"[endereco_escola]"_s, endereco},
            {u"[bairro_escola]"_s, bairro},
            {u"[cidade_escola]"_s, cidadeUF(*this)},
            {u"[telefone_escola]"_s, telefone},
            {u"[cnpj_escola]"_s, cnpj}};
}

DadosSedeDocumento SedeDocumentoStore::carrega(const QString& idSede) const
{
    // Outer joins: a location saved without a neighbourhood still gets its header.
    db::Query q = db::Query::run(m_db,
                                 u"SELECT se.nome, se.cnpj, se.endereco, ba.nome_bairro, ci.nome_cidade, "
                                 "es.sigla_estado, se.telefone, se.responsavel "
                                 "FROM sede se "
                                 "LEFT JOIN estado es ON es.id_estado = se.id_estado "
                                 "LEFT JOIN cidade ci ON ci.id_cidade = se.id_cidade "
                                 "LEFT JOIN bairro ba ON ba.id_bairro = se.id_bairro "
                                 "WHERE se.id_sede = :id_sede"_s,
                                 {{u":id_sede"_s, idSede}});
    DadosSedeDocumento d;
    // No matching row: every field keeps its default empty QString.
    if (!q.next())
        return d;
    // Column indices follow the SELECT list order, so reordering the query's columns requires
    // changing these indices too.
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

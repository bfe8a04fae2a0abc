#pragma once

#include "documents/store/documentmerge.h"

#include <QString>
#include <vector>

namespace tervano::db {
class Database;
}

namespace tervano::documents {

// The location's data as the merged documents print it.
struct DadosSedeDocumento
{
    QString nome;
    QString cnpj;
    QString endereco;
    QString bairro;
    QString cidade;
    QString siglaEstado;
    QString telefone;
    QString responsavel;

    // "[sede_escola]", "[sede_endereco]", "[sede_cidade]", "[sede_telefone]": the page header
    // of every template.
    std::vector<Placeholder> marcadoresCabecalho() const;
    // "[nome_empresa]" to "[cnpj_escola]": the contracting party of the student contract.
    std::vector<Placeholder> marcadoresEscola() const;
};

// Reads the active location's header data for the merges. The login keeps most of it in the
// session, but not the telephone and the person in charge, which the templates print.
class SedeDocumentoStore
{
public:
    explicit SedeDocumentoStore(db::Database& db) : m_db(db) {}

    // Empty values when the location does not exist.
    DadosSedeDocumento carrega(const QString& idSede) const;

private:
    db::Database& m_db;
};

} // namespace tervano::documents

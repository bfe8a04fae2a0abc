#pragma once

#include "core/opcaolookup.h"
#include "db/consulta.h"
#include "registers/definicaoregistro.h"

#include <QVariantMap>

class TFuncoes;

namespace tervano::db {
class Database;
}

namespace tervano::registers {

// The SQL of one reference register, driven by its definition: list statements, look-ups,
// the edited row, the duplicate check, and the writes with their log lines.
class RegistroStore
{
public:
    RegistroStore(db::Database& db, TFuncoes& funcoes, const DefinicaoRegistro& definicao, QString idUsuario);

    // The list statement of a mode; `pesquisa` is the typed search text.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;
    OpcoesLookup opcoes(const DefinicaoCampo& campo, const QString& filtro = {}) const;
    // The stored row by its key (empty when it no longer exists).
    QVariantMap carrega(const QString& chave) const;
    // Whether a row with these column values exists (the "Novo" duplicate check).
    bool existe(const QVariantMap& colunas) const;

    // Inserts the row and its "INCLUSÃO" log line in one transaction; returns the new key.
    QString insere(const QVariantMap& colunas, const QString& nome);
    void altera(const QString& chave, const QVariantMap& colunas, const QString& nome);
    // Deletes the row and writes "EXCLUSÃO"; DbError ReferenceInUse when other rows use it.
    void exclui(const QString& chave, const QString& nome);

    const DefinicaoRegistro& definicao() const { return m_definicao; }

private:
    db::Database& m_db;
    TFuncoes& m_funcoes;
    const DefinicaoRegistro& m_definicao;
    QString m_idUsuario;
};

} // namespace tervano::registers

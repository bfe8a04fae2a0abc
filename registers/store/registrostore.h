#pragma once

#include "core/opcaolookup.h"
#include "db/consulta.h"
#include "registers/store/definicaoregistro.h"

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
    // The record travels as typed: each column's text (a look-up's key, a derived column's
    // value) by column name; the store turns it into what the columns keep.

    // Whether a row with the same values in the duplicate check's columns exists (the "Novo"
    // duplicate check).
    bool existe(const QVariantMap& digitados) const;

    // Both refuse a record that breaks one of the register's field rules.
    // Inserts the row and its "INCLUSÃO" log line in one transaction; returns the new key.
    QString insere(const QVariantMap& digitados, const QString& nome);
    void altera(const QString& chave, const QVariantMap& digitados, const QString& nome);
    // Deletes the row and writes "EXCLUSÃO"; DbError ReferenceInUse when other rows use it.
    void exclui(const QString& chave, const QString& nome);

    const DefinicaoRegistro& definicao() const { return m_definicao; }

private:
    // What the field's column keeps for the typed text (null for nothing, or for what the
    // field's rules refuse).
    static QVariant valorDaColuna(const DefinicaoCampo& campo, const QString& texto);
    QVariantMap colunas(const QVariantMap& digitados) const;

    db::Database& m_db;
    TFuncoes& m_funcoes;
    const DefinicaoRegistro& m_definicao;
    QString m_idUsuario;
};

} // namespace tervano::registers

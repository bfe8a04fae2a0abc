#pragma once

#include "core/regrascampos.h"
#include "db/consulta.h"
#include <optional>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

class TFuncoes;

namespace tervano::db {
class Database;
}

namespace tervano::registers {

// Users: the list statement, the edited row, and the writes with their log lines. Passwords
// reach the table only as hashes.
class UsuarioStore
{
public:
    struct Dados
    {
        QString login;
        QString nome;
        QString telefone;
        QString celular;
        QString email;
        QString ativo;
        QString observacao;
        // Read only: kept by the store.
        QDateTime dataCadastro;
        QDateTime dataUltimoAcesso;
    };

    UsuarioStore(db::Database& db, TFuncoes& funcoes, QString idUsuarioLogado);

    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;
    // None when the key is unknown.
    std::optional<Dados> carrega(const QString& id) const;
    bool loginExiste(const QString& login) const;
    // The user's field rules, in the order the edit screen checks them; insere and altera
    // refuse a record that breaks one.
    static const RegrasCampos<Dados>& regras();
    // New user with his password hashed; returns his key.
    QString insere(const Dados& dados, const QString& senha);
    // An empty `senha` keeps the stored hash.
    void altera(const QString& id, const Dados& dados, const QString& senha);
    // Throws Recusa for the logged-in user himself and for the administrator (key 1).
    void confereExclusao(const QString& id) const;
    // The administrator keeps every access in every location: throws Recusa for him.
    static void confereRemocaoAcessos(const QString& id);
    // The user with his log lines and his permissions in every location, in one step; the
    // refusals of `confereExclusao` hold here too.
    void exclui(const QString& id, const QString& nome);

private:
    db::Database& m_db;
    TFuncoes& m_funcoes;
    QString m_idUsuarioLogado;
};

} // namespace tervano::registers

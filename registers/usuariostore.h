#pragma once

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
    };

    UsuarioStore(db::Database& db, TFuncoes& funcoes, QString idUsuarioLogado);

    static QString sqlListagem(bool pesquisa);
    QVariantMap carrega(const QString& id) const;
    bool loginExiste(const QString& login) const;
    // New user with his password hashed; returns his key.
    QString insere(const Dados& dados, const QString& senha);
    // An empty `senha` keeps the stored hash.
    void altera(const QString& id, const Dados& dados, const QString& senha);
    // The user with his log lines and his permissions in every location, in one step.
    void exclui(const QString& id, const QString& nome);

private:
    db::Database& m_db;
    TFuncoes& m_funcoes;
    QString m_idUsuarioLogado;
};

} // namespace tervano::registers

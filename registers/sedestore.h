#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

class TFuncoes;

namespace tervano::db {
class Database;
}

namespace tervano::registers {

// Locations: the list statements, the edited row, the writes with their log lines and the
// report rows. Pictures travel as the bytes of the chosen JPEG file.
class SedeStore
{
public:
    struct Dados
    {
        QString nome;
        QString cnpj;
        QString telefone;
        QString celular;
        QString responsavel;
        QString endereco;
        QString complemento;
        QString idEstado;
        QString idCidade;
        QString idBairro;
        // Empty optional: the stored picture stays as it is (a new row gets an empty one).
        std::optional<QByteArray> imgFundo;
        std::optional<QByteArray> imgRelatorio;
    };

    SedeStore(db::Database& db, TFuncoes& funcoes, QString idUsuarioLogado);

    static QString sqlListagem(bool pesquisa);
    // Every location with a neighbourhood, with its state, city and neighbourhood names.
    static QString sqlRelatorio();

    // The row with both pictures; empty when the key is unknown.
    QVariantMap carrega(const QString& id) const;
    // Returns the new key.
    QString insere(const Dados& dados);
    void altera(const QString& id, const Dados& dados);
    // DbError ReferenceInUse while other rows still refer to the location.
    void exclui(const QString& id, const QString& nome);

private:
    db::Database& m_db;
    TFuncoes& m_funcoes;
    QString m_idUsuarioLogado;
};

} // namespace tervano::registers

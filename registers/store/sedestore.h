#pragma once

#include "core/regrascampos.h"
#include "db/consulta.h"
#include <optional>
#include <QByteArray>
#include <QString>
#include <QVariantMap>

class TFuncoes;

namespace tervano {
struct Session;
}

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

    SedeStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;
    // Every location with a neighbourhood, with its state, city and neighbourhood names.
    db::Consulta relatorio() const;

    // The location with both pictures; none when the key is unknown.
    std::optional<Dados> carrega(const QString& id) const;
    // The location's field rules, in the order the edit screen checks them; insere and altera
    // refuse a record that breaks one.
    static const RegrasCampos<Dados>& regras();
    // Returns the new key.
    QString insere(const Dados& dados);
    void altera(const QString& id, const Dados& dados);
    // Throws Recusa for the main location (key 1) and for the one the user is working in.
    void confereExclusao(const QString& id) const;
    // DbError ReferenceInUse while other rows still refer to the location; the refusals of
    // `confereExclusao` hold here too.
    void exclui(const QString& id, const QString& nome);

private:
    db::Database& m_db;
    TFuncoes& m_funcoes;
    const Session& m_sessao;
};

} // namespace tervano::registers

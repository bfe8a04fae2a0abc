/*
 * Reads and writes the tela_acesso rows that hold one user's six permission flags for one screen
 * at one location, stored as "S" or "N" in the order of Flags. The look-ups for users, locations
 * and screens feed the choosers. grava is the only write path, and liberaTudo reuses it inside one
 * transaction. removeTudo calls UsuarioStore's check before it deletes.
 */
#include "registers/store/acessostore.h"

#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"
#include "registers/store/usuariostore.h"

namespace tervano::registers {

using db::Query;

namespace {

// Turns a flag into the "S"/"N" text the columns hold. permissao reads any text other than "S"
// back as false.
QString sn(bool b)
{
    return b ? u"S"_s : u"N"_s;
}

// Runs a look-up statement that takes no parameters and turns its rows into options.
OpcoesLookup lista(db::Database& db, const char* sql)
{
    Query q = Query::run(db, P(sql));
    return opcoesDaConsulta(q);
}

// When the insert hits an existing key, only the six flags are overwritten and the key columns
// stay as they were. This is what lets grava serve both new and existing rows.
const char* kUpsert =
    "INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, excluir, "
    "imprimir, pesquisar) VALUES (:usuario, :tela, :sede, :a, :n, :al, :e, :i, :p) "
    "ON DUPLICATE KEY UPDATE acesso_permitido = VALUES(acesso_permitido), novo = VALUES(novo), "
    "alterar = VALUES(alterar), excluir = VALUES(excluir), imprimir = VALUES(imprimir), "
    "pesquisar = VALUES(pesquisar)";

} // namespace

AcessoStore::AcessoStore(db::Database& db) : m_db(db) {}

OpcoesLookup AcessoStore::usuariosAtivos() const
{
    return lista(m_db, "SELECT id_usuario, nome FROM usuario WHERE ativo = 'SIM' ORDER BY nome");
}

OpcoesLookup AcessoStore::sedes() const
{
    return lista(m_db, "SELECT id_sede, nome FROM sede ORDER BY nome");
}

OpcoesLookup AcessoStore::telas() const
{
    return lista(m_db, "SELECT id_tela, descricao FROM tela ORDER BY descricao");
}

std::optional<AcessoStore::Flags> AcessoStore::permissao(const QString& usuario, const QString& tela,
                                                         const QString& sede) const
{
    Query q =
        Query::run(m_db,
                   u"SELECT acesso_permitido, novo, alterar, excluir, imprimir, pesquisar FROM tela_acesso "
                   "WHERE id_usuario = :usuario AND id_tela = :tela AND id_sede = :sede"_s,
                   {{u":usuario"_s, usuario}, {u":tela"_s, tela}, {u":sede"_s, sede}});
    // No row means no stored permission. Callers can tell this apart from a row whose flags are
    // all false.
    if (!q.next())
        return std::nullopt;
    Flags f{};
    // The six columns are selected in Flags order, so column i maps straight to f[i]. A NULL or
    // any text other than "S" gives false.
    for (int i = 0; i < 6; ++i)
        f[size_t(i)] = q.value(i).toString() == u"S";
    return f;
}

void AcessoStore::grava(const QString& usuario, const QString& tela, const QString& sede, const Flags& f)
{
    Query::execute(m_db, P(kUpsert),
                   {{u":usuario"_s, usuario},
                    {u":tela"_s, tela},
                    {u":sede"_s, sede},
                    {u":a"_s, sn(f[0])},
                    {u":n"_s, sn(f[1])},
                    {u":al"_s, sn(f[2])},
                    {u":e"_s, sn(f[3])},
                    {u":i"_s, sn(f[4])},
                    {u":p"_s, sn(f[5])}});
}

void AcessoStore::liberaTudo(const QString& usuario, const QString& sede,
                             const std::function<void(int, int)>& progresso)
{
    // The screen ids are read before the transaction opens.
    QStringList telas;
    Query q = Query::run(m_db, u"SELECT id_tela FROM tela ORDER BY id_tela"_s);
    while (q.next())
        telas << q.value(0).toString();
    db::Transaction t(m_db);
    const Flags tudo{true, true, true, true, true, true};
    // One upsert per screen. With 40 screens, progresso is called with 1/40, 2/40 and so on up to
    // 40/40.
    for (int i = 0; i < telas.size(); ++i) {
        grava(usuario, telas.at(i), sede, tudo);
        if (progresso)
            progresso(i + 1, int(telas.size()));
    }
    // Nothing is committed until every screen has been written.
    t.commit();
}

void AcessoStore::removeTudo(const QString& usuario, const QString& sede)
{
    // The check runs first, so an exception from it leaves the rows in place.
    UsuarioStore::confereRemocaoAcessos(usuario);
    Query::execute(m_db, u"DELETE FROM tela_acesso WHERE id_usuario = :usuario AND id_sede = :sede"_s,
                   {{u":usuario"_s, usuario}, {u":sede"_s, sede}});
}

} // namespace tervano::registers

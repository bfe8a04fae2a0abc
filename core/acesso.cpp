#include "core/acesso.h"

#include "db/query.h"

using namespace Qt::StringLiterals;

bool FNCVerificaAcesso(tervano::db::Database& db, const QString& usuario, int codigoTela)
{
    // The location is deliberately not part of the condition: a screen opens when the user's
    // first row for it allows it, whatever location that row belongs to. "First" is the
    // oldest row (the surrogate key follows insertion order), so the answer never depends on
    // the order the server happens to return rows in.
    const QVariant permitido =
        tervano::db::Query::scalar(db,
                                   u"SELECT acesso_permitido FROM tela_acesso "
                                   u"WHERE id_usuario = :id_usuario AND id_tela = :id_tela "
                                   u"ORDER BY id_tela_acesso LIMIT 1"_s,
                                   {{u":id_usuario"_s, usuario}, {u":id_tela"_s, codigoTela}});
    return permitido.isValid() && permitido.toString() == u"S"_s;
}

namespace tervano {

PermissoesTela permissoesTela(db::Database& db, const QString& usuario, int codigoTela)
{
    db::Query q = db::Query::run(db,
                                 u"SELECT novo, alterar, excluir, imprimir, pesquisar FROM tela_acesso "
                                 u"WHERE id_usuario = :id_usuario AND id_tela = :id_tela "
                                 u"ORDER BY id_tela_acesso LIMIT 1"_s,
                                 {{u":id_usuario"_s, usuario}, {u":id_tela"_s, codigoTela}});
    PermissoesTela p;
    if (!q.next())
        return p;
    const auto sim = [&](int i) { return q.value(i).toString() == u"S"_s; };
    p.novo = sim(0);
    p.alterar = sim(1);
    p.excluir = sim(2);
    p.imprimir = sim(3);
    p.pesquisar = sim(4);
    return p;
}

} // namespace tervano

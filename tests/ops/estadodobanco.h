#pragma once

#include "core/texto.h"
#include "db/database.h"
#include "db/query.h"

#include <QStringList>

namespace tervano::test {

// Every table of the connection's database with its checksum, in name order: what "the
// database holds exactly the state it held" means to these tests. The names come from the
// server's own catalogue (CHECKSUM TABLE takes no parameters).
inline QStringList somasDasTabelas(db::Database& db)
{
    db::Query tabelas = db::Query::run(db, u"SELECT table_name FROM information_schema.tables "
                                           "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE' "
                                           "ORDER BY table_name"_s);
    QStringList nomes;
    while (tabelas.next())
        nomes << u'`' + tabelas.value(0).toString() + u'`';
    QStringList somas;
    db::Query q = db::Query::run(db, u"CHECKSUM TABLE "_s + nomes.join(u", "_s));
    while (q.next())
        somas << q.value(0).toString() + u'=' + q.value(1).toString();
    return somas;
}

} // namespace tervano::test

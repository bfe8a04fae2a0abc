#pragma once

#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "tests/support/testdatabase.h"

namespace tervano::test {

// One desk inside a test process: its own connection to the test database (so it can be
// killed, or run on its own thread) and a session in location 1.
struct Mesa
{
    db::Database db;
    TFuncoes funcoes{db};
    Session sessao;
    Mesa()
    {
        db.open(testDbSettings());
        sessao.AUXIdUsuarioLogado = QStringLiteral("1");
        sessao.AUXIdSedeAtiva = QStringLiteral("1");
        sessao.AUXNomeSedeAtiva = QStringLiteral("SEDE PRINCIPAL");
    }
};

} // namespace tervano::test

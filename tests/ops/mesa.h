#pragma once

#include "core/session.h"
#include "core/texto.h"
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
        sessao.AUXIdUsuarioLogado = u"1"_s;
        sessao.AUXIdSedeAtiva = u"1"_s;
        sessao.AUXNomeSedeAtiva = u"SEDE PRINCIPAL"_s;
    }
};

} // namespace tervano::test

#pragma once

#include "core/session.h"
#include "core/store/loginstore.h"
#include "core/texto.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

namespace tervano::test {

// Reading and writing the test database by hand, for the fixtures below.
struct AjudasDoBanco
{
    static qint64 insere(const char* sql, db::Params params = {})
    {
        return db::Query::insert(testDb(), P(sql), params);
    }

    static QVariant escalar(const char* sql, db::Params params = {})
    {
        return db::Query::scalar(testDb(), P(sql), params);
    }

    // The log's lines, oldest first.
    static QStringList linhasDoLog()
    {
        QStringList linhas;
        db::Query q = db::Query::run(testDb(), u"SELECT descricao FROM log ORDER BY id_log"_s);
        while (q.next())
            linhas << q.value(0).toString();
        return linhas;
    }
};

// For tests of stores alone: the test database, the administrator's session in the main
// location as the login fills it and the shared routines on the test connection; no program,
// no window.
class StoreDb : public ::testing::Test, public AjudasDoBanco
{
protected:
    void SetUp() override
    {
        sessao.AUXIdUsuarioLogado = u"1"_s;
        sessao.AUXIdSedeAtiva = u"1"_s;
        LoginStore(testDb()).carregaDadosSede(sessao);
    }

    Session sessao;
    TFuncoes funcoes{testDb()};
};

} // namespace tervano::test

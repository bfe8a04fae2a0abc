/*
 * Loads a location's document data from the test database and checks the placeholder lists built
 * from it: four for the header and seven for the school. The header combines address with
 * neighbourhood and city with state. The update sets only the name, registration number, address,
 * phone and responsible person, so the neighbourhood and city come from references the row already
 * has.
 */
#include "db/query.h"
#include "documents/store/sededocumentostore.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tervano::documents;
using tervano::db::Query;

namespace {

// Returns the value of the first placeholder named nome; when none matches, records a test failure
// and returns an empty string.
QString valor(const std::vector<Placeholder>& lista, const QString& nome)
{
    for (const Placeholder& p : lista)
        if (p.name == nome)
            return p.value;
    ADD_FAILURE() << "missing " << nome.toStdString();
    return {};
}

TEST(SedeDocumentoStoreDb, BuildsTheHeaderAndSchoolPlaceholdersOfTheLocation)
{
    auto& db = tervano::test::testDb();
    Query::execute(db,
                   u"UPDATE sede SET nome = 'ACADEMIA CENTRAL', cnpj = '11.222.333/0001-81', "
                   "endereco = 'RUA DAS PALMEIRAS, 120', telefone = '(11)3333-4444', responsavel = 'MARIA' "
                   "WHERE id_sede = 1"_s);
    const DadosSedeDocumento sede = SedeDocumentoStore(db).carrega(u"1"_s);

    const auto cabecalho = sede.marcadoresCabecalho();
    ASSERT_EQ(cabecalho.size(), 4u);
    EXPECT_EQ(valor(cabecalho, u"[sede_escola]"_s), u"ACADEMIA CENTRAL"_s);
    EXPECT_EQ(valor(cabecalho, u"[sede_endereco]"_s), u"RUA DAS PALMEIRAS, 120 / CENTRO"_s);
    EXPECT_EQ(valor(cabecalho, u"[sede_cidade]"_s), u"SAO PAULO / SP"_s);
    EXPECT_EQ(valor(cabecalho, u"[sede_telefone]"_s), u"(11)3333-4444"_s);

    const auto escola = sede.marcadoresEscola();
    ASSERT_EQ(escola.size(), 7u);
    EXPECT_EQ(valor(escola, u"[responsavel_escola]"_s), u"MARIA"_s);
    EXPECT_EQ(valor(escola, u"[endereco_escola]"_s), u"RUA DAS PALMEIRAS, 120"_s);
    EXPECT_EQ(valor(escola, u"[bairro_escola]"_s), u"CENTRO"_s);
    EXPECT_EQ(valor(escola, u"[cidade_escola]"_s), u"SAO PAULO / SP"_s);
    EXPECT_EQ(valor(escola, u"[cnpj_escola]"_s), u"11.222.333/0001-81"_s);

    // A location without a neighbourhood still has its header; an unknown one has none.
    Query::execute(db, u"UPDATE sede SET id_bairro = NULL WHERE id_sede = 1"_s);
    // With no neighbourhood the header address still ends in " / ", with nothing after the
    // separator.
    EXPECT_EQ(valor(SedeDocumentoStore(db).carrega(u"1"_s).marcadoresCabecalho(), u"[sede_endereco]"_s),
              u"RUA DAS PALMEIRAS, 120 / "_s);
    // An id with no row gives data whose nome is empty, rather than throwing.
    EXPECT_TRUE(SedeDocumentoStore(db).carrega(u"999"_s).nome.isEmpty());
}

} // namespace

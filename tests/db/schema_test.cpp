#include "db/query.h"
#include "db/schemaloader.h"
#include "tests/support/testdatabase.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tervano::db;
using tervano::test::testDb;

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

QStringList strings(Query q)
{
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

const QStringList kTables = {
    P("usuario"), P("tela"), P("tela_acesso"), P("log"), P("parametro"), P("estado"), P("cidade"), P("bairro"),
    P("modalidade"), P("federacao"), P("entidade"), P("posicao"), P("graduacao"), P("pontuacao"), P("categoria"),
    P("peso"), P("professor"), P("turma"), P("sede"), P("sede_pix"), P("aluno"), P("aluno_modalidade"), P("aluno_pontuacao"),
    P("combo"), P("combo_detalhe"), P("contas_receber"), P("contas_pagar"), P("caixa"), P("tmp_contas"),
    P("chamada"), P("tmp_chamada"), P("atestado"), P("evento"), P("evento_aluno"), P("evento_valores"),
    P("escalacao"), P("escalacao_aluno"), P("tmp_escalacao"), P("versao_schema")};

} // namespace

TEST(SchemaDb, EveryTableExistsAsInnoDbUtf8mb4)
{
    Database& db = testDb();
    Query q = Query::run(db, P("SELECT table_name, engine, table_collation FROM information_schema.tables "
                               "WHERE table_schema = DATABASE()"));
    QSet<QString> present;
    while (q.next()) {
        const QString table = q.value(0).toString();
        present.insert(table);
        EXPECT_EQ(q.value(1).toString(), P("InnoDB")) << table.toStdString();
        EXPECT_TRUE(q.value(2).toString().startsWith(P("utf8mb4"))) << table.toStdString();
    }
    for (const QString& table : kTables)
        EXPECT_TRUE(present.contains(table)) << "missing table " << table.toStdString();
    EXPECT_EQ(present.size(), kTables.size()) << "tables beyond the known list";
}

// A column named after another table's key is a reference, and the database must enforce it
// (scratch tables excepted: they hold copies for one report run).
TEST(SchemaDb, EveryReferenceColumnHasAForeignKey)
{
    Database& db = testDb();
    Query q = Query::run(db, P("SELECT c.table_name, c.column_name, k.referenced_table_name "
                               "FROM information_schema.columns c "
                               "LEFT JOIN information_schema.key_column_usage k "
                               "  ON k.table_schema = c.table_schema AND k.table_name = c.table_name "
                               " AND k.column_name = c.column_name AND k.referenced_table_name IS NOT NULL "
                               "WHERE c.table_schema = DATABASE() AND c.column_name LIKE 'id\\_%' "
                               "  AND c.table_name NOT LIKE 'tmp\\_%'"));
    const QSet<QString> tables(kTables.cbegin(), kTables.cend());
    int references = 0;
    while (q.next()) {
        const QString table = q.value(0).toString();
        const QString column = q.value(1).toString();
        const QString target = column.mid(3);
        if (target == table || !tables.contains(target))
            continue; // own key, or a surrogate key of a table without one
        ++references;
        EXPECT_EQ(q.value(2).toString(), target) << table.toStdString() << "." << column.toStdString();
    }
    EXPECT_GT(references, 40);
}

TEST(SchemaDb, FirstContentGivesUserOneEveryScreenInLocationOne)
{
    Database& db = testDb();
    EXPECT_EQ(Query::scalar(db, P("SELECT COUNT(DISTINCT sigla_estado) FROM estado WHERE sigla_estado IN "
                                  "('AC','AL','AP','AM','BA','CE','DF','ES','GO','MA','MT','MS','MG','PA','PB',"
                                  "'PR','PE','PI','RJ','RN','RS','RO','RR','SC','SP','SE','TO')"))
                  .toInt(),
              27);
    EXPECT_EQ(strings(Query::run(db, P("SELECT login FROM usuario WHERE id_usuario = 1"))), QStringList{P("ADMIN")});
    EXPECT_EQ(Query::scalar(db, P("SELECT COUNT(*) FROM tela WHERE id_tela BETWEEN 1 AND 45")).toInt(), 45);
    EXPECT_EQ(Query::scalar(db, P("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = 1 AND id_sede = 1 "
                                  "AND acesso_permitido = 'S' AND novo = 'S' AND alterar = 'S' AND excluir = 'S' "
                                  "AND imprimir = 'S' AND pesquisar = 'S'"))
                  .toInt(),
              45);
    EXPECT_EQ(Query::scalar(db, P("SELECT COUNT(*) FROM sede WHERE id_sede = 1")).toInt(), 1);
}

TEST(SchemaDb, MigrationsRunOnceInOrder)
{
    Database& db = testDb();
    const SchemaLoader loader(tervano::test::sourceDbDir());
    EXPECT_EQ(loader.currentVersion(db), loader.latestVersion());
    EXPECT_EQ(loader.migrate(db), 0);
}

TEST(SchemaDb, DatabaseNamesOutsideTheNarrowFormAreRefused)
{
    for (const char* name : {"tervano_academia", "tervano_a1"})
        EXPECT_TRUE(SchemaLoader::isValidDatabaseName(P(name))) << name;
    for (const char* name : {"", "x`; DROP DATABASE mysql; --", "Tervano", "a b", "a-b"})
        EXPECT_FALSE(SchemaLoader::isValidDatabaseName(P(name))) << name;
}

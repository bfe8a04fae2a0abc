/*
 * Checks the migrated shared test base as a whole: which tables exist, their storage engine and
 * character set, and that every reference column has a foreign key. It also checks the rows the
 * first content seeds, that migrations are fully applied, and which database names SchemaLoader
 * accepts. The kTables list of every expected table drives both the table-set check and the
 * decision of which id_ columns count as references. Every query reads information_schema or
 * seeded rows, so nothing here writes to the base.
 */
#include "db/query.h"
#include "db/schemaloader.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

using namespace tervano::db;
using tervano::test::testDb;

namespace {

// Turns UTF-8 C strings from the name lists into QStrings for isValidDatabaseName().
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// Collects the first column of every row. The Query is taken by value, so the result of Query::run
// can be passed straight in.
QStringList strings(Query q)
{
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Every table the migrated schema must hold, versao_schema included. The first test requires
// exactly this set, and the reference test treats an id_ column as a reference only when its rest
// names one of these tables.
const QStringList kTables = {u"usuario"_s,
                             u"tela"_s,
                             u"tela_acesso"_s,
                             u"log"_s,
                             u"parametro"_s,
                             u"estado"_s,
                             u"cidade"_s,
                             u"bairro"_s,
                             u"modalidade"_s,
                             u"federacao"_s,
                             u"entidade"_s,
                             u"posicao"_s,
                             u"graduacao"_s,
                             u"pontuacao"_s,
                             u"categoria"_s,
                             u"peso"_s,
                             u"professor"_s,
                             u"turma"_s,
                             u"sede"_s,
                             u"sede_pix"_s,
                             u"aluno"_s,
                             u"aluno_modalidade"_s,
                             u"aluno_pontuacao"_s,
                             u"graduacao_regra"_s,
                             u"promocao"_s,
                             u"cobranca_contato"_s,
                             u"cobranca_contato_parcela"_s,
                             u"combo"_s,
                             u"combo_detalhe"_s,
                             u"contas_receber"_s,
                             u"contas_pagar"_s,
                             u"caixa"_s,
                             u"tmp_contas"_s,
                             u"chamada"_s,
                             u"tmp_chamada"_s,
                             u"atestado"_s,
                             u"evento"_s,
                             u"evento_aluno"_s,
                             u"evento_valores"_s,
                             u"escalacao"_s,
                             u"escalacao_aluno"_s,
                             u"tmp_escalacao"_s,
                             u"versao_schema"_s};

} // namespace

TEST(SchemaDb, EveryTableExistsAsInnoDbUtf8mb4)
{
    Database& db = testDb();
    // One row per table of the current database, with its engine and collation.
    Query q = Query::run(db, u"SELECT table_name, engine, table_collation FROM information_schema.tables "
                             "WHERE table_schema = DATABASE()"_s);
    QSet<QString> present;
    while (q.next()) {
        const QString table = q.value(0).toString();
        present.insert(table);
        EXPECT_EQ(q.value(1).toString(), u"InnoDB"_s) << table.toStdString();
        // Only the character set is fixed: any utf8mb4 collation passes.
        EXPECT_TRUE(q.value(2).toString().startsWith(u"utf8mb4"_s)) << table.toStdString();
    }
    for (const QString& table : kTables)
        EXPECT_TRUE(present.contains(table)) << "missing table " << table.toStdString();
    // Every listed table is present, so equal sizes mean that no table outside the list exists.
    EXPECT_EQ(present.size(), kTables.size()) << "tables beyond the known list";
}

// A column named after another table's key is a reference, and the database must enforce it
// (scratch tables excepted: they hold copies for one report run).
TEST(SchemaDb, EveryReferenceColumnHasAForeignKey)
{
    Database& db = testDb();
    // The LEFT JOIN keeps columns that have no foreign key, with a NULL target, so they fail the
    // comparison below instead of dropping out. The doubled backslash reaches SQL as an escaped
    // underscore, so LIKE matches a literal underscore after id and tmp.
    Query q = Query::run(db, u"SELECT c.table_name, c.column_name, k.referenced_table_name "
                             "FROM information_schema.columns c "
                             "LEFT JOIN information_schema.key_column_usage k "
                             "  ON k.table_schema = c.table_schema AND k.table_name = c.table_name "
                             " AND k.column_name = c.column_name AND k.referenced_table_name IS NOT NULL "
                             "WHERE c.table_schema = DATABASE() AND c.column_name LIKE 'id\\_%' "
                             "  AND c.table_name NOT LIKE 'tmp\\_%'"_s);
    const QSet<QString> tables(kTables.cbegin(), kTables.cend());
    int references = 0;
    while (q.next()) {
        const QString table = q.value(0).toString();
        const QString column = q.value(1).toString();
        // Drops the id_ prefix. For aluno.id_sede this gives sede, which must be the table the key
        // points at.
        const QString target = column.mid(3);
        if (target == table || !tables.contains(target))
            continue; // own key, or a surrogate key of a table without one
        ++references;
        EXPECT_EQ(q.value(2).toString(), target) << table.toStdString() << "." << column.toStdString();
    }
    // Above 40 shows that the query found the references at all. A filter that matched nothing
    // would otherwise pass.
    EXPECT_GT(references, 40);
}

TEST(SchemaDb, FirstContentGivesUserOneEveryScreenInLocationOne)
{
    Database& db = testDb();
    // Counts distinct codes among the 27 listed, so all 27 must be present, and duplicates do not
    // inflate the count.
    EXPECT_EQ(Query::scalar(db, u"SELECT COUNT(DISTINCT sigla_estado) FROM estado WHERE sigla_estado IN "
                                "('AC','AL','AP','AM','BA','CE','DF','ES','GO','MA','MT','MS','MG','PA','PB',"
                                "'PR','PE','PI','RJ','RN','RS','RO','RR','SC','SP','SE','TO')"_s)
                  .toInt(),
              27);
    // Exactly one row, whose login is ADMIN.
    EXPECT_EQ(strings(Query::run(db, u"SELECT login FROM usuario WHERE id_usuario = 1"_s)),
              QStringList{u"ADMIN"_s});
    // Screens 1 through 50 must all exist, with no gaps in that range.
    EXPECT_EQ(Query::scalar(db, u"SELECT COUNT(*) FROM tela WHERE id_tela BETWEEN 1 AND 50"_s).toInt(), 50);
    // User 1 holds every one of the 50 screens in location 1, with all six flags set to S.
    EXPECT_EQ(Query::scalar(db,
                            u"SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = 1 AND id_sede = 1 "
                            "AND acesso_permitido = 'S' AND novo = 'S' AND alterar = 'S' AND excluir = 'S' "
                            "AND imprimir = 'S' AND pesquisar = 'S'"_s)
                  .toInt(),
              50);
    EXPECT_EQ(Query::scalar(db, u"SELECT COUNT(*) FROM sede WHERE id_sede = 1"_s).toInt(), 1);
}

TEST(SchemaDb, MigrationsRunOnceInOrder)
{
    Database& db = testDb();
    const SchemaLoader loader(tervano::test::sourceDbDir());
    // The shared base is already at the newest migration.
    EXPECT_EQ(loader.currentVersion(db), loader.latestVersion());
    // A second migrate finds nothing left to apply and returns 0.
    EXPECT_EQ(loader.migrate(db), 0);
}

TEST(SchemaDb, DatabaseNamesOutsideTheNarrowFormAreRefused)
{
    // Lower-case letters, digits and underscores are accepted.
    for (const char* name : {"tervano_academia", "tervano_a1"})
        EXPECT_TRUE(SchemaLoader::isValidDatabaseName(P(name))) << name;
    // The empty name, names with a backtick or statement text, capital letters, spaces and hyphens
    // are all refused.
    for (const char* name : {"", "x`; DROP DATABASE mysql; --", "Tervano", "a b", "a-b"})
        EXPECT_FALSE(SchemaLoader::isValidDatabaseName(P(name))) << name;
}

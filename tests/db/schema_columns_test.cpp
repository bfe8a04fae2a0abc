/*
 * Checks every column of the test base, read from information_schema, against a data model written
 * out as a list of expected columns. For each table the list fixes the column names, their types
 * and their relative order. A type may be given as a pattern that leaves one part open.
 * readSchema() gathers the live layout into a hash keyed by table and lower-case column name. The
 * test walks the model list once to check that each column is present, has its type and stands in
 * order, recording which names each table lists. It then walks those tables to flag any live
 * column the model does not name. Tables the model never lists are not examined here.
 */
#include "db/query.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

using namespace tervano::db;
using tervano::test::testDb;

namespace {

// Turns the model's UTF-8 C strings into QStrings for lookups in the Schema hash.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// One expected column: its table, its name and its MariaDB COLUMN_TYPE in lower case. A '*' in
// the type stands for what the layout leaves open (a text's size, a decimal's precision,
// the size class of a blob).
struct Expected
{
    // Table name, compared exactly with the names that information_schema returns, since
    // readSchema() keeps table names as they come.
    const char* table;
    // Column name in lower case. The live names are lowered before lookup, so the server's casing
    // does not matter.
    const char* column;
    // Expected COLUMN_TYPE in lower case, either exact or holding one '*' that typeMatches()
    // treats as any text.
    const char* type;
};

// MariaDB reports a plain INT together with its display width, so the exact text int(11) is
// expected.
constexpr const char* kInt = "int(11)";
// Exact matches: a date column must not turn out to be a datetime, and the reverse.
constexpr const char* kDate = "date";
// A timestamp column is reported as timestamp, so it would not match this exact text.
constexpr const char* kDateTime = "datetime";
// Only the time of day, such as a class's start and end hours.
constexpr const char* kTime = "time";
// Any varchar size. The head is varchar and the tail is empty, so varchar(10) and varchar(255)
// both match, while text and char(10) do not.
constexpr const char* kText = "varchar*";
// One-character flag columns, held to an exact width of 1. A varchar(3) column does not match, so
// those columns are listed with their own literal.
constexpr const char* kFlag = "varchar(1)";
// Amounts with 15 digits, 2 of them after the point. The whole text is compared, so decimal(10,2)
// fails here.
constexpr const char* kMoney = "decimal(15,2)";
// Two decimal places at any precision. The head is decimal( and the tail is ,2), so decimal(10,2)
// and decimal(5,2) match, while decimal(15,3) fails on its tail.
constexpr const char* kTwoPlaces = "decimal(*,2)";
// Any blob size class. The head is empty and the tail is blob, so blob, mediumblob and longblob
// all match, while a varchar column does not.
constexpr const char* kPicture = "*blob";

// Every table of the data model, its columns in the order the data model gives them.
constexpr Expected kDataModel[] = {
    {"usuario", "id_usuario", kInt},
    {"usuario", "login", "varchar(10)"},
    {"usuario", "senha", "varchar(128)"}, // a password hash, wider than the scrambled text
    {"usuario", "nome", "varchar(50)"},
    {"usuario", "telefone", "varchar(14)"},
    {"usuario", "celular", "varchar(14)"},
    {"usuario", "email", "varchar(50)"},
    {"usuario", "ativo", "varchar(3)"},
    {"usuario", "data_cadastro", kDateTime},
    {"usuario", "data_ultimo_acesso", kDateTime},
    {"usuario", "observacao", "varchar(255)"},

    {"tela", "id_tela", kInt},
    {"tela", "codigo", kInt},
    {"tela", "descricao", "varchar(255)"},

    {"tela_acesso", "id_usuario", kInt},
    {"tela_acesso", "id_tela", kInt},
    {"tela_acesso", "id_sede", kInt},
    {"tela_acesso", "acesso_permitido", kFlag},
    {"tela_acesso", "novo", kFlag},
    {"tela_acesso", "alterar", kFlag},
    {"tela_acesso", "excluir", kFlag},
    {"tela_acesso", "imprimir", kFlag},
    {"tela_acesso", "pesquisar", kFlag},

    {"log", "id_usuario", kInt},
    {"log", "descricao", kText},
    {"log", "data_log", kDateTime},

    {"parametro", "descricao", kText},
    {"parametro", "valor", kText},
    {"parametro", "observacao", kText},

    {"estado", "id_estado", kInt},
    {"estado", "nome_estado", "varchar(50)"},
    {"estado", "sigla_estado", "varchar(2)"},

    {"cidade", "id_cidade", kInt},
    {"cidade", "id_estado", kInt},
    {"cidade", "nome_cidade", "varchar(250)"},

    {"bairro", "id_bairro", kInt},
    {"bairro", "id_cidade", kInt},
    {"bairro", "id_estado", kInt},
    {"bairro", "nome_bairro", "varchar(255)"},

    {"modalidade", "id_modalidade", kInt},
    {"modalidade", "nome_modalidade", "varchar(80)"},
    {"modalidade", "observacao", "varchar(255)"},

    {"federacao", "id_federacao", kInt},
    {"federacao", "nome_federacao", "varchar(255)"},
    {"federacao", "sigla", "varchar(20)"},
    {"federacao", "id_modalidade", kInt},

    {"entidade", "id_entidade", kInt},
    {"entidade", "id_federacao", kInt},
    {"entidade", "nome_entidade", "varchar(80)"},

    {"posicao", "id_posicao", kInt},
    {"posicao", "id_modalidade", kInt},
    {"posicao", "nome_posicao", "varchar(80)"},

    {"graduacao", "id_graduacao", kInt},
    {"graduacao", "nome_graduacao", "varchar(80)"},
    {"graduacao", "id_modalidade", kInt},

    {"pontuacao", "id_pontuacao", kInt},
    {"pontuacao", "id_modalidade", kInt},
    {"pontuacao", "nome_pontuacao", "varchar(80)"},
    {"pontuacao", "valor", kTwoPlaces},

    {"categoria", "id_categoria", kInt},
    {"categoria", "id_modalidade", kInt},
    {"categoria", "nome_categoria", "varchar(80)"},
    {"categoria", "idade_inicial", kInt},
    {"categoria", "idade_final", kInt},
    {"categoria", "observacao", "varchar(255)"},

    {"peso", "id_peso", kInt},
    {"peso", "id_categoria", kInt},
    {"peso", "descricao", "varchar(80)"},
    {"peso", "sexo", kFlag},
    {"peso", "peso_inicial", kTwoPlaces},
    {"peso", "peso_final", kTwoPlaces},
    {"peso", "id_modalidade", kInt},

    {"professor", "id_professor", kInt},
    {"professor", "id_cidade", kInt},
    {"professor", "id_estado", kInt},
    {"professor", "id_bairro", kInt},
    {"professor", "nome_professor", "varchar(80)"},
    {"professor", "endereco", "varchar(80)"},
    {"professor", "numero", "varchar(10)"},
    {"professor", "complemento", "varchar(50)"},
    {"professor", "cep", "varchar(10)"},
    {"professor", "data_nascimento", kDate},
    {"professor", "telefone1", "varchar(14)"},
    {"professor", "telefone2", "varchar(14)"},
    {"professor", "celular", "varchar(14)"},
    {"professor", "rg", "varchar(20)"},
    {"professor", "cpf", "varchar(14)"},
    {"professor", "email", "varchar(50)"},
    {"professor", "observacao", "varchar(255)"},
    {"professor", "facebook", "varchar(255)"},
    {"professor", "twitter", "varchar(255)"},
    {"professor", "foto", "varchar(255)"},
    {"professor", "data_cadastro", kDate},
    {"professor", "ativo", "varchar(3)"},
    {"professor", "id_sede", kInt},

    {"turma", "id_turma", kInt},
    {"turma", "id_modalidade", kInt},
    {"turma", "id_sede", kInt},
    {"turma", "id_professor", kInt},
    {"turma", "nome_turma", "varchar(80)"},
    {"turma", "periodo", "varchar(5)"},
    {"turma", "hora_inicio", kTime},
    {"turma", "hora_fim", kTime},
    {"turma", "observacao", "varchar(255)"},
    {"turma", "seg", kFlag},
    {"turma", "ter", kFlag},
    {"turma", "qua", kFlag},
    {"turma", "qui", kFlag},
    {"turma", "sex", kFlag},
    {"turma", "sab", kFlag},

    {"sede", "id_sede", kInt},
    {"sede", "nome", "varchar(255)"},
    {"sede", "cnpj", "varchar(18)"},
    {"sede", "id_estado", kInt},
    {"sede", "id_cidade", kInt},
    {"sede", "id_bairro", kInt},
    {"sede", "endereco", "varchar(255)"},
    {"sede", "complemento", "varchar(255)"},
    {"sede", "responsavel", "varchar(255)"},
    {"sede", "telefone", "varchar(14)"},
    {"sede", "celular", "varchar(14)"},
    {"sede", "img_relatorio", kPicture},
    {"sede", "img_fundo", kPicture},

    {"aluno", "id_aluno", kInt},
    {"aluno", "id_sede", kInt},
    {"aluno", "id_cidade", kInt},
    {"aluno", "id_estado", kInt},
    {"aluno", "id_bairro", kInt},
    {"aluno", "id_combo", kInt},
    {"aluno", "nome_aluno", "varchar(80)"},
    {"aluno", "endereco", "varchar(80)"},
    {"aluno", "numero", "varchar(10)"},
    {"aluno", "complemento", "varchar(50)"},
    {"aluno", "cep", "varchar(10)"},
    {"aluno", "data_nascimento", kDate},
    {"aluno", "telefone1", "varchar(14)"},
    {"aluno", "telefone2", "varchar(14)"},
    {"aluno", "celular", "varchar(14)"},
    {"aluno", "rg", "varchar(20)"},
    {"aluno", "cpf", "varchar(14)"},
    {"aluno", "email", "varchar(50)"},
    {"aluno", "observacao", "varchar(255)"},
    {"aluno", "facebook", "varchar(255)"},
    {"aluno", "twitter", "varchar(255)"},
    {"aluno", "foto", "varchar(255)"},
    {"aluno", "nome_responsavel", "varchar(80)"},
    {"aluno", "telefone_responsavel", "varchar(14)"},
    {"aluno", "celular_responsavel", "varchar(14)"}, // column names compare without regard to case
    {"aluno", "cpf_responsavel", "varchar(14)"},
    {"aluno", "data_cadastro", kDate},
    {"aluno", "data_alteracao", kDate},
    {"aluno", "ativo", "varchar(3)"},
    {"aluno", "peso", kMoney},
    {"aluno", "alergia", "varchar(250)"},
    {"aluno", "medicamento", "varchar(255)"},
    {"aluno", "imc", kMoney},
    {"aluno", "altura", kMoney},
    {"aluno", "data_matricula", kDate},
    {"aluno", "codigo_aluno", "varchar(20)"},
    {"aluno", "img_foto", kPicture},
    {"aluno", "img_rg_frente", kPicture},
    {"aluno", "img_rg_verso", kPicture},
    {"aluno", "img_cpf", kPicture},
    {"aluno", "sexo", kFlag},
    {"aluno", "nacionalidade", "varchar(100)"},
    {"aluno", "naturalidade", "varchar(100)"},
    {"aluno", "vacinas", "varchar(255)"},
    {"aluno", "nome_responsavel2", "varchar(80)"},
    {"aluno", "telefone_responsavel2", "varchar(14)"},
    {"aluno", "celular_responsavel2", "varchar(14)"},
    {"aluno", "adquiriu_uniforme", "varchar(3)"},

    {"aluno_modalidade", "id_aluno_modalidade", kInt},
    {"aluno_modalidade", "id_aluno", kInt},
    {"aluno_modalidade", "id_modalidade", kInt},
    {"aluno_modalidade", "id_entidade", kInt},
    {"aluno_modalidade", "codigo_aluno", "varchar(10)"},
    {"aluno_modalidade", "id_graduacao", kInt},
    {"aluno_modalidade", "data_ultima_graduacao", kDate},
    {"aluno_modalidade", "id_turma", kInt},
    {"aluno_modalidade", "data_matricula", kDate},
    {"aluno_modalidade", "id_posicao", kInt},
    {"aluno_modalidade", "id_categoria", kInt},
    {"aluno_modalidade", "id_peso", kInt},
    {"aluno_modalidade", "id_federacao", kInt},
    {"aluno_modalidade", "seg", kFlag},
    {"aluno_modalidade", "ter", kFlag},
    {"aluno_modalidade", "qua", kFlag},
    {"aluno_modalidade", "qui", kFlag},
    {"aluno_modalidade", "sex", kFlag},
    {"aluno_modalidade", "sab", kFlag},

    {"aluno_pontuacao", "id_aluno_pontuacao", kInt},
    {"aluno_pontuacao", "id_aluno", kInt},
    {"aluno_pontuacao", "id_modalidade", kInt},
    {"aluno_pontuacao", "id_pontuacao", kInt},
    {"aluno_pontuacao", "data_pontuacao", kDate},

    {"combo", "id_combo", kInt},
    {"combo", "nome_combo", "varchar(80)"},
    {"combo", "observacao", "varchar(255)"},
    {"combo", "id_sede", kInt},

    {"combo_detalhe", "id_combo_detalhe", kInt},
    {"combo_detalhe", "id_combo", kInt},
    {"combo_detalhe", "id_modalidade", kInt},
    {"combo_detalhe", "valor", kMoney},

    {"contas_receber", "id_contas_receber", kInt},
    {"contas_receber", "id_sede", kInt},
    {"contas_receber", "id_aluno", kInt},
    {"contas_receber", "id_usuario", kInt},
    {"contas_receber", "data_emissao", kDate},
    {"contas_receber", "data_vencimento", kDate},
    {"contas_receber", "valor", kMoney},
    {"contas_receber", "juros", kMoney},
    {"contas_receber", "multa", kMoney},
    {"contas_receber", "status", kFlag},
    {"contas_receber", "codigo_barras", "varchar(13)"},
    {"contas_receber", "data_recebimento", kDate},
    {"contas_receber", "desconto", kMoney},

    {"contas_pagar", "id_contas_pagar", kInt},
    {"contas_pagar", "data_vencimento", kDate},
    {"contas_pagar", "data_pagamento", kDate},
    {"contas_pagar", "descricao", "varchar(80)"},
    {"contas_pagar", "paga", "varchar(3)"},
    {"contas_pagar", "observacao", "varchar(250)"},
    {"contas_pagar", "id_sede", kInt},
    {"contas_pagar", "valor", kMoney},

    {"caixa", "id_caixa", kInt},
    {"caixa", "id_usuario", kInt},
    {"caixa", "tipo", kFlag},
    {"caixa", "descricao", "varchar(255)"},
    {"caixa", "valor", kMoney},
    {"caixa", "data_caixa", kDate},
    {"caixa", "forma_pagamento", "varchar(30)"},
    {"caixa", "observacao", "varchar(255)"},
    {"caixa", "id_sede", kInt},

    {"tmp_contas", "id_tmp_contas", kInt},
    {"tmp_contas", "data_vencimento", kDate},
    {"tmp_contas", "id_aluno", kInt},
    {"tmp_contas", "descricao", "varchar(80)"},
    {"tmp_contas", "valor_cr", kMoney},
    {"tmp_contas", "valor_cp", kMoney},

    {"chamada", "id_chamada", kInt},
    {"chamada", "data_chamada", kDate},
    {"chamada", "id_aluno", kInt},
    {"chamada", "id_turma", kInt},

    {"tmp_chamada", "id_aluno", kInt},
    {"tmp_chamada", "data1", kFlag},
    {"tmp_chamada", "data2", kFlag},
    {"tmp_chamada", "data3", kFlag},
    {"tmp_chamada", "data4", kFlag},
    {"tmp_chamada", "data5", kFlag},
    {"tmp_chamada", "data6", kFlag},
    {"tmp_chamada", "data7", kFlag},
    {"tmp_chamada", "data8", kFlag},
    {"tmp_chamada", "data9", kFlag},
    {"tmp_chamada", "data10", kFlag},
    {"tmp_chamada", "data11", kFlag},
    {"tmp_chamada", "data12", kFlag},
    {"tmp_chamada", "data13", kFlag},
    {"tmp_chamada", "data14", kFlag},
    {"tmp_chamada", "data15", kFlag},

    {"atestado", "id_atestado", kInt},
    {"atestado", "id_aluno", kInt},
    {"atestado", "data_inicial", kDate},
    {"atestado", "data_final", kDate},
    {"atestado", "id_sede", kInt},

    {"evento", "id_evento", kInt},
    {"evento", "id_sede", kInt},
    {"evento", "nome", "varchar(100)"},
    {"evento", "data_evento", kDate},
    {"evento", "local", "varchar(100)"},
    {"evento", "endereco", "varchar(100)"},
    {"evento", "complemento", "varchar(100)"},
    {"evento", "id_estado", kInt},
    {"evento", "id_cidade", kInt},
    {"evento", "id_bairro", kInt},
    {"evento", "telefone", "varchar(14)"},
    {"evento", "celular", "varchar(14)"},

    {"evento_aluno", "id_evento_aluno", kInt},
    {"evento_aluno", "id_evento", kInt},
    {"evento_aluno", "id_aluno", kInt},
    {"evento_aluno", "valor_aluno", kTwoPlaces},
    {"evento_aluno", "pago", "varchar(3)"},

    {"evento_valores", "id_evento_valores", kInt},
    {"evento_valores", "id_evento", kInt},
    {"evento_valores", "descricao", "varchar(100)"},
    {"evento_valores", "tipo", kFlag},
    {"evento_valores", "valor", kTwoPlaces},

    {"escalacao", "id_escalacao", kInt},
    {"escalacao", "descricao", "varchar(255)"},
    {"escalacao", "data_escalacao", kDate},
    {"escalacao", "id_categoria", kInt},
    {"escalacao", "id_sede", kInt},

    {"escalacao_aluno", "id_escalacao_aluno", kInt},
    {"escalacao_aluno", "id_escalacao", kInt},
    {"escalacao_aluno", "id_aluno", kInt},
    {"escalacao_aluno", "id_categoria", kInt},

    // The scratch table's own key bears the line-up's key name.
    {"tmp_escalacao", "id_escalacao", kInt},
    {"tmp_escalacao", "nome_aluno", "varchar(255)"},
    {"tmp_escalacao", "rg", "varchar(20)"},
    {"tmp_escalacao", "data_nascimento", kDate},
};

// `type` matches `pattern` exactly, or around its one '*'.
bool typeMatches(const QString& type, const QString& pattern)
{
    // Only the first '*' splits the pattern. Without one, the whole text must match.
    const qsizetype star = pattern.indexOf(u'*');
    if (star < 0)
        return type == pattern;
    // The text before the star must open the type, and the text after it must close the type.
    const QString head = pattern.left(star);
    const QString tail = pattern.mid(star + 1);
    // The length check stops head and tail from sharing characters. For decimal(*,2), head and
    // tail take 8 + 3 = 11 characters, so decimal(,2), which is 11 long, still passes with an
    // empty middle. A shorter type that happens to start and end right cannot pass.
    return type.size() >= head.size() + tail.size() && type.startsWith(head) && type.endsWith(tail);
}

struct Column
{
    // COLUMN_TYPE in lower case, for example varchar(80) or int(11), ready for typeMatches().
    QString type;
    // ORDINAL_POSITION, which counts from 1 in the table. A real column never has 0, so the order
    // check can start from 0.
    int position = 0;
};

// table -> column (lower case) -> type and position, as the database has them.
using Schema = QHash<QString, QHash<QString, Column>>;

// Reads every column of the database the connection currently uses, which DATABASE() names. Column
// names and types are lowered, while table names stay as returned. One Schema entry per table
// holds all of that table's columns.
Schema readSchema(Database& db)
{
    Query q = Query::run(db, u"SELECT table_name, column_name, column_type, ordinal_position "
                             "FROM information_schema.columns WHERE table_schema = DATABASE()"_s);
    Schema schema;
    while (q.next())
        schema[q.value(0).toString()][q.value(1).toString().toLower()] = {q.value(2).toString().toLower(),
                                                                          q.value(3).toInt()};
    return schema;
}

} // namespace

TEST(SchemaColumnsDb, ColumnsFollowTheDataModel)
{
    const Schema schema = readSchema(testDb());

    // The model's column names per table. The first pass fills it, and the second pass uses it to
    // find live columns the model leaves out.
    QHash<QString, QSet<QString>> described;
    QString previousTable;
    QString previousColumn;
    // The ordinal of the last model column found in the current table. Each next one must exceed
    // it.
    int previousPosition = 0;
    for (const Expected& e : kDataModel) {
        const QString table = P(e.table);
        const QString column = P(e.column);
        const std::string where = std::string(e.table) + "." + e.column;
        SCOPED_TRACE(where);
        described[table].insert(column);
        // The list groups each table's columns together, so a change of name starts a new table.
        // The position falls back to 0, so the table's first listed column passes the order check
        // at any ordinal.
        if (table != previousTable) {
            previousTable = table;
            previousColumn.clear();
            previousPosition = 0;
        }
        const auto columns = schema.constFind(table);
        // A missing table would otherwise fail once for each of its columns.
        if (columns == schema.cend())
            continue; // reported once below
        const auto actual = columns->constFind(column);
        // A missing column does not move the order trackers on, so the next column is compared
        // with the last one that was found.
        if (actual == columns->cend()) {
            ADD_FAILURE() << where << " is missing";
            continue;
        }
        // The live type must fit the model's pattern, for example varchar(80) against kText.
        EXPECT_TRUE(typeMatches(actual->type, P(e.type)))
            << where << " is " << actual->type.toStdString() << ", expected " << e.type;
        // Order is relative. Each listed column must come after the previous listed one, so an
        // unlisted column in between passes here and is caught by the second pass. For example,
        // usuario.login at ordinal 2 after id_usuario at 1 passes, but at ordinal 1 it would fail.
        EXPECT_GT(actual->position, previousPosition)
            << where << " stands before " << previousColumn.toStdString() << " instead of after it";
        previousColumn = column;
        previousPosition = actual->position;
    }

    // Visits only the tables the model lists, so extra tables go unchecked in this test.
    for (auto it = described.cbegin(); it != described.cend(); ++it) {
        const QString& table = it.key();
        const auto columns = schema.constFind(table);
        if (columns == schema.cend()) {
            // Reported once here for the whole table. The first pass skipped it silently.
            ADD_FAILURE() << "table " << table.toStdString() << " is missing";
            continue;
        }
        // A table's own id_<table> key is allowed even where the model leaves it out, as with
        // parametro.id_parametro.
        const QString ownSurrogateKey = u"id_"_s + table;
        // Any other live column whose lower-case name the model does not list for this table
        // fails, and its type is shown.
        for (auto c = columns->cbegin(); c != columns->cend(); ++c)
            EXPECT_TRUE(it->contains(c.key()) || c.key() == ownSurrogateKey)
                << table.toStdString() << "." << c.key().toStdString() << " (" << c->type.toStdString()
                << ") is not in the data model";
    }
}

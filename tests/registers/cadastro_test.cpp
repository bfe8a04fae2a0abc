/*
 * Runs the simple registers' screens end to end against the test database, from a table of cases
 * that gives, for each register, the menu code, the list and form classes, the controls to fill,
 * the stored columns, the first refusal, the log text and the duplicate message. DadosCadastro
 * seeds two modalities, one federation and an ADULTO category under each modality, then empties
 * the log, so log checks see only what each test writes. CadastroDb adds helpers that open a new
 * form from its list and that fill and save it while collecting the message boxes. The remaining
 * tests cover the value box's limits, duplicates judged within a parent, the weight class's
 * lookups, the store's own refusals, edit mode and a quick addition that hands the new city back
 * to its caller.
 */
#include "registers/ui/tfrmregistrocadastro.h"
#include "tests/registers/recusacampo.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;

namespace {

// One control, by object name, and the text typed into it.
struct Campo
{
    const char* controle;
    const char* valor;
};

// A column and the value it should hold, compared as text through CONCAT(column, ''), so decimals
// read back as "10.50".
struct Coluna
{
    const char* coluna;
    const char* valor;
};

struct CasoRegistro
{
    // Menu code passed to abreLista to open the register's list.
    int codigo;
    const char* listagem;
    const char* cadastro;
    // Also gives the key column as id_ plus the table name, used for MAX(id_%1) and the per-column
    // lookups.
    const char* tabela;
    QList<Campo> campos;
    QList<Coluna> gravado;        // stored values of the new row
    const char* primeiraMensagem; // saving an empty form
    const char* log;              // the log line up to the key
    const char* nomeLog;          // the name after the key
    const char* duplicado;        // message for the same record again; null = accepted
};

// Other tests pick cases by position: 4 is the federation, 8 the score and 10 the weight class, so
// reordering breaks them. Typed accents are stored without them, for example KARATÊ becomes
// KARATE, while the log keeps the typed name. Decimal commas are stored as points, and MASCULINO
// is stored as M.
const QList<CasoRegistro> kCasos = {
    {4,
     "TFrmEstadoListagem",
     "TFrmEstadoCadastro",
     "estado",
     {{"DbEdtNomeEstado", "ESTADO NÔVO"}, {"DbEdtSiglaEstado", "EN"}},
     {{"nome_estado", "ESTADO NOVO"}, {"sigla_estado", "EN"}},
     "Preencha o nome do estado",
     "INCLUSÃO DO ESTADO ",
     "ESTADO NÔVO",
     "Este estado já se encontra cadastrado"},
    {5,
     "TFrmCidadeListagem",
     "TFrmCidadeCadastro",
     "cidade",
     {{"DblCbNomeEstado", "SAO PAULO"}, {"DbEdtNomeCidade", "CAMPINAS"}},
     {{"nome_cidade", "CAMPINAS"}},
     "Preencha o nome da cidade",
     "INCLUSÃO DA CIDADE ",
     "CAMPINAS",
     nullptr},
    {6,
     "TFrmBairroListagem",
     "TFrmBairroCadastro",
     "bairro",
     {{"DbEdtNomeBairro", "VILA NOVA"}, {"DblCbNomeCidade", "SAO PAULO"}},
     {{"nome_bairro", "VILA NOVA"}},
     "Preencha o nome da cidade",
     "INCLUSÃO DO BAIRRO ",
     "VILA NOVA",
     nullptr},
    {7,
     "TFrmModalidadeListagem",
     "TFrmModalidadeCadastro",
     "modalidade",
     {{"DbEdtNomeModalidade", "KARATÊ"}, {"DbMmoObservacao", "ARTE MARCIAL JAPONÊSA"}},
     {{"nome_modalidade", "KARATE"}, {"observacao", "ARTE MARCIAL JAPONESA"}},
     "Preencha o nome da modalidade",
     "INCLUSÃO DA MODALIDADE ",
     "KARATÊ",
     "Esta modalidade já se encontra cadastrada"},
    {38,
     "TFrmFederacaoListagem",
     "TFrmFederacaoCadastro",
     "federacao",
     {{"DblCbModalidade", "JUDO"}, {"DbEdtNomeFederacao", "FEDERAÇÃO PAULISTA"}, {"DbEdtSigla", "FPJ"}},
     {{"nome_federacao", "FEDERACAO PAULISTA"}, {"sigla", "FPJ"}},
     "Preencha a modalidade",
     "INCLUSÃO DA FEDERAÇÃO ",
     "FEDERAÇÃO PAULISTA",
     "Esta federacao já se encontra cadastrada"},
    {40,
     "TFrmEntidadeListagem",
     "TFrmEntidadeCadastro",
     "entidade",
     {{"DblCbFederacao", "FEDERACAO BASE"}, {"DbEdtNomeEntidade", "ACADEMIA CENTRAL"}},
     {{"nome_entidade", "ACADEMIA CENTRAL"}},
     "Preencha a federação",
     "INCLUSÃO DA ENTIDADE ",
     "ACADEMIA CENTRAL",
     "Esta entidade já se encontra cadastrada"},
    {41,
     "TFrmPosicaoListagem",
     "TFrmPosicaoCadastro",
     "posicao",
     {{"DblCbModalidade", "JUDO"}, {"DbEdtNomePosicao", "PIVÔ"}},
     {{"nome_posicao", "PIVO"}},
     "Preencha a modalidade",
     "INCLUSÃO DA POSIÇÃO ",
     "PIVÔ",
     "Esta posição já se encontra cadastrada"},
    {9,
     "TFrmGraduacaoListagem",
     "TFrmGraduacaoCadastro",
     "graduacao",
     {{"DblCbModalidade", "JUDO"}, {"DbEdtNomeGraduacao", "FAIXA PRETA"}},
     {{"nome_graduacao", "FAIXA PRETA"}},
     "Preencha a modalidade",
     "INCLUSÃO DA GRADUAÇÃO ",
     "FAIXA PRETA",
     "Esta graduação já se encontra cadastrada"},
    {42,
     "TFrmPontuacaoListagem",
     "TFrmPontuacaoCadastro",
     "pontuacao",
     {{"DblCbModalidade", "JUDO"}, {"DbEdtNomePontuacao", "OURO"}, {"DbEdtValor", "10,5"}},
     {{"nome_pontuacao", "OURO"}, {"valor", "10.50"}},
     "Preencha a modalidade",
     "INCLUSÃO DA PONTUAÇÃO ",
     "OURO",
     "Esta pontuação já se encontra cadastrada"},
    {8,
     "TFrmCategoriaListagem",
     "TFrmCategoriaCadastro",
     "categoria",
     {{"DblCbModalidade", "JUDO"},
      {"DbEdtNomeCategoria", "JUVENIL"},
      {"DbEdtIdadeInicial", "17"},
      {"DbEdtIdadeFinal", "15"}},
     {{"nome_categoria", "JUVENIL"}, {"idade_inicial", "17"}, {"idade_final", "15"}},
     "Preencha a modalidade",
     "INCLUSÃO DA CATEGORIA ",
     "JUVENIL",
     "Esta categoria já se encontra cadastrada"},
    {39,
     "TFrmPesoListagem",
     "TFrmPesoCadastro",
     "peso",
     {{"DblCbModalidade", "JUDO"},
      {"DblCbCategoria", "ADULTO"},
      {"DbEdtDescricao", "LEVE"},
      {"DbCbSexo", "MASCULINO"},
      {"DbEdtPesoInicial", "60"},
      {"DbEdtPesoFinal", "66,5"}},
     {{"descricao", "LEVE"}, {"sexo", "M"}, {"peso_inicial", "60.00"}, {"peso_final", "66.50"}},
     "Preencha a modalidade",
     "INCLUSÃO DA TABELA DE PESO ",
     "LEVE",
     "Esta descrição já se encontra cadastrada"},
};

// The parents the registers' records hang on, for the store and the screen cases alike.
class DadosCadastro : public AjudasDoBanco
{
protected:
    // The two ADULTO categories, one per modality, let the weight-class test see two entries
    // before a modality is chosen and one after. FEDERACAO BASE under JUDO is the parent the
    // entity case selects.
    void insereDados()
    {
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        outra = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        insere("INSERT INTO federacao (nome_federacao, sigla, id_modalidade) VALUES ('FEDERACAO BASE', 'FB', "
               ":m)",
               {{u":m"_s, judo}});
        insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES "
               "(:m, 'ADULTO', 18, 29)",
               {{u":m"_s, judo}});
        insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES "
               "(:m, 'ADULTO', 18, 29)",
               {{u":m"_s, outra}});
        // The log is emptied after seeding, so the store test can expect zero log rows and the
        // edit test can read a single unordered row.
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // Row ids of the two seeded modalities; they stay 0 until insereDados runs.
    qint64 judo = 0;
    qint64 outra = 0;
};

class CadastroStoreDb : public StoreDb, public DadosCadastro
{
protected:
    // Base setup has to run first so the seed inserts go into the prepared test database.
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }
};

class CadastroDb : public RegisterDb, public DadosCadastro
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Opens the list by its menu code, presses its Novo button and waits briefly for the form to
    // appear. Returns null when the list fails to open, or whatever tela finds for the form class,
    // which may also be null.
    ui::Tela* novo(const CasoRegistro& c)
    {
        ui::Tela* lista = abreLista(c.codigo, c.listagem);
        if (!lista)
            return nullptr;
        clica(lista, "SbNovo");
        QTest::qWait(5);
        return tela(c.cadastro);
    }

    // Fills and saves; returns the message boxes shown.
    QStringList grava(ui::Tela* cadastro, const CasoRegistro& c)
    {
        for (const Campo& campo : c.campos) {
            preenche(cadastro, campo.controle, P(campo.valor));
            // Return on the modality lookup makes it narrow the lookups that depend on it, as the
            // weight-class test shows with its categories.
            if (P(campo.controle) == u"DblCbModalidade"_s)
                QTest::keyClick(filho<QWidget>(cadastro, campo.controle), Qt::Key_Return);
        }
        // Collects the text of each box raised while saving, so an empty list means the save went
        // through without a message.
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
        return respostas.textos();
    }
};

} // namespace

TEST_F(CadastroDb, EachRegisterSavesItsColumnsLogsItsWordsAndChecksDuplicates)
{
    // Each case follows the same path: saving the empty form shows the first refusal, the filled
    // form saves silently, the new row's columns and its log line are checked, and then the same
    // record is tried again from the list.
    for (const CasoRegistro& c : kCasos) {
        SCOPED_TRACE(c.cadastro);
        ui::Tela* cadastro = novo(c);
        ASSERT_NE(cadastro, nullptr);
        {
            RespondeModais respostas;
            clica(cadastro, "SbGravar");
            // value(0) yields an empty string when no box appeared, so a missing refusal shows up
            // as a mismatch rather than a crash.
            EXPECT_EQ(respostas.textos().value(0), P(c.primeiraMensagem));
        }
        salvaCaptura(cadastro, P(c.cadastro));
        EXPECT_EQ(grava(cadastro, c), QStringList{});
        const QString tabela = P(c.tabela);
        // The newest key is taken as the new row's key, and it also becomes part of the expected
        // log text.
        const QString id = db::Query::scalar(testDb(), u"SELECT MAX(id_%1) FROM %1"_s.arg(tabela)).toString();
        for (const Coluna& col : c.gravado)
            EXPECT_EQ(db::Query::scalar(
                          testDb(),
                          u"SELECT CONCAT(%1, '') FROM %2 WHERE id_%2 = :id"_s.arg(P(col.coluna), tabela),
                          {{u":id"_s, id}})
                          .toString(),
                      P(col.valor))
                << col.coluna;
        // The log line is the case's prefix, then the key, then " - " and the name as typed, for
        // example "INCLUSÃO DO ESTADO " plus the key plus " - ESTADO NÔVO".
        EXPECT_EQ(escalar("SELECT descricao FROM log ORDER BY id_log DESC LIMIT 1").toString(),
                  P(c.log) + id + u" - "_s + P(c.nomeLog));

        ui::Tela* lista = tela(c.listagem);
        ASSERT_NE(lista, nullptr) << "back to the list after saving";
        clica(lista, "SbNovo");
        QTest::qWait(5);
        cadastro = tela(c.cadastro);
        const QStringList mensagens = grava(cadastro, c);
        // Cases with a duplicate message expect only that box and then cancel the form. City and
        // neighbourhood accept the second identical record.
        if (c.duplicado) {
            EXPECT_EQ(mensagens, QStringList{P(c.duplicado)});
            clica(cadastro, "SbCancelar");
        } else {
            EXPECT_EQ(mensagens, QStringList{});
        }
        QTest::qWait(5);
        ASSERT_NE(tela(c.listagem), nullptr);
        // The list is closed so the next case opens a new one.
        tela(c.listagem)->close();
    }
}

TEST_F(CadastroDb, TheValueBoxKeepsEveryDigitThatFitsAndRefusesTheRest)
{
    struct Caso
    {
        const char* digitado;
        const char* mensagem; // shown while typing; null = none
        const char* caixa;
        const char* gravado;
    };
    // Each row gives the text typed, the box shown while typing, the box's final text and the
    // stored value. For "1234567" the seventh digit is refused and 123456 is kept. For "1,505" the
    // third decimal is refused, so "1,50" is kept and 1.50 is stored.
    const Caso casos[] = {
        {"1500", nullptr, "1500", "1500.00"},
        {"999,99", nullptr, "999,99", "999.99"},
        {"123456", nullptr, "123456", "123456.00"},
        {"1234567", "O valor pode ter no máximo 6 caracteres", "123456", "123456.00"},
        {"1,505", "O valor pode ter no máximo 2 casas decimais", "1,50", "1.50"},
    };
    // Case 8 is the score register, the one with the DbEdtValor box.
    const CasoRegistro& pontuacao = kCasos.at(8);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        ui::Tela* cadastro = novo(pontuacao);
        ASSERT_NE(cadastro, nullptr);
        preenche(cadastro, "DblCbModalidade", u"JUDO"_s);
        // A different name for each row keeps the duplicate check out of the way and lets the
        // stored value be found by name.
        preenche(cadastro, "DbEdtNomePontuacao", u"PONTO %1"_s.arg(++n));
        auto* valor = filho<QLineEdit>(cadastro, "DbEdtValor");
        {
            RespondeModais respostas;
            digita(valor, P(c.digitado));
            EXPECT_EQ(respostas.textos(), c.mensagem ? QStringList{P(c.mensagem)} : QStringList{});
        }
        EXPECT_EQ(valor->text(), P(c.caixa));
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{});
        EXPECT_EQ(escalar("SELECT CONCAT(valor, '') FROM pontuacao WHERE nome_pontuacao = :n",
                          {{u":n"_s, u"PONTO %1"_s.arg(n)}})
                      .toString(),
                  P(c.gravado));
        tela(pontuacao.listagem)->close();
    }
}

TEST_F(CadastroDb, DuplicatesAreJudgedWithinTheirParent)
{
    // The same federation in another modality, the same weight class for the other sex.
    CasoRegistro federacao = kCasos.at(4);
    CasoRegistro peso = kCasos.at(10);
    // c is a copy, so changing its fields leaves kCasos untouched. In the federation case
    // campos[0] is the modality, which becomes BOXE; in the weight case campos[3] is the sex,
    // which becomes FEMININO.
    for (CasoRegistro c : {federacao, peso}) {
        SCOPED_TRACE(c.cadastro);
        EXPECT_EQ(grava(novo(c), c), QStringList{});
        tela(c.listagem)->close();
        if (c.codigo == 38)
            c.campos[0].valor = "BOXE";
        else
            c.campos[3].valor = "FEMININO";
        EXPECT_EQ(grava(novo(c), c), QStringList{});
        tela(c.listagem)->close();
    }
    // Two federations with the same name, one per modality, prove the duplicate check is scoped to
    // the parent.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM federacao WHERE nome_federacao = 'FEDERACAO PAULISTA'").toInt(),
              2);
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT sexo) FROM peso WHERE descricao = 'LEVE'").toInt(), 2);
}

TEST_F(CadastroDb, WeightClassNarrowsCategoriesByModalityAndRefusesAnUnknownSex)
{
    ui::Tela* cadastro = novo(kCasos.at(10));
    ASSERT_NE(cadastro, nullptr);
    auto* categorias = filho<ui::LookupCombo>(cadastro, "DblCbCategoria");
    // Both seeded ADULTO categories are listed before a modality narrows them.
    EXPECT_EQ(categorias->count(), 2);
    preenche(cadastro, "DblCbModalidade", u"JUDO"_s);
    QTest::keyClick(filho<QWidget>(cadastro, "DblCbModalidade"), Qt::Key_Return);
    // After JUDO and Return only JUDO's category remains, labelled with its modality, and focus
    // moves on to the category.
    EXPECT_EQ(categorias->count(), 1);
    EXPECT_EQ(categorias->itemText(0), u"ADULTO - JUDO"_s);
    EXPECT_EQ(cadastro->focusWidget(), categorias);

    auto* sexo = filho<QComboBox>(cadastro, "DbCbSexo");
    sexo->setFocus();
    sexo->setEditText(u"OUTRO"_s);
    RespondeModais respostas;
    // An unknown sex is refused when Return is pressed, and focus stays on the sex box.
    QTest::keyClick(sexo, Qt::Key_Return);
    EXPECT_EQ(respostas.textos(), QStringList{u"Preencha com FEMININO ou MASCULINO"_s});
    EXPECT_EQ(cadastro->focusWidget(), sexo);
}

// RegistroStore refuses by itself, with the screen's words, a record its register's rules
// refuse; the record travels as typed, by column.
TEST_F(CadastroStoreDb, TheStoreRefusesWhatTheRegistersRulesRefuse)
{
    const QString modalidade = QString::number(judo);
    const QString categoria = escalar("SELECT MIN(id_categoria) FROM categoria").toString();
    struct Caso
    {
        const char* cadastro;
        QVariantMap digitados;
        const char* mensagem;
    };
    // Each record breaks one rule of its register. The weight case is complete, but its sex is the
    // stored letter M rather than a word as typed, so the store refuses it.
    const Caso casos[] = {
        {"TFrmEstadoCadastro",
         {{u"nome_estado"_s, u"  "_s}, {u"sigla_estado"_s, u"XX"_s}},
         "Preencha o nome do estado"},
        {"TFrmCidadeCadastro", {{u"nome_cidade"_s, u"CAMPINAS"_s}}, "Preencha o nome do estado"},
        {"TFrmPosicaoCadastro", {{u"id_modalidade"_s, modalidade}}, "Preencha o nome da posicao"},
        {"TFrmPontuacaoCadastro",
         {{u"id_modalidade"_s, modalidade}, {u"nome_pontuacao"_s, u"OURO"_s}, {u"valor"_s, u"DEZ"_s}},
         "Valor inválido em Valor"},
        {"TFrmCategoriaCadastro",
         {{u"id_modalidade"_s, modalidade}, {u"nome_categoria"_s, u"MIRIM"_s}, {u"idade_inicial"_s, u"7"_s}},
         "Preencha a idade final"},
        {"TFrmPesoCadastro",
         {{u"id_modalidade"_s, modalidade},
          {u"id_categoria"_s, categoria},
          {u"sexo"_s, u"M"_s},
          {u"descricao"_s, u"LEVE"_s},
          {u"peso_inicial"_s, u"60"_s},
          {u"peso_final"_s, u"66"_s}},
         "Preencha com FEMININO ou MASCULINO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cadastro);
        // The register definition is found by its form class name, and the store is built with the
        // logged-in user.
        const registers::DefinicaoRegistro* definicao = registers::definicaoPorClasse(P(c.cadastro));
        ASSERT_NE(definicao, nullptr);
        registers::RegistroStore store(testDb(), funcoes, *definicao, sessao.AUXIdUsuarioLogado);
        const QString contagem = u"SELECT COUNT(*) FROM %1"_s.arg(definicao->tabela);
        const int antes = escalar(contagem.toUtf8().constData()).toInt();
        // Inserting and changing row 1 must both be refused with the screen's message, and the row
        // count must not change.
        EXPECT_EQ(recusaDoCampo([&] { store.insere(c.digitados, u"NOME"_s); }), P(c.mensagem));
        EXPECT_EQ(recusaDoCampo([&] { store.altera(u"1"_s, c.digitados, u"NOME"_s); }), P(c.mensagem));
        EXPECT_EQ(escalar(contagem.toUtf8().constData()).toInt(), antes);
    }
    // No refused attempt writes a log line, so the log emptied by the seed is still empty.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

TEST_F(CadastroDb, EditModeLocksTheParentsAndLogsTheRegistersOwnWords)
{
    const qint64 posicao =
        insere("INSERT INTO posicao (id_modalidade, nome_posicao) VALUES (:m, 'ALA')", {{u":m"_s, judo}});
    ui::Tela* lista = abreLista(41, "TFrmPosicaoListagem");
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbEditar");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmPosicaoCadastro");
    ASSERT_NE(cadastro, nullptr);
    // In edit mode the parent modality is shown but disabled.
    EXPECT_FALSE(filho<QWidget>(cadastro, "DblCbModalidade")->isEnabled());
    EXPECT_EQ(filho<ui::LookupCombo>(cadastro, "DblCbModalidade")->currentText(), u"JUDO"_s);
    preenche(cadastro, "DbEdtNomePosicao", u"ALA DIREITA"_s);
    clica(cadastro, "SbGravar");
    QTest::qWait(5);
    EXPECT_EQ(
        escalar("SELECT nome_posicao FROM posicao WHERE id_posicao = :id", {{u":id"_s, posicao}}).toString(),
        u"ALA DIREITA"_s);
    // The change is logged with the register's own word, POSICAO without the accent, followed by
    // the key and the new name.
    EXPECT_EQ(escalar("SELECT descricao FROM log").toString(),
              u"ALTERAÇÃO DA POSICAO %1 - ALA DIREITA"_s.arg(posicao));
    // Editing never runs the duplicate check, so saving the unchanged row again works.
    lista = tela("TFrmPosicaoListagem");
    clica(lista, "SbEditar");
    QTest::qWait(5);
    RespostasSemModais semMensagem;
    clica(tela("TFrmPosicaoCadastro"), "SbGravar");
}

TEST_F(CadastroDb, AQuickAdditionReturnsTheNewCityToItsCaller)
{
    // A bare widget named after the caller form acts as the caller; it is hidden while the nested
    // form is open and shown again after the save.
    QWidget chamador;
    chamador.setObjectName(u"FrmSedeCadastro"_s);
    chamador.show();
    const QString sp = escalar("SELECT id_estado FROM estado WHERE sigla_estado = 'SP'").toString();
    QPointer<registers::TFrmRegistroCadastro> cidade = qobject_cast<registers::TFrmRegistroCadastro*>(
        registro().cria(u"TFrmCidadeCadastro"_s, principal->contexto()));
    ASSERT_NE(cidade, nullptr);
    QString recebida;
    QObject::connect(cidade, &ui::TFrmPadraoCadastro::registroGravado, &chamador,
                     [&](const QString& k) { recebida = k; });
    cidade->inicia(ui::ModoEdicao::Novo, {});
    // The predefined state is locked, as the disabled check below shows, so the new city is stored
    // under it.
    cidade->predefine(u"DblCbNomeEstado"_s, sp);
    cidade->defineChamador(&chamador, u"FrmSedeCadastro"_s);
    cidade->show();
    EXPECT_FALSE(chamador.isVisible());
    EXPECT_EQ(cidade->quemChamou(), u"FrmSedeCadastro"_s);
    EXPECT_FALSE(filho<QWidget>(cidade, "DblCbNomeEstado")->isEnabled());

    preenche(cidade, "DbEdtNomeCidade", u"SANTOS"_s);
    clica(cidade, "SbGravar");
    QTest::qWait(5);
    EXPECT_TRUE(chamador.isVisible());
    // registroGravado hands the caller the new city's key.
    EXPECT_EQ(recebida, escalar("SELECT id_cidade FROM cidade WHERE nome_cidade = 'SANTOS'").toString());
    EXPECT_EQ(escalar("SELECT id_estado FROM cidade WHERE nome_cidade = 'SANTOS'").toString(), sp);
    // A second wait gives the event loop a turn before the QPointer is checked, because it clears
    // only when the form object is destroyed.
    QTest::qWait(5);
    EXPECT_TRUE(cidade.isNull()) << "the nested screen is released when it closes";
    EXPECT_EQ(tela("TFrmCidadeListagem"), nullptr) << "a quick addition never opens the list";
}

/*
 * Tests the user register, the access (permissions) screen and one report against a test database.
 * It covers who may delete whom and what a deletion takes with it, password hashing, store-level
 * refusals, granting and removing full access per location, saving one screen's boxes, failed or
 * refused reads and writes, the reset of the access screen when a look-up is entered, and printing
 * only the searched rows. DadosDosUsuarios seeds a second location, the CHEFE administrator with
 * full rights on every screen in location 1, COMUM with a hashed password, one log line and blank
 * rights to id_tela 7 in both locations, and the inactive PARADO. UsuarioDb seeds before its base
 * SetUp, and conta counts rows for one user.
 */
#include "core/passwordhash.h"
#include "core/recusa.h"
#include "db/pontosdefalha.h"
#include "registers/store/usuariostore.h"
#include "reports/ui/reportpreview.h"
#include "tests/registers/recusacampo.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "ui/base/falha.h"

#include <QFile>

#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;

namespace {

// The users and their permissions, for the store and the screen cases alike.
class DadosDosUsuarios : public AjudasDoBanco
{
protected:
    // A second administrator (so user 1 can be the one selected) and an ordinary user with
    // log lines and permissions in two locations.
    void insereDados()
    {
        testDb();
        sede2 =
            insere("INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, celular) "
                   "SELECT 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' FROM sede WHERE "
                   "id_sede = 1");
        // CHEFE gets full rights on every screen of location 1, so he can open the user list and
        // try to delete user 1.
        chefe =
            insere("INSERT INTO usuario (login, senha, nome, ativo) VALUES ('CHEFE', '', 'CHEFE', 'SIM')");
        db::Query::execute(
            testDb(),
            u"INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
            "excluir, imprimir, pesquisar) SELECT :u, id_tela, 1, 'S', 'S', 'S', 'S', 'S', 'S' FROM tela"_s,
            {{u":u"_s, chefe}});
        // COMUM's password is the hash of VELHA. His access rows in both locations and his log
        // line let the deletion test show that all of them go with him.
        comum = insere(
            "INSERT INTO usuario (login, senha, nome, ativo) VALUES ('COMUM', :s, 'USUARIO COMUM', 'SIM')",
            {{u":s"_s, hashPassword(u"VELHA"_s)}});
        // PARADO is inactive (NÃO), for the check that the access screen does not offer him.
        insere(
            "INSERT INTO usuario (login, senha, nome, ativo) VALUES ('PARADO', '', 'USUARIO PARADO', 'NÃO')");
        for (const qint64 sede : {qint64(1), sede2})
            insere("INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
                   "excluir, "
                   "imprimir, pesquisar) VALUES (:u, 7, :s, 'N', 'N', 'N', 'N', 'N', 'N')",
                   {{u":u"_s, comum}, {u":s"_s, sede}});
        insere("INSERT INTO log (id_usuario, descricao, data_log) VALUES (:u, 'ACESSOU O SISTEMA', NOW())",
               {{u":u"_s, comum}});
    }

    qint64 sede2 = 0, chefe = 0, comum = 0;
};

class UsuarioStoreDb : public StoreDb, public DadosDosUsuarios
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }
};

class UsuarioDb : public RegisterDb, public DadosDosUsuarios
{
protected:
    // The rows are in place before the program starts.
    void SetUp() override
    {
        insereDados();
        RegisterDb::SetUp();
    }

    void seleciona(QWidget* lista, const QString& nome)
    {
        auto* grade = filho<QTableView>(lista, "DbgDados");
        for (int row = 0; row < grade->model()->rowCount(); ++row)
            if (celula(lista, row, 0) == nome)
                grade->selectRow(row);
    }

    // Counts rows for a query whose :u parameter is bound to the given user.
    int conta(const char* sql, qint64 usuario) { return escalar(sql, {{u":u"_s, usuario}}).toInt(); }
};

// Extracts a PDF's text with the pdftotext program, keeping the layout and writing to standard
// output. It waits up to 30 seconds, and the text is empty if the program cannot run.
QString textoDoPdf(const QString& pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The logged-in administrator cannot delete his own user. After logging in as CHEFE, user 1 is
// still refused. Deleting COMUM after the confirmation removes his user, his access rows and his
// log lines, and the deletion is logged under CHEFE.
TEST_F(UsuarioDb, NobodyDeletesHimselfOrUserOneAndADeletedUserTakesHisRows)
{
    ui::Tela* lista = abreLista(2, "TFrmUsuarioListagem");
    ASSERT_NE(lista, nullptr);
    struct Caso
    {
        const char* nome;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"ADMINISTRADOR", {u"Você não pode excluir seu próprio usuário"_s}},
    };
    for (const Caso& c : casos) {
        seleciona(lista, P(c.nome));
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        EXPECT_EQ(respostas.textos(), c.mensagens);
    }
    lista->close();

    // Another administrator may not delete user 1 either.
    entraComo(*dados, *principal, QString::number(chefe));
    lista = abreLista(2, "TFrmUsuarioListagem");
    seleciona(lista, u"ADMINISTRADOR"_s);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        EXPECT_EQ(respostas.textos(), QStringList{u"Você não pode excluir esse usuário"_s});
    }
    seleciona(lista, u"USUARIO COMUM"_s);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        // Only the confirmation box appears, and Sim answers it.
        EXPECT_EQ(respostas.textos(), QStringList{u"Confirma a exclusão do registro ?"_s});
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM usuario WHERE id_usuario = :u", comum), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u", comum), 0) << "every location";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM log WHERE id_usuario = :u", comum), 0);
    EXPECT_EQ(escalar("SELECT descricao FROM log WHERE id_usuario = :u ORDER BY id_log DESC LIMIT 1",
                      {{u":u"_s, chefe}})
                  .toString(),
              u"EXCLUSÃO DO USUÁRIO %1 - USUARIO COMUM"_s.arg(comum));
}

// A new user needs a password, which is stored as a hash of the upper-cased text. Editing with the
// box left empty keeps the stored hash.
TEST_F(UsuarioDb, PasswordsAreHashedAndAnEmptyBoxKeepsTheStoredOne)
{
    ui::Tela* lista = abreLista(2, "TFrmUsuarioListagem");
    clica(lista, "SbNovo");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmUsuarioCadastro");
    ASSERT_NE(cadastro, nullptr);
    preenche(cadastro, "DbEdtNome", u"maria d'ávila"_s);
    preenche(cadastro, "DbEdtLogin", u"maria"_s);
    preenche(cadastro, "DbEdtTelefone", u"1133334444"_s);
    {
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        EXPECT_EQ(respostas.textos(), QStringList{u"Preencha a senha do usuário"_s});
    }
    preenche(cadastro, "EdtSenha", u"segredo"_s);
    {
        // This save must raise no modal box.
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
    }
    QTest::qWait(5);
    const QString id = escalar("SELECT id_usuario FROM usuario WHERE login = 'MARIA'").toString();
    const QString hash = escalar("SELECT senha FROM usuario WHERE login = 'MARIA'").toString();
    // The password typed as segredo verifies as SEGREDO, so it was upper-cased before hashing.
    EXPECT_TRUE(verifyPassword(u"SEGREDO"_s, hash));
    EXPECT_EQ(escalar("SELECT nome FROM usuario WHERE login = 'MARIA'").toString(), u"MARIA D'AVILA"_s);
    EXPECT_EQ(escalar("SELECT telefone FROM usuario WHERE login = 'MARIA'").toString(), u"(11)3333-4444"_s);

    lista = tela("TFrmUsuarioListagem");
    ASSERT_NE(lista, nullptr);
    seleciona(lista, u"MARIA D'AVILA"_s);
    clica(lista, "SbEditar");
    QTest::qWait(5);
    cadastro = tela("TFrmUsuarioCadastro");
    EXPECT_TRUE(filho<QLineEdit>(cadastro, "EdtSenha")->text().isEmpty())
        << "a stored password is never shown";
    // The login cannot be changed on edit.
    EXPECT_FALSE(filho<QLineEdit>(cadastro, "DbEdtLogin")->isEnabled());
    preenche(cadastro, "DbEdtEmail", u"maria@exemplo.com"_s);
    salvaCaptura(cadastro, u"usuario_cadastro"_s);
    clica(cadastro, "SbGravar");
    QTest::qWait(5);
    // The empty password box left the hash untouched.
    EXPECT_EQ(escalar("SELECT senha FROM usuario WHERE id_usuario = :id", {{u":id"_s, id}}).toString(), hash);
    EXPECT_EQ(escalar("SELECT email FROM usuario WHERE id_usuario = :id", {{u":id"_s, id}}).toString(),
              u"MARIA@EXEMPLO.COM"_s);
}

// The store refuses by itself what the edit screen checks, with the screen's words.
TEST_F(UsuarioStoreDb, TheStoreRefusesAnIncompleteUserWithTheScreensMessages)
{
    using Dados = registers::UsuarioStore::Dados;
    // ativo takes SIM or NÃO, and the record is valid with NÃO.
    Dados valido;
    valido.login = u"NOVO"_s;
    valido.nome = u"USUARIO NOVO"_s;
    valido.ativo = u"NÃO"_s;
    struct Caso
    {
        const char* mensagem;
        std::function<void(Dados&)> muda;
    };
    const Caso casos[] = {
        {"Preencha o nome do usuário", [](Dados& d) { d.nome = u" "_s; }},
        {"Preencha o login do usuário", [](Dados& d) { d.login.clear(); }},
        {"Preencha com SIM ou NÃO", [](Dados& d) { d.ativo = u"TALVEZ"_s; }},
        {"Preencha com SIM ou NÃO", [](Dados& d) { d.ativo.clear(); }},
    };
    // The store takes only the logged-in user's id from the session.
    registers::UsuarioStore store(testDb(), funcoes, sessao.AUXIdUsuarioLogado);
    const QString antes =
        escalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nome), MAX(senha)) FROM usuario").toString();
    // The seed left one log line, so the final count is compared with this start value rather than
    // with zero.
    const int linhasDoLog = escalar("SELECT COUNT(*) FROM log").toInt();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Dados d = valido;
        caso.muda(d);
        // Both calls are given a password, so only the spoiled field can cause the refusal.
        EXPECT_EQ(recusaDoCampo([&] { store.insere(d, u"SENHA"_s); }), P(caso.mensagem));
        EXPECT_EQ(recusaDoCampo([&] { store.altera(QString::number(comum), d, u"SENHA"_s); }),
                  P(caso.mensagem));
    }
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nome), MAX(senha)) FROM usuario").toString(),
              antes);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), linhasDoLog);
}

// Granting full access to COMUM in location 1 must update his existing row and add the rest, never
// duplicating one. Removing deletes only location 1's rows, and user 1's access cannot be removed.
TEST_F(UsuarioDb, GrantAllUpdatesRowsOnceAndRemoveAllKeepsOtherLocations)
{
    ui::Tela* acesso = abreLista(10, "TFrmAcessoCadastro");
    ASSERT_NE(acesso, nullptr);
    auto* usuarios = filho<ui::LookupCombo>(acesso, "DblCbNomeUsuario");
    // findText gives -1 when no item has the text.
    EXPECT_EQ(usuarios->findText(u"USUARIO PARADO"_s), -1) << "inactive users are not offered";
    preenche(acesso, "DblCbNomeUsuario", u"USUARIO COMUM"_s);
    preenche(acesso, "DblCbSede", u"SEDE PRINCIPAL"_s);
    filho<QPushButton>(acesso, "BtnPesquisar")->click();
    EXPECT_EQ(filho<QListWidget>(acesso, "DbGrdTelas")->count(), 50);
    salvaCaptura(acesso, u"acesso"_s);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(acesso, "SbLiberaAcessoIrrestrito");
        EXPECT_EQ(respostas.textos(),
                  (QStringList{u"Liberar acesso completo ao sistema para o usuário selecionado?"_s,
                               u"Liberação completa realizada com sucesso"_s}));
    }
    // There are 50 rows in all, one per listed screen, so the seeded row for screen 7 was updated
    // rather than added again.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u AND id_sede = 1", comum), 50);
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u AND id_sede = 1 AND acesso_permitido = "
              "'S' "
              "AND novo = 'S' AND alterar = 'S' AND excluir = 'S' AND imprimir = 'S' AND pesquisar = 'S'",
              comum),
        50);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(acesso, "SbRemoveAcessoIrrestrito");
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u AND id_sede = 1", comum), 0);
    // The row for the second location remains.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u", comum), 1)
        << "the other location stays";

    preenche(acesso, "DblCbNomeUsuario", u"ADMINISTRADOR"_s);
    preenche(acesso, "DblCbSede", u"SEDE PRINCIPAL"_s);
    filho<QPushButton>(acesso, "BtnPesquisar")->click();
    RespondeModais respostas;
    clica(acesso, "SbRemoveAcessoIrrestrito");
    EXPECT_EQ(respostas.textos(), QStringList{u"Você não pode excluir o acesso desse usuário"_s});
    // User 1 keeps his 50 rows.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u", 1), 50);
}

// Selects screen 7 by the id stored under Qt::UserRole, ticks access and print, and saves. Only
// that user's row for that screen and location changes, read here in the order access, new,
// change, delete, print, search.
TEST_F(UsuarioDb, OneScreensBoxesAreSavedForThatUserAndLocation)
{
    ui::Tela* acesso = abreLista(10, "TFrmAcessoCadastro");
    preenche(acesso, "DblCbNomeUsuario", u"USUARIO COMUM"_s);
    preenche(acesso, "DblCbSede", u"SEDE PRINCIPAL"_s);
    filho<QPushButton>(acesso, "BtnPesquisar")->click();
    auto* telas = filho<QListWidget>(acesso, "DbGrdTelas");
    for (int i = 0; i < telas->count(); ++i)
        if (telas->item(i)->data(Qt::UserRole).toString() == u"7")
            telas->setCurrentRow(i);
    EXPECT_FALSE(filho<QCheckBox>(acesso, "CkbAcesso")->isChecked());
    filho<QCheckBox>(acesso, "CkbAcesso")->setChecked(true);
    filho<QCheckBox>(acesso, "CkbImprimir")->setChecked(true);
    RespondeModais respostas;
    filho<QPushButton>(acesso, "BtnAtualizar")->click();
    EXPECT_EQ(respostas.textos(), QStringList{u"Permissões atualizadas com sucesso !"_s});
    EXPECT_EQ(
        escalar(
            "SELECT CONCAT(acesso_permitido, novo, alterar, excluir, imprimir, pesquisar) FROM tela_acesso "
            "WHERE id_usuario = :u AND id_tela = 7 AND id_sede = 1",
            {{u":u"_s, comum}})
            .toString(),
        u"SNNNSN"_s);
    EXPECT_EQ(telas->currentItem()->data(Qt::UserRole).toString(), u"7"_s) << "back on the screen just saved";
}

// A read or write of the access screen that fails tells the desk the system's message, never
// the driver's text; a refusal shows its own text and escapes nothing.
TEST_F(UsuarioDb, AFailedReadOrWriteShowsTheSystemsMessageAndARefusalEscapesNothing)
{
    ui::Tela* acesso = abreLista(10, "TFrmAcessoCadastro");
    ASSERT_NE(acesso, nullptr);
    auto* telas = filho<QListWidget>(acesso, "DbGrdTelas");
    const QString pergunta = u"Remover acesso completo ao sistema para o usuário selecionado?"_s;
    const QString erroPermissoes = u"Erro ao atualizar permissões.\nContate o Administrador do Sistema"_s;
    const QString recusada = u"Permissão recusada"_s;
    // Two ways to fail: renaming the table away makes the statement fail in the database, and a
    // failure point throws a Recusa for any SQL that names tela_acesso.
    enum class Modo
    {
        TabelaAusente,
        Recusa
    };
    struct Caso
    {
        const char* nome;
        Modo falha;
        std::function<void()> faz;
        QStringList mensagens;
    };
    // Moving to row 3 makes the screen read that screen's permissions.
    const auto outraTela = [&] { telas->setCurrentRow(3); };
    const auto removeTudo = [&] { clica(acesso, "SbRemoveAcessoIrrestrito"); };
    const auto atualiza = [&] { clicaBotao(acesso, "BtnAtualizar"); };
    // A database failure shows ui::Falha::mensagemErro(), or the permissions error text on update,
    // while a Recusa shows its own text. Remove-all asks first, and Sim lets it reach the
    // database.
    const Caso casos[] = {
        {"lê a permissão", Modo::TabelaAusente, outraTela, {ui::Falha::mensagemErro()}},
        {"remove tudo", Modo::TabelaAusente, removeTudo, {pergunta, ui::Falha::mensagemErro()}},
        {"atualiza", Modo::TabelaAusente, atualiza, {erroPermissoes}},
        {"lê a permissão, recusada", Modo::Recusa, outraTela, {recusada}},
        {"remove tudo, recusado", Modo::Recusa, removeTudo, {pergunta, recusada}},
        {"atualiza, recusado", Modo::Recusa, atualiza, {recusada}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        preenche(acesso, "DblCbNomeUsuario", u"USUARIO COMUM"_s);
        preenche(acesso, "DblCbSede", u"SEDE PRINCIPAL"_s);
        clicaBotao(acesso, "BtnPesquisar");
        // Each search lands on row 0, so moving to row 3 is a real change.
        ASSERT_EQ(telas->currentRow(), 0);
        // Put back even when the case throws, so the next cases and tests find the base whole.
        struct Desfaz
        {
            Modo modo;
            ~Desfaz()
            {
                // Undoes whichever failure this case set up.
                if (modo == Modo::TabelaAusente)
                    db::Query::execute(testDb(), u"RENAME TABLE tela_acesso_fora TO tela_acesso"_s);
                else
                    db::pontosdefalha::define({});
            }
        };
        // The failure is set just before Desfaz is built, and Desfaz lives only around the action.
        if (c.falha == Modo::TabelaAusente)
            db::Query::execute(testDb(), u"RENAME TABLE tela_acesso TO tela_acesso_fora"_s);
        else
            db::pontosdefalha::define([&](db::Database&, const QString& sql) {
                if (sql.contains(u"tela_acesso"_s))
                    throw Recusa(RecusaTipo::CampoInvalido, recusada);
            });
        // Built outside the Desfaz block, so its recorded texts are still there for the check
        // after the failure is undone.
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        {
            const Desfaz desfaz{c.falha};
            c.faz();
            QTest::qWait(5);
        }
        EXPECT_EQ(respostas.textos(), c.mensagens);
    }
    // COMUM still has only his two seeded rows.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u", comum), 2)
        << "nothing was written";
}

// Entering either look-up by mouse, Tab, Backtab or Enter clears the screen list, the access box
// and the selected-user label, and disables the update and full-access buttons. Both look-ups keep
// their text.
TEST_F(UsuarioDb, EnteringOrClickingEitherLookupStartsTheScreenOver)
{
    ui::Tela* acesso = abreLista(10, "TFrmAcessoCadastro");
    ASSERT_NE(acesso, nullptr);
    // The window must be active for focus reasons and key presses to reach the look-ups.
    acesso->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(acesso));
    auto* usuario = filho<ui::LookupCombo>(acesso, "DblCbNomeUsuario");
    auto* sede = filho<ui::LookupCombo>(acesso, "DblCbSede");
    auto* telas = filho<QListWidget>(acesso, "DbGrdTelas");
    auto* caixa = filho<QCheckBox>(acesso, "CkbAcesso");
    auto* rotulo = filho<QLabel>(acesso, "LblUsuarioSelecionado");
    // The focus back in a look-up with its window (after a message) is no entering; the Enter
    // pressed there then is.
    const auto enterEm = [&](ui::LookupCombo* lookup) {
        lookup->setFocus(Qt::ActiveWindowFocusReason);
        // Checked before the key press, this shows that the focus alone cleared nothing.
        EXPECT_EQ(telas->count(), 50);
        QTest::keyClick(lookup, Qt::Key_Return);
    };
    struct Caso
    {
        const char* nome;
        std::function<void()> faz;
    };
    const Caso casos[] = {
        {"clica no usuario",
         [&] {
             QTest::mouseClick(usuario, Qt::LeftButton);
             // The popup opened by the click is closed so that it does not hold the next case.
             usuario->hidePopup();
         }},
        {"clica na sede",
         [&] {
             QTest::mouseClick(sede, Qt::LeftButton);
             sede->hidePopup();
         }},
        {"entra no usuario", [&] { usuario->setFocus(Qt::BacktabFocusReason); }},
        {"entra na sede", [&] { sede->setFocus(Qt::TabFocusReason); }},
        {"Enter no usuario", [&] { enterEm(usuario); }},
        {"Enter na sede", [&] { enterEm(sede); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        preenche(acesso, "DblCbNomeUsuario", u"USUARIO COMUM"_s);
        preenche(acesso, "DblCbSede", u"SEDE PRINCIPAL"_s);
        filho<QPushButton>(acesso, "BtnPesquisar")->click();
        ASSERT_EQ(telas->count(), 50);
        caixa->setChecked(true);
        ASSERT_EQ(rotulo->text(), u"USUARIO COMUM"_s);
        {
            RespostasSemModais semMensagem;
            c.faz();
        }
        EXPECT_EQ(telas->count(), 0);
        EXPECT_FALSE(caixa->isChecked());
        EXPECT_TRUE(rotulo->text().isEmpty());
        for (const char* nome : {"BtnAtualizar"})
            EXPECT_FALSE(filho<QPushButton>(acesso, nome)->isEnabled()) << nome;
        for (const char* nome : {"SbLiberaAcessoIrrestrito", "SbRemoveAcessoIrrestrito"})
            EXPECT_FALSE(filho<QToolButton>(acesso, nome)->isEnabled()) << nome;
        // The choices stay: searching again needs no retyping.
        EXPECT_EQ(usuario->currentText(), u"USUARIO COMUM"_s);
        EXPECT_EQ(sede->currentText(), u"SEDE PRINCIPAL"_s);
    }
}

// Searching the states list for RIO leaves three states. Printing it and saving the preview as a
// PDF must give only those, under the report and location headings.
TEST_F(RegisterDb, TheStatesReportPrintsOnlyTheRowsFoundBySearch)
{
    // Points the reports at the templates beside the source database folder.
    qputenv("TERVANO_REPORTS", (sourceDbDir() + u"/../reports/modelos"_s).toUtf8());
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    filho<QLineEdit>(estados, "EdtPesquisa")->setText(u"RIO"_s);
    filho<QPushButton>(estados, "BtnPesquisar")->click();
    ASSERT_EQ(filho<QTableView>(estados, "DbgDados")->model()->rowCount(), 3);
    clica(estados, "SbImprimir");
    reports::ReportPreview* preview = nullptr;
    // The preview is found among the top-level windows, and the last one found is kept.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<reports::ReportPreview*>(w))
            preview = p;
    ASSERT_NE(preview, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"estados.pdf"_s);
    ASSERT_TRUE(preview->salvaPdf(pdf));
    // When TERVANO_CAPTURAS is set, the PDF is also copied there.
    if (!qEnvironmentVariable("TERVANO_CAPTURAS").isEmpty())
        QFile::copy(pdf, qEnvironmentVariable("TERVANO_CAPTURAS") + u"/estados.pdf"_s);
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(u"RELATÓRIO DE ESTADOS"_s));
    EXPECT_TRUE(texto.contains(u"SEDE PRINCIPAL"_s));
    for (const char* estado : {"RIO DE JANEIRO", "RIO GRANDE DO NORTE", "RIO GRANDE DO SUL"})
        EXPECT_TRUE(texto.contains(P(estado))) << estado;
    EXPECT_FALSE(texto.contains(u"ACRE"_s)) << "only the rows the list shows";
    EXPECT_FALSE(texto.contains(u"MINAS GERAIS"_s));
    salvaCaptura(preview, u"preview_estados"_s);
    preview->close();
}

#include "core/passwordhash.h"
#include "core/recusa.h"
#include "db/pontosdefalha.h"
#include "registers/store/usuariostore.h"
#include "reports/ui/reportpreview.h"
#include "tests/registers/recusacampo.h"
#include "tests/registers/registerfixture.h"
#include "tests/support/captura.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"

#include <QFile>

#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

using namespace tervano;
using namespace tervano::test;

namespace {

class UsuarioDb : public RegisterDb
{
protected:
    // A second administrator (so user 1 can be the one selected) and an ordinary user with
    // log lines and permissions in two locations.
    void SetUp() override
    {
        testDb();
        sede2 = insere("INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, celular) "
                       "SELECT 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' FROM sede WHERE id_sede = 1");
        chefe = insere("INSERT INTO usuario (login, senha, nome, ativo) VALUES ('CHEFE', '', 'CHEFE', 'SIM')");
        db::Query::execute(testDb(),
                           P("INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
                             "excluir, imprimir, pesquisar) SELECT :u, id_tela, 1, 'S', 'S', 'S', 'S', 'S', 'S' FROM tela"),
                           {{P(":u"), chefe}});
        comum = insere("INSERT INTO usuario (login, senha, nome, ativo) VALUES ('COMUM', :s, 'USUARIO COMUM', 'SIM')",
                       {{P(":s"), hashPassword(P("VELHA"))}});
        insere("INSERT INTO usuario (login, senha, nome, ativo) VALUES ('PARADO', '', 'USUARIO PARADO', 'NÃO')");
        for (const qint64 sede : {qint64(1), sede2})
            insere("INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, excluir, "
                   "imprimir, pesquisar) VALUES (:u, 7, :s, 'N', 'N', 'N', 'N', 'N', 'N')",
                   {{P(":u"), comum}, {P(":s"), sede}});
        insere("INSERT INTO log (id_usuario, descricao, data_log) VALUES (:u, 'ACESSOU O SISTEMA', NOW())",
               {{P(":u"), comum}});
        RegisterDb::SetUp();
    }

    void seleciona(QWidget* lista, const QString& nome)
    {
        auto* grade = filho<QTableView>(lista, "DbgDados");
        for (int row = 0; row < grade->model()->rowCount(); ++row)
            if (celula(lista, row, 0) == nome)
                grade->selectRow(row);
    }

    int conta(const char* sql, qint64 usuario) { return escalar(sql, {{P(":u"), usuario}}).toInt(); }

    qint64 sede2 = 0, chefe = 0, comum = 0;
};

QString textoDoPdf(const QString& pdf)
{
    QProcess p;
    p.start(P("pdftotext"), {P("-layout"), pdf, P("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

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
        {"ADMINISTRADOR", {P("Você não pode excluir seu próprio usuário")}},
    };
    for (const Caso& c : casos) {
        seleciona(lista, P(c.nome));
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        clica(lista, "SbExcluir");
        EXPECT_EQ(respostas.textos(), c.mensagens);
    }
    lista->close();

    // Another administrator may not delete user 1 either.
    entraComo(*dados, *principal, QString::number(chefe));
    lista = abreLista(2, "TFrmUsuarioListagem");
    seleciona(lista, P("ADMINISTRADOR"));
    {
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        clica(lista, "SbExcluir");
        EXPECT_EQ(respostas.textos(), QStringList{P("Você não pode excluir esse usuário")});
    }
    seleciona(lista, P("USUARIO COMUM"));
    {
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        clica(lista, "SbExcluir");
        EXPECT_EQ(respostas.textos(), QStringList{P("Confirma a exclusão do registro ?")});
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM usuario WHERE id_usuario = :u", comum), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u", comum), 0) << "every location";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM log WHERE id_usuario = :u", comum), 0);
    EXPECT_EQ(escalar("SELECT descricao FROM log WHERE id_usuario = :u ORDER BY id_log DESC LIMIT 1", {{P(":u"), chefe}})
                  .toString(),
              P("EXCLUSÃO DO USUÁRIO %1 - USUARIO COMUM").arg(comum));
}

TEST_F(UsuarioDb, PasswordsAreHashedAndAnEmptyBoxKeepsTheStoredOne)
{
    ui::Tela* lista = abreLista(2, "TFrmUsuarioListagem");
    clica(lista, "SbNovo");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmUsuarioCadastro");
    ASSERT_NE(cadastro, nullptr);
    preenche(cadastro, "DbEdtNome", P("maria d'ávila"));
    preenche(cadastro, "DbEdtLogin", P("maria"));
    preenche(cadastro, "DbEdtTelefone", P("1133334444"));
    {
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        EXPECT_EQ(respostas.textos(), QStringList{P("Preencha a senha do usuário")});
    }
    preenche(cadastro, "EdtSenha", P("segredo"));
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
    }
    QTest::qWait(5);
    const QString id = escalar("SELECT id_usuario FROM usuario WHERE login = 'MARIA'").toString();
    const QString hash = escalar("SELECT senha FROM usuario WHERE login = 'MARIA'").toString();
    EXPECT_TRUE(verifyPassword(P("SEGREDO"), hash));
    EXPECT_EQ(escalar("SELECT nome FROM usuario WHERE login = 'MARIA'").toString(), P("MARIA D'AVILA"));
    EXPECT_EQ(escalar("SELECT telefone FROM usuario WHERE login = 'MARIA'").toString(), P("(11)3333-4444"));

    lista = tela("TFrmUsuarioListagem");
    ASSERT_NE(lista, nullptr);
    seleciona(lista, P("MARIA D'AVILA"));
    clica(lista, "SbEditar");
    QTest::qWait(5);
    cadastro = tela("TFrmUsuarioCadastro");
    EXPECT_TRUE(filho<QLineEdit>(cadastro, "EdtSenha")->text().isEmpty()) << "a stored password is never shown";
    EXPECT_FALSE(filho<QLineEdit>(cadastro, "DbEdtLogin")->isEnabled());
    preenche(cadastro, "DbEdtEmail", P("maria@exemplo.com"));
    salvaCaptura(cadastro, P("usuario_cadastro"));
    clica(cadastro, "SbGravar");
    QTest::qWait(5);
    EXPECT_EQ(escalar("SELECT senha FROM usuario WHERE id_usuario = :id", {{P(":id"), id}}).toString(), hash);
    EXPECT_EQ(escalar("SELECT email FROM usuario WHERE id_usuario = :id", {{P(":id"), id}}).toString(),
              P("MARIA@EXEMPLO.COM"));
}

// The store refuses by itself what the edit screen checks, with the screen's words.
TEST_F(UsuarioDb, TheStoreRefusesAnIncompleteUserWithTheScreensMessages)
{
    using Dados = registers::UsuarioStore::Dados;
    Dados valido;
    valido.login = P("NOVO");
    valido.nome = P("USUARIO NOVO");
    valido.ativo = P("NÃO");
    struct Caso
    {
        const char* mensagem;
        std::function<void(Dados&)> muda;
    };
    const Caso casos[] = {
        {"Preencha o nome do usuário", [](Dados& d) { d.nome = P(" "); }},
        {"Preencha o login do usuário", [](Dados& d) { d.login.clear(); }},
        {"Preencha com SIM ou NÃO", [](Dados& d) { d.ativo = P("TALVEZ"); }},
        {"Preencha com SIM ou NÃO", [](Dados& d) { d.ativo.clear(); }},
    };
    ui::Contexto& c = principal->contexto();
    registers::UsuarioStore store(c.conexao, c.funcoes, c.sessao.AUXIdUsuarioLogado);
    const QString antes =
        escalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nome), MAX(senha)) FROM usuario").toString();
    const int linhasDoLog = escalar("SELECT COUNT(*) FROM log").toInt();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Dados d = valido;
        caso.muda(d);
        EXPECT_EQ(recusaDoCampo([&] { store.insere(d, P("SENHA")); }), P(caso.mensagem));
        EXPECT_EQ(recusaDoCampo([&] { store.altera(QString::number(comum), d, P("SENHA")); }),
                  P(caso.mensagem));
    }
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nome), MAX(senha)) FROM usuario").toString(),
              antes);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), linhasDoLog);
}

TEST_F(UsuarioDb, GrantAllUpdatesRowsOnceAndRemoveAllKeepsOtherLocations)
{
    ui::Tela* acesso = abreLista(10, "TFrmAcessoCadastro");
    ASSERT_NE(acesso, nullptr);
    auto* usuarios = filho<ui::LookupCombo>(acesso, "DblCbNomeUsuario");
    EXPECT_EQ(usuarios->findText(P("USUARIO PARADO")), -1) << "inactive users are not offered";
    preenche(acesso, "DblCbNomeUsuario", P("USUARIO COMUM"));
    preenche(acesso, "DblCbSede", P("SEDE PRINCIPAL"));
    filho<QPushButton>(acesso, "BtnPesquisar")->click();
    EXPECT_EQ(filho<QListWidget>(acesso, "DbGrdTelas")->count(), 45);
    salvaCaptura(acesso, P("acesso"));
    {
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        clica(acesso, "SbLiberaAcessoIrrestrito");
        EXPECT_EQ(respostas.textos(), (QStringList{P("Liberar acesso completo ao sistema para o usuário selecionado?"),
                                                   P("Liberação completa realizada com sucesso")}));
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u AND id_sede = 1", comum), 45);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u AND id_sede = 1 AND acesso_permitido = 'S' "
                    "AND novo = 'S' AND alterar = 'S' AND excluir = 'S' AND imprimir = 'S' AND pesquisar = 'S'",
                    comum),
              45);
    {
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        clica(acesso, "SbRemoveAcessoIrrestrito");
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u AND id_sede = 1", comum), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u", comum), 1) << "the other location stays";

    preenche(acesso, "DblCbNomeUsuario", P("ADMINISTRADOR"));
    preenche(acesso, "DblCbSede", P("SEDE PRINCIPAL"));
    filho<QPushButton>(acesso, "BtnPesquisar")->click();
    RespondeModais respostas;
    clica(acesso, "SbRemoveAcessoIrrestrito");
    EXPECT_EQ(respostas.textos(), QStringList{P("Você não pode excluir o acesso desse usuário")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u", 1), 45);
}

TEST_F(UsuarioDb, OneScreensBoxesAreSavedForThatUserAndLocation)
{
    ui::Tela* acesso = abreLista(10, "TFrmAcessoCadastro");
    preenche(acesso, "DblCbNomeUsuario", P("USUARIO COMUM"));
    preenche(acesso, "DblCbSede", P("SEDE PRINCIPAL"));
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
    EXPECT_EQ(respostas.textos(), QStringList{P("Permissões atualizadas com sucesso !")});
    EXPECT_EQ(escalar("SELECT CONCAT(acesso_permitido, novo, alterar, excluir, imprimir, pesquisar) FROM tela_acesso "
                      "WHERE id_usuario = :u AND id_tela = 7 AND id_sede = 1",
                      {{P(":u"), comum}})
                  .toString(),
              P("SNNNSN"));
    EXPECT_EQ(telas->currentItem()->data(Qt::UserRole).toString(), P("7")) << "back on the screen just saved";
}

// A read or write of the access screen that fails tells the desk the system's message, never
// the driver's text; a refusal shows its own text and escapes nothing.
TEST_F(UsuarioDb, AFailedReadOrWriteShowsTheSystemsMessageAndARefusalEscapesNothing)
{
    ui::Tela* acesso = abreLista(10, "TFrmAcessoCadastro");
    ASSERT_NE(acesso, nullptr);
    auto* telas = filho<QListWidget>(acesso, "DbGrdTelas");
    const QString pergunta = P("Remover acesso completo ao sistema para o usuário selecionado?");
    const QString erroPermissoes = P("Erro ao atualizar permissões.\nContate o Administrador do Sistema");
    const QString recusada = P("Permissão recusada");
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
    const auto outraTela = [&] { telas->setCurrentRow(3); };
    const auto removeTudo = [&] { clica(acesso, "SbRemoveAcessoIrrestrito"); };
    const auto atualiza = [&] { clicaBotao(acesso, "BtnAtualizar"); };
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
        preenche(acesso, "DblCbNomeUsuario", P("USUARIO COMUM"));
        preenche(acesso, "DblCbSede", P("SEDE PRINCIPAL"));
        clicaBotao(acesso, "BtnPesquisar");
        ASSERT_EQ(telas->currentRow(), 0);
        // Put back even when the case throws, so the next cases and tests find the base whole.
        struct Desfaz
        {
            Modo modo;
            ~Desfaz()
            {
                if (modo == Modo::TabelaAusente)
                    db::Query::execute(testDb(), P("RENAME TABLE tela_acesso_fora TO tela_acesso"));
                else
                    db::pontosdefalha::define({});
            }
        };
        if (c.falha == Modo::TabelaAusente)
            db::Query::execute(testDb(), P("RENAME TABLE tela_acesso TO tela_acesso_fora"));
        else
            db::pontosdefalha::define([&](db::Database&, const QString& sql) {
                if (sql.contains(P("tela_acesso")))
                    throw Recusa(RecusaTipo::CampoInvalido, recusada);
            });
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        {
            const Desfaz desfaz{c.falha};
            c.faz();
            QTest::qWait(5);
        }
        EXPECT_EQ(respostas.textos(), c.mensagens);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :u", comum), 2)
        << "nothing was written";
}

TEST_F(UsuarioDb, EnteringOrClickingEitherLookupStartsTheScreenOver)
{
    ui::Tela* acesso = abreLista(10, "TFrmAcessoCadastro");
    ASSERT_NE(acesso, nullptr);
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
        EXPECT_EQ(telas->count(), 45);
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
        preenche(acesso, "DblCbNomeUsuario", P("USUARIO COMUM"));
        preenche(acesso, "DblCbSede", P("SEDE PRINCIPAL"));
        filho<QPushButton>(acesso, "BtnPesquisar")->click();
        ASSERT_EQ(telas->count(), 45);
        caixa->setChecked(true);
        ASSERT_EQ(rotulo->text(), P("USUARIO COMUM"));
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
        EXPECT_EQ(usuario->currentText(), P("USUARIO COMUM"));
        EXPECT_EQ(sede->currentText(), P("SEDE PRINCIPAL"));
    }
}

TEST_F(RegisterDb, TheStatesReportPrintsOnlyTheRowsFoundBySearch)
{
    qputenv("TERVANO_REPORTS", (sourceDbDir() + P("/../reports/modelos")).toUtf8());
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    filho<QLineEdit>(estados, "EdtPesquisa")->setText(P("RIO"));
    filho<QPushButton>(estados, "BtnPesquisar")->click();
    ASSERT_EQ(filho<QTableView>(estados, "DbgDados")->model()->rowCount(), 3);
    clica(estados, "SbImprimir");
    reports::ReportPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<reports::ReportPreview*>(w))
            preview = p;
    ASSERT_NE(preview, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(P("estados.pdf"));
    ASSERT_TRUE(preview->salvaPdf(pdf));
    if (!qEnvironmentVariable("TERVANO_CAPTURAS").isEmpty())
        QFile::copy(pdf, qEnvironmentVariable("TERVANO_CAPTURAS") + P("/estados.pdf"));
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(P("RELATÓRIO DE ESTADOS")));
    EXPECT_TRUE(texto.contains(P("SEDE PRINCIPAL")));
    for (const char* estado : {"RIO DE JANEIRO", "RIO GRANDE DO NORTE", "RIO GRANDE DO SUL"})
        EXPECT_TRUE(texto.contains(P(estado))) << estado;
    EXPECT_FALSE(texto.contains(P("ACRE"))) << "only the rows the list shows";
    EXPECT_FALSE(texto.contains(P("MINAS GERAIS")));
    salvaCaptura(preview, P("preview_estados"));
    preview->close();
}

// Secrets stay secret: no log line and no message (shown or written to the error output)
// holds a password, its hash or its scrambled form, whatever the user does with it; the
// settings file is its owner's only and keeps the database password scrambled.
#include "core/recusa.h"
#include "core/scrambling.h"
#include "core/settingsfile.h"
#include "core/store/loginservice.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "registers/store/usuariostore.h"
#include "tests/support/testdatabase.h"
#include "tests/support/usuarioslogin.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Every Qt message text caught while guardaMensagem is installed; it is global, so the test clears
// it first and then joins it into the searched text.
QStringList g_mensagens;

// Ignores the message type and context and keeps only the text, so every debug, warning or
// critical message is searched the same way.
void guardaMensagem(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    g_mensagens << texto;
}

TEST(SegredosDb, NoLogLineAndNoMessageHoldsAPasswordItsHashOrItsScrambledForm)
{
    db::Database& db = testDb();
    TFuncoes funcoes(db);
    g_mensagens.clear();
    // The previous handler is kept and put back once the user's last action is done, before the
    // log is read and the checks run.
    const QtMessageHandler anterior = qInstallMessageHandler(guardaMensagem);
    QStringList mostradas; // what the desk would read in a box

    const QString primeira = u"Primeira#Senha1"_s;
    const QString segunda = u"Segunda#Senha2"_s;
    const QString errada = u"Errada#Senha3"_s;
    const QString velha = u"VELHA#LEGADA4"_s;
    registers::UsuarioStore usuarios(db, funcoes, u"1"_s);
    registers::UsuarioStore::Dados dados;
    dados.login = u"CAIXA1"_s;
    dados.nome = u"CAIXA UM"_s;
    dados.ativo = u"SIM"_s;
    const QString id = usuarios.insere(dados, primeira);
    permite(id, u"1"_s);
    // The stored hash is read back from the column so the search also looks for the form the
    // database keeps, not only the typed password.
    const QString hashPrimeira =
        db::Query::scalar(db, u"SELECT senha FROM usuario WHERE id_usuario = :id"_s, {{u":id"_s, id}})
            .toString();
    usuarios.altera(id, dados, segunda);
    const QString hashSegunda =
        db::Query::scalar(db, u"SELECT senha FROM usuario WHERE id_usuario = :id"_s, {{u":id"_s, id}})
            .toString();

    LoginService login(db, funcoes);
    // The wrong password goes first and is refused, and its message is kept; the current one then
    // logs in, which is why exactly one shown message is expected.
    for (const QString& senha : {errada, segunda}) {
        try {
            login.entra(u"CAIXA1"_s, senha, u"1"_s);
        } catch (const Recusa& r) {
            mostradas << r.mensagem();
        }
    }
    // An older base's scrambled password, upgraded to a hash at its first login.
    const QString embaralhada = FNCCodifica(velha, kChaveCodificacao);
    const QString legado = insereUsuario("LEGADO1", embaralhada, "SIM");
    permite(legado, u"1"_s);
    login.entra(u"LEGADO1"_s, velha, u"1"_s);
    const QString hashVelha =
        db::Query::scalar(db, u"SELECT senha FROM usuario WHERE id_usuario = :id"_s, {{u":id"_s, legado}})
            .toString();
    usuarios.exclui(legado, u"USUARIO LEGADO1"_s);
    qInstallMessageHandler(anterior);

    QStringList log;
    db::Query q = db::Query::run(db, u"SELECT descricao FROM log"_s);
    while (q.next())
        log << q.value(0).toString();
    ASSERT_GE(log.size(), 4) << "the user's insert, change, logins and delete are logged";
    EXPECT_EQ(mostradas.size(), 1) << "the wrong password was refused";
    // Log lines, handler messages and shown messages are joined, and each secret is searched
    // case-insensitively in that one text.
    const QString tudo = (log + g_mensagens + mostradas).join(u'\n');
    for (const QString& segredo :
         {primeira, segunda, errada, velha, hashPrimeira, hashSegunda, hashVelha, embaralhada}) {
        // Each secret, including the hashes read back, must have at least 8 characters before it
        // is searched for.
        ASSERT_GE(segredo.size(), 8);
        EXPECT_FALSE(tudo.contains(segredo, Qt::CaseInsensitive)) << segredo.toStdString();
    }
}

TEST(Segredos, TheSettingsFileIsTheOwnersOnlyAndKeepsTheDatabasePasswordScrambled)
{
    QTemporaryDir pasta;
    db::ConnectionSettings servidor;
    servidor.user = u"tervano_mesa"_s;
    servidor.password = u"Banco#Secreto9"_s;
    SettingsFile::writeForDevelopment(pasta.path(), u"academia"_s, servidor);
    QFile arquivo(pasta.filePath(SettingsFile::fileName()));
    // Masking out the owner's and user's read and write bits must leave nothing, so no group,
    // other or execute bit may be set.
    EXPECT_EQ(arquivo.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions{});
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    // Either spacing around the equals sign is accepted for the user line.
    EXPECT_TRUE(texto.contains(u"USUARIO=tervano_mesa"_s) || texto.contains(u"USUARIO = tervano_mesa"_s))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(servidor.password));
}

} // namespace
} // namespace tervano::test

// Secrets stay secret: no log line and no message (shown or written to the error output)
// holds a password, its hash or its scrambled form, whatever the user does with it; the
// settings file is its owner's only and keeps the database password scrambled.
#include "core/store/loginservice.h"
#include "core/recusa.h"
#include "core/scrambling.h"
#include "core/settingsfile.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "registers/store/usuariostore.h"
#include "tests/support/testdatabase.h"
#include "tests/support/usuarioslogin.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tervano::test {
namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

QStringList g_mensagens;

void guardaMensagem(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    g_mensagens << texto;
}

TEST(SegredosDb, NoLogLineAndNoMessageHoldsAPasswordItsHashOrItsScrambledForm)
{
    db::Database& db = testDb();
    TFuncoes funcoes(db);
    g_mensagens.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(guardaMensagem);
    QStringList mostradas; // what the desk would read in a box

    const QString primeira = P("Primeira#Senha1");
    const QString segunda = P("Segunda#Senha2");
    const QString errada = P("Errada#Senha3");
    const QString velha = P("VELHA#LEGADA4");
    registers::UsuarioStore usuarios(db, funcoes, P("1"));
    registers::UsuarioStore::Dados dados;
    dados.login = P("CAIXA1");
    dados.nome = P("CAIXA UM");
    dados.ativo = P("SIM");
    const QString id = usuarios.insere(dados, primeira);
    permite(id, P("1"));
    const QString hashPrimeira = db::Query::scalar(db, P("SELECT senha FROM usuario WHERE id_usuario = :id"), {{P(":id"), id}}).toString();
    usuarios.altera(id, dados, segunda);
    const QString hashSegunda = db::Query::scalar(db, P("SELECT senha FROM usuario WHERE id_usuario = :id"), {{P(":id"), id}}).toString();

    LoginService login(db, funcoes);
    for (const QString& senha : {errada, segunda}) {
        try {
            login.entra(P("CAIXA1"), senha, P("1"));
        } catch (const Recusa& r) {
            mostradas << r.mensagem();
        }
    }
    // An older base's scrambled password, upgraded to a hash at its first login.
    const QString embaralhada = FNCCodifica(velha, kChaveCodificacao);
    const QString legado = insereUsuario("LEGADO1", embaralhada, "SIM");
    permite(legado, P("1"));
    login.entra(P("LEGADO1"), velha, P("1"));
    const QString hashVelha =
        db::Query::scalar(db, P("SELECT senha FROM usuario WHERE id_usuario = :id"), {{P(":id"), legado}}).toString();
    usuarios.exclui(legado, P("USUARIO LEGADO1"));
    qInstallMessageHandler(anterior);

    QStringList log;
    db::Query q = db::Query::run(db, P("SELECT descricao FROM log"));
    while (q.next())
        log << q.value(0).toString();
    ASSERT_GE(log.size(), 4) << "the user's insert, change, logins and delete are logged";
    EXPECT_EQ(mostradas.size(), 1) << "the wrong password was refused";
    const QString tudo = (log + g_mensagens + mostradas).join(u'\n');
    for (const QString& segredo : {primeira, segunda, errada, velha, hashPrimeira, hashSegunda, hashVelha, embaralhada}) {
        ASSERT_GE(segredo.size(), 8);
        EXPECT_FALSE(tudo.contains(segredo, Qt::CaseInsensitive)) << segredo.toStdString();
    }
}

TEST(Segredos, TheSettingsFileIsTheOwnersOnlyAndKeepsTheDatabasePasswordScrambled)
{
    QTemporaryDir pasta;
    db::ConnectionSettings servidor;
    servidor.user = P("tervano_mesa");
    servidor.password = P("Banco#Secreto9");
    SettingsFile::writeForDevelopment(pasta.path(), P("academia"), servidor);
    QFile arquivo(pasta.filePath(SettingsFile::fileName()));
    EXPECT_EQ(arquivo.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                        QFileDevice::WriteUser),
              QFileDevice::Permissions{});
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(texto.contains(P("USUARIO=tervano_mesa")) || texto.contains(P("USUARIO = tervano_mesa"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(servidor.password));
}

} // namespace
} // namespace tervano::test

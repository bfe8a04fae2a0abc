/*
 * Checks the file browser's rename and move operations against a fresh temporary directory per
 * test that holds a.docx, b.txt and destino/b.txt. Each file holds its own relative path as
 * contents, so after a move a test can tell which file ended up where. Both operations report
 * failure as message text. renomeia returns one string, empty on success, while move returns one
 * message per item it could not move and still moves the rest.
 */
#include "documents/ui/browser/operacoesarquivos.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace tervano::documents;

namespace {

class OperacoesArquivosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir raiz(m_dir.path());
        // destino is created first so that destino/b.txt can be written into it.
        raiz.mkpath(u"destino"_s);
        for (const char* nome : {"a.docx", "b.txt", "destino/b.txt"})
            cria(QString::fromUtf8(nome));
    }

    void cria(const QString& nome)
    {
        QFile f(caminho(nome));
        // A failing ASSERT_TRUE here returns only from cria, not from the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nome.toUtf8());
    }

    QString caminho(const QString& nome) const { return QDir(m_dir.path()).filePath(nome); }
    bool existe(const char* nome) const { return QFileInfo::exists(caminho(QString::fromUtf8(nome))); }

    // QTemporaryDir removes the directory and its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(OperacoesArquivosTest, RenomearRecusaNomesInvalidosEColisoes)
{
    struct Caso
    {
        const char* novo;
        const char* erroComeca; // null: renamed
    };
    // The cases run in order on the same file, so the successful rename must come last: after it,
    // a.docx no longer exists.
    const Caso casos[] = {
        {"", "Informe o novo nome."},
        {"../fora.docx", "O nome \"../fora.docx\" não é válido."},
        {"b.txt", "Já existe um item chamado \"b.txt\""},
        {"a.docx", nullptr}, // the same name changes nothing
        {"novo.docx", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.novo);
        const QString erro = OperacoesArquivos::renomeia(caminho(u"a.docx"_s), QString::fromUtf8(c.novo));
        if (c.erroComeca) {
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erroComeca))) << erro.toStdString();
            EXPECT_TRUE(existe("a.docx"));
        } else {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
    }
    EXPECT_TRUE(existe("novo.docx"));
    EXPECT_FALSE(existe("a.docx"));
    // The "../" name must not have created a file outside the temporary directory.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_dir.path()).filePath(u"../fora.docx"_s)));
}

TEST_F(OperacoesArquivosTest, MoverFazOQuePodeERelataOResto)
{
    // destino is also passed as one of its own sources: a.docx moves, b.txt clashes with
    // destino/b.txt, and destino cannot go into itself. The errors follow the input order.
    const QStringList erros = OperacoesArquivos::move(
        {caminho(u"a.docx"_s), caminho(u"b.txt"_s), caminho(u"destino"_s)}, caminho(u"destino"_s));
    ASSERT_EQ(erros.size(), 2);
    EXPECT_TRUE(erros[0].startsWith(u"Já existe um item chamado \"b.txt\""_s)) << erros[0].toStdString();
    EXPECT_TRUE(erros[1].contains(u"para dentro dela mesma"_s)) << erros[1].toStdString();
    EXPECT_TRUE(existe("destino/a.docx"));
    EXPECT_FALSE(existe("a.docx"));
    // The clash leaves both files as they were.
    EXPECT_TRUE(existe("b.txt"));
    QFile f(caminho(u"destino/b.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The destination copy still holds its original contents, so nothing was overwritten.
    EXPECT_EQ(f.readAll(), QByteArray("destino/b.txt"));
}

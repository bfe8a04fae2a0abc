// No screen shows or swallows an exception on its own: every catch of the screen libraries
// lives in the error boundary (ui/base/falha.h and .cpp), which the screens call.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// The numbers (from 1) of the lines that hold a `catch` as code: comments, texts and
// characters are left out, so a comment saying why nothing is caught does not count.
QList<int> linhasComCatch(const QString& codigo)
{
    static const QRegularExpression catchDeCodigo(u"\\bcatch\\s*\\("_s);
    QList<int> linhas;
    bool emComentario = false;
    const QStringList todas = codigo.split(u'\n');
    for (int n = 0; n < todas.size(); ++n) {
        const QString& linha = todas.at(n);
        QString semTexto;
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const QChar c = linha.at(i);
            const QChar proximo = i + 1 < linha.size() ? linha.at(i + 1) : QChar();
            if (emComentario) {
                if (c == u'*' && proximo == u'/') {
                    emComentario = false;
                    ++i;
                }
                continue;
            }
            if (c == u'/' && proximo == u'/')
                break;
            if (c == u'/' && proximo == u'*') {
                emComentario = true;
                ++i;
                continue;
            }
            if (c == u'"' || c == u'\'') {
                // Skipped to its closing quote, escapes included.
                for (++i; i < linha.size() && linha.at(i) != c; ++i)
                    if (linha.at(i) == u'\\')
                        ++i;
                semTexto += u' ';
                continue;
            }
            semTexto += c;
        }
        if (catchDeCodigo.match(semTexto).hasMatch())
            linhas << n + 1;
    }
    return linhas;
}

// The sources of the screen libraries, as CMake lists them for this build.
QStringList fontesDasTelas()
{
    QFile lista(P(TERVANO_FONTES_TELAS));
    if (!lista.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(lista.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool ehFronteira(const QString& caminho)
{
    return caminho.endsWith(u"/ui/base/falha.h"_s) || caminho.endsWith(u"/ui/base/falha.cpp"_s);
}

TEST(Fronteira, TheScanFindsACatchInCodeOnly)
{
    struct Caso
    {
        const char* nome;
        const char* codigo;
        QList<int> linhas;
    };
    const Caso casos[] = {
        {"a catch", "try {\n    f();\n} catch (const std::exception& e) {\n}", {3}},
        {"one per line, spaced", "}catch(...){}\n} catch   (const Recusa&) {", {1, 2}},
        {"in a line comment", "f(); // no catch (here): the boundary shows it", {}},
        {"in a block comment", "/* a catch (x)\n   catch (y) */ g();\n", {}},
        {"after a block comment", "/* x */ } catch (int) {}", {1}},
        {"in a text", "m(\"catch (e)\"); m(\"\\\" catch (\");", {}},
        {"a word that holds it", "recatch(1); catcher (2);", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(linhasComCatch(QString::fromUtf8(c.codigo)), c.linhas);
    }
}

TEST(Fronteira, NoScreenSourceCatchesOutsideTheBoundary)
{
    const QStringList fontes = fontesDasTelas();
    // The list must be the build's: it holds the boundary itself and the screens, and no
    // store (their libraries link no widgets).
    ASSERT_TRUE(std::any_of(fontes.begin(), fontes.end(), ehFronteira)) << TERVANO_FONTES_TELAS;
    EXPECT_TRUE(fontes.contains(P(TERVANO_SOURCE_DIR "/finance/ui/tfrmrecebimento.cpp")));
    EXPECT_FALSE(fontes.contains(P(TERVANO_SOURCE_DIR "/finance/store/carnestore.cpp")));

    const QDir raiz(P(TERVANO_SOURCE_DIR));
    QStringList fora;
    for (const QString& fonte : fontes) {
        if (ehFronteira(fonte))
            continue;
        QFile arquivo(fonte);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "not read: " << fonte.toStdString();
            continue;
        }
        for (int linha : linhasComCatch(QString::fromUtf8(arquivo.readAll())))
            fora << u"%1:%2"_s.arg(raiz.relativeFilePath(fonte)).arg(linha);
    }
    EXPECT_TRUE(fora.isEmpty()) << "catch outside ui/base/falha.h: use ui::protege, ui::emSilencio or "
                                   "ui::guardaFalha instead\n"
                                << fora.join(u'\n').toStdString();
}

} // namespace

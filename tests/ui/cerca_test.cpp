// The libraries without screens (stores, core, db, the report engine) cannot reach a widget:
// Qt's include root comes with Qt Core, so the build puts a fence of #error headers ahead of
// it. Each fenced library's own compile command, taken from the build, compiles a probe that
// asks for a widget header and must stop at the fence, while the same command still compiles
// a probe of plain Qt Core, so the refusal is the fence's and not a broken command's.
#include "core/texto.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

using tervano::P;

struct Cercada
{
    QString biblioteca;
    QString fonte;
};

QList<Cercada> cercadas()
{
    QFile f(P(TERVANO_FONTES_CERCADAS));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<Cercada> lista;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QList<QByteArray> partes = linha.split('\t');
        if (partes.size() == 2)
            lista.append({QString::fromUtf8(partes[0]), QString::fromUtf8(partes[1])});
    }
    return lista;
}

// The command the build compiles `fonte` with, split into its words.
QStringList comandoDe(const QString& fonte)
{
    QFile f(P(TERVANO_COMPILE_COMMANDS));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QJsonValue v : QJsonDocument::fromJson(f.readAll()).array()) {
        const QJsonObject o = v.toObject();
        if (o.value(u"file").toString() == fonte)
            return QProcess::splitCommand(o.value(u"command").toString());
    }
    return {};
}

struct Resultado
{
    int codigo = -1;
    QString saida;
};

// Runs `comando` on `sonda` instead of its own source, checking syntax only.
Resultado compila(QStringList comando, const QString& fonte, const QString& sonda)
{
    for (qsizetype i = 0; i < comando.size(); ++i) {
        if (comando[i] == u"-o" && i + 1 < comando.size()) {
            comando.remove(i, 2);
            --i;
        } else if (comando[i] == fonte) {
            comando[i] = sonda;
        } else if (comando[i] == u"-c") {
            comando[i] = u"-fsyntax-only"_s;
        }
    }
    if (!comando.isEmpty() && comando.first().endsWith(u"ccache"))
        comando.removeFirst();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(comando.takeFirst(), comando);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

TEST(Cerca, NoLibraryWithoutScreensReachesAWidgetHeader)
{
    const QList<Cercada> lista = cercadas();
    ASSERT_FALSE(lista.isEmpty()) << "the build fenced no library";
    QStringList nomes;
    for (const Cercada& c : lista)
        nomes << c.biblioteca;
    for (const char* esperada : {"tervano_core", "tervano_db", "tervano_core_store", "tervano_report_engine",
                                 "tervano_students_store", "tervano_finance_store", "tervano_documents"})
        EXPECT_TRUE(nomes.contains(P(esperada))) << esperada << " is not fenced";

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString comWidget = pasta.filePath(u"com_widget.cpp"_s);
    const QString soCore = pasta.filePath(u"so_core.cpp"_s);
    QFile a(comWidget), b(soCore);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
    a.write("#include <QtWidgets/QWidget>\n#include <QtPrintSupport/QPrinter>\n");
    b.write("#include <QtCore/QString>\nint f() { return QString().size(); }\n");
    a.close();
    b.close();

    for (const Cercada& c : lista) {
        SCOPED_TRACE(c.biblioteca.toStdString());
        const QStringList comando = comandoDe(c.fonte);
        ASSERT_FALSE(comando.isEmpty()) << "no compile command for " << c.fonte.toStdString();
        const Resultado barrado = compila(comando, c.fonte, comWidget);
        EXPECT_NE(barrado.codigo, 0);
        EXPECT_TRUE(barrado.saida.contains(u"fora da cerca")) << barrado.saida.toStdString();
        const Resultado livre = compila(comando, c.fonte, soCore);
        EXPECT_EQ(livre.codigo, 0) << livre.saida.toStdString();
    }
}

} // namespace

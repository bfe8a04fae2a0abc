/*
 * Shared helpers for the benches. They cover reading the command line, turning a thrown exception
 * into exit code 1, counting mismatches, timing repeated steps with their median and worst, and
 * printing EXPLAIN plans. There is also a fixed session and a database that exists only for one
 * run. BaseDeBench creates and fills its database in the constructor and drops it in the
 * destructor, so its lifetime bounds the run.
 */
#include "bench/basebench.h"

#include "core/texto.h"
#include "db/connectionsettings.h"
#include "db/consulta.h"
#include "db/query.h"
#include "db/schemaloader.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <QCoreApplication>
#include <stdexcept>

namespace tervano::bench {

Argumentos::Argumentos(int argc, char** argv)
{
    // argv[0] is skipped. "--smoke" may appear anywhere. Other arguments starting with '-' are
    // ignored, and only the first non-option argument is kept.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--smoke")
            m_smoke = true;
        else if (!a.startsWith(u'-') && m_saida.isEmpty())
            m_saida = a;
    }
}

int executa(const std::function<int()>& corpo)
{
    try {
        return corpo();
    } catch (const std::exception& e) {
        // stdout is flushed first, so the error follows everything already printed.
        std::fflush(stdout);
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
}

bool Conferencia::confere(bool certo, const QString& oQue)
{
    if (!certo) {
        ++m_falhas;
        std::fflush(stdout);
        std::fprintf(stderr, "MISMATCH: %s\n", qPrintable(oQue));
    }
    return certo;
}

bool Conferencia::iguais(qint64 esperado, qint64 obtido, const QString& oQue)
{
    // The message reads, for example, "rows: expected 10, got 9".
    return confere(esperado == obtido, S("%1: expected %2, got %3").arg(oQue).arg(esperado).arg(obtido));
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double Tempos::mediana() const
{
    if (m_ms.empty())
        return 0;
    // The median is taken from a copy, so m_ms keeps its order. With an even count it takes the
    // upper middle: for {1, 2, 3, 4}, index 2 gives 3.
    std::vector<double> v = m_ms;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double Tempos::pior() const
{
    return m_ms.empty() ? 0 : *std::max_element(m_ms.begin(), m_ms.end());
}

Tempos cronometra(int vezes, const std::function<void(int)>& passo)
{
    Tempos tempos;
    for (int i = 0; i < vezes; ++i) {
        // Each run gets its own timer, so only passo itself is timed.
        QElapsedTimer t;
        t.start();
        passo(i);
        tempos.adiciona(ms(t));
    }
    return tempos;
}

QStringList plano(db::Database& db, const db::Consulta& c)
{
    // Without a sort key the plain SQL is explained. Otherwise the statement is explained with its
    // full ORDER BY.
    return plano(db, c.ordemCompleta().isEmpty() ? c.sql : c.ordenada(), c.parametros);
}

QStringList plano(db::Database& db, const QString& select, const QVariantMap& parametros)
{
    db::Query q(db, S("EXPLAIN ") + select);
    // Each parameter binds to the ":name" placeholder of the same key.
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(S(":") + it.key(), it.value());
    q.exec();
    QStringList linhas;
    // One line per EXPLAIN row. trimmed drops the trailing space left when Extra is empty.
    while (q.next())
        linhas << S("%1 %2 %3 key=%4 rows=%5 %6")
                      .arg(q.value(S("select_type")).toString(), q.value(S("table")).toString(),
                           q.value(S("type")).toString(), q.value(S("key")).toString(),
                           q.value(S("rows")).toString(), q.value(S("Extra")).toString())
                      .trimmed();
    return linhas;
}

Session sessaoDaSedePrincipal()
{
    Session s;
    s.AUXIdUsuarioLogado = S("1");
    s.AUXIdSedeAtiva = S("1");
    s.AUXNomeSedeAtiva = S("SEDE PRINCIPAL");
    return s;
}

BaseDeBench::BaseDeBench(const QString& nome, const Argumentos& argumentos)
    : m_nome((argumentos.smoke() ? S("tervano_test_bench_") : S("tervano_bench_")) + nome + S("_") +
             QString::number(QCoreApplication::applicationPid()))
{
    const db::ConnectionSettings servidor = db::ConnectionSettings::doAmbiente();
    // Fails before any connection is attempted.
    if (servidor.user.isEmpty())
        throw std::runtime_error("TERVANO_DB_USER is not set: no database server to time against "
                                 "(source var/mariadb/env.sh)");
    m_servidor.open(servidor);
    db::SchemaLoader::createDatabase(m_servidor, m_nome, true);
    // A constructor that throws never runs the destructor, so a failed schema or content load
    // drops the new database here and rethrows.
    try {
        db::ConnectionSettings s = servidor;
        s.database = m_nome;
        m_db.open(s);
        const db::SchemaLoader loader(P(TERVANO_SOURCE_DB_DIR));
        loader.createWorkingSchema(m_db);
        loader.loadFirstContent(m_db);
    } catch (...) {
        m_db.close();
        db::SchemaLoader::dropDatabase(m_servidor, m_nome);
        throw;
    }
}

BaseDeBench::~BaseDeBench()
{
    // The bench's own connection closes before the database is dropped through the server
    // connection.
    m_db.close();
    // TERVANO_BENCH_MANTER keeps the filled base, to look at a statement's plan afterwards.
    if (qEnvironmentVariableIsSet("TERVANO_BENCH_MANTER")) {
        std::fprintf(stderr, "base mantida: %s\n", qPrintable(m_nome));
        return;
    }
    try {
        // A failure to drop is swallowed, since an exception must not leave a destructor.
        db::SchemaLoader::dropDatabase(m_servidor, m_nome);
    } catch (const std::exception&) {
        // A smoke run's base left behind is dropped with the tests' ones by the test script.
    }
}

} // namespace tervano::bench

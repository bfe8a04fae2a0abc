#pragma once

#include "core/session.h"
#include "db/database.h"

#include <functional>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace tervano::db {
struct Consulta;
}

namespace tervano::bench {

// The benches' statements and names are UTF-8 literals.
inline QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// What a bench was asked for on its command line. Without options it runs at the size its
// figures are quoted for, which takes minutes; "--smoke" runs the same steps on a few rows, so
// the test run sees in seconds that the bench still works and its results still agree. The
// first argument that is no option names the folder for the files it writes (a temporary one
// otherwise).
class Argumentos
{
public:
    Argumentos(int argc, char** argv);

    bool smoke() const { return m_smoke; }
    // The full size, or the tiny one under --smoke.
    int tamanho(int cheio, int pequeno) const { return m_smoke ? pequeno : cheio; }
    // Empty when none was given.
    QString saida() const { return m_saida; }

private:
    bool m_smoke = false;
    QString m_saida;
};

// Runs a bench's body and gives its exit code: the body's own, or 1 with the message of what
// it threw (a template field that no longer exists, a statement the schema refuses).
int executa(const std::function<int()>& corpo);

// Where a bench compares two ways of doing the same work, or reads back a figure it knows,
// a difference is a fault of the program or of the bench: it is printed, and the run ends with
// a non-zero code. Timings are never checked.
class Conferencia
{
public:
    // Returns `certo`, so a caller may also skip what depends on it.
    bool confere(bool certo, const QString& oQue);
    bool iguais(qint64 esperado, qint64 obtido, const QString& oQue);
    int codigo() const { return m_falhas == 0 ? 0 : 1; }

private:
    int m_falhas = 0;
};

// Milliseconds since the timer started.
double ms(const QElapsedTimer& t);

// The times of a step run a number of times, in milliseconds.
class Tempos
{
public:
    void adiciona(double ms) { m_ms.push_back(ms); }
    double mediana() const;
    double pior() const;
    int vezes() const { return int(m_ms.size()); }

private:
    std::vector<double> m_ms;
};

// A stopwatch over `vezes` runs of `passo` (given the run's number, from 0).
Tempos cronometra(int vezes, const std::function<void(int)>& passo);

// The server's plan of a statement as EXPLAIN gives it, one line per table:
// "select_type table type key=... rows=... Extra". A statement with a sort key is explained
// with its whole ORDER BY, as the grid or report reads it.
QStringList plano(db::Database& db, const db::Consulta& c);
QStringList plano(db::Database& db, const QString& select, const QVariantMap& parametros);

// The session of a desk logged in as user 1 at the main location, the one the first content
// creates and every bench fills.
Session sessaoDaSedePrincipal();

// A working database of its own on the tests' server (TERVANO_DB_*), with the schema and
// the first content, for one run; dropped when the run ends, whatever happened. The smoke
// run's bases are named like the tests' ones, so the test script drops any a crash left behind;
// a run timed by hand keeps a name the test script leaves alone.
class BaseDeBench
{
public:
    // Throws when no server is named in the environment.
    BaseDeBench(const QString& nome, const Argumentos& argumentos);
    ~BaseDeBench();
    BaseDeBench(const BaseDeBench&) = delete;
    BaseDeBench& operator=(const BaseDeBench&) = delete;

    db::Database& db() { return m_db; }

private:
    QString m_nome;
    db::Database m_servidor;
    db::Database m_db;
};

} // namespace tervano::bench

#pragma once

#include "reports/engine/dataset.h"
#include "reports/engine/report.h"
#include "reports/ui/catalogorelatorios.h"

#include <functional>
#include <memory>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QTimer;
class QWidget;

namespace tervano {
struct Session;
namespace db {
class Database;
}
} // namespace tervano

namespace tervano::reports {

class ReportPreview;

// A period report that may hold hundreds of thousands of rows, shown without making the
// user wait for all of them: the statement is read in slices of the period (its rows are
// ordered by the date the slices cut), the first pages are laid out from the first rows and
// shown at once, and the rest is read slice by slice between events and laid out on a
// worker thread; the preview then gets the whole report, its totals included, and only then
// prints or saves. A short report goes straight to the preview.
//
// Pages shown early are the finished report's own: the first rows are cut anywhere, so the
// last two pages laid out from them, which may end differently once more rows follow, are
// not shown, and the summary band waits for the whole report.
class RelatorioProgressivo : public QObject
{
    Q_OBJECT
public:
    // The rows of the statement from `de` to `ate` (both kept), at most `limite` when it is
    // more than zero.
    using Leitura = std::function<Dataset(const QDate& de, const QDate& ate, int limite)>;

    struct Pedido
    {
        Relatorio relatorio;
        QVariantMap variaveis;
        QDate inicial;
        QDate final;
        // The rows come newest day first: the slices walk back from the end.
        bool recentePrimeiro = false;
        Leitura leitura;
    };

    // Reads and shows; false when the period has no row (nothing shown). A failed read
    // throws to the caller (its error boundary); a failure after the first pages are shown
    // is told on the preview, which closes.
    static bool mostra(QWidget* parent, db::Database& conexao, const Session& sessao, Pedido pedido);

    // How many rows the first pages are laid out from; a test makes it small.
    static int linhasIniciais;

private:
    RelatorioProgressivo(ReportPreview* preview, db::Database& conexao, const Session& sessao, Pedido pedido);
    void leProximaFatia();
    void monta();

    struct Fatia
    {
        QDate de;
        QDate ate;
    };
    // The next slice of `dias` days from the cursor, and the cursor moved past it.
    static Fatia proxima(const Pedido& pedido, QDate& cursor, int dias);
    static bool terminou(const Pedido& pedido, const QDate& cursor);

    QPointer<ReportPreview> m_preview;
    db::Database& m_conexao;
    const Session& m_sessao;
    Pedido m_pedido;
    Dataset m_linhas;
    QDate m_cursor;
    int m_dias = 31;
    QTimer* m_timer;
};

} // namespace tervano::reports

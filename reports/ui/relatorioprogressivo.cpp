#include "reports/ui/relatorioprogressivo.h"

#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/reporterror.h"
#include "reports/ui/relatoriopadrao.h"
#include "reports/ui/reportpreview.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"

#include <algorithm>
#include <optional>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {

const QString kDataset = u"frxDBDataset1"_s;
const QString kResumo = u"ReportSummary1"_s;

// Rows per slice the reading aims at after the first pages: big enough for few round
// trips, small enough that the window keeps answering between slices.
constexpr int kLinhasPorFatia = 40000;

std::unique_ptr<Report> carrega(const RelatorioProgressivo::Pedido& pedido, Dataset linhas,
                                db::Database& conexao, const Session& sessao)
{
    auto report = CatalogoRelatorios::carrega(pedido.relatorio);
    report->setDataset(kDataset, std::move(linhas));
    for (auto it = pedido.variaveis.cbegin(); it != pedido.variaveis.cend(); ++it)
        report->setVariable(it.key(), it.value());
    CabecalhoRelatorio::preenche(*report, conexao, sessao);
    return report;
}

} // namespace

int RelatorioProgressivo::linhasIniciais = 300;

RelatorioProgressivo::Fatia RelatorioProgressivo::proxima(const Pedido& pedido, QDate& cursor, int dias)
{
    if (pedido.recentePrimeiro) {
        const Fatia f{std::max(pedido.inicial, cursor.addDays(1 - dias)), cursor};
        cursor = f.de.addDays(-1);
        return f;
    }
    const Fatia f{cursor, std::min(pedido.final, cursor.addDays(dias - 1))};
    cursor = f.ate.addDays(1);
    return f;
}

bool RelatorioProgressivo::terminou(const Pedido& pedido, const QDate& cursor)
{
    return pedido.recentePrimeiro ? cursor < pedido.inicial : cursor > pedido.final;
}

bool RelatorioProgressivo::mostra(QWidget* parent, db::Database& conexao, const Session& sessao,
                                  Pedido pedido)
{
    // The first rows, from slices that start at one day and double while they hold little.
    Dataset primeiras;
    QDate cursor = pedido.recentePrimeiro ? pedido.final : pedido.inicial;
    bool cortado = false;
    for (int dias = 1; !terminou(pedido, cursor) && !cortado; dias = std::min(dias * 2, 366)) {
        const Fatia f = proxima(pedido, cursor, dias);
        const int falta = linhasIniciais - primeiras.rowCount();
        Dataset d = pedido.leitura(f.de, f.ate, falta);
        cortado = d.rowCount() >= falta;
        primeiras.acrescenta(std::move(d));
    }
    if (primeiras.rowCount() == 0 && !cortado)
        return false;
    if (!cortado) {
        // Every row is there: an ordinary preview.
        RelatorioPadrao::mostra(parent, conexao, sessao, pedido.relatorio, std::move(primeiras),
                                pedido.variaveis);
        return true;
    }
    PreparedReport inicio;
    const bool preparou = ui::protege(parent, [&] {
        auto report = carrega(pedido, std::move(primeiras), conexao, sessao);
        report->setBandVisible(kResumo, false);
        inicio = report->prepare();
    });
    if (!preparou)
        return true;
    if (inicio.pages.size() < 3) {
        // Rows too tall to fill pages: read it all before showing.
        Dataset todas = pedido.leitura(pedido.inicial, pedido.final, 0);
        RelatorioPadrao::mostra(parent, conexao, sessao, pedido.relatorio, std::move(todas),
                                pedido.variaveis);
        return true;
    }
    inicio.pages.resize(inicio.pages.size() - 2);
    ReportPreview* preview = ReportPreview::mostra(std::move(inicio), parent);
    preview->defineParcial();
    new RelatorioProgressivo(preview, conexao, sessao, std::move(pedido));
    return true;
}

RelatorioProgressivo::RelatorioProgressivo(ReportPreview* preview, db::Database& conexao,
                                           const Session& sessao, Pedido pedido)
    : QObject(preview), m_preview(preview), m_conexao(conexao), m_sessao(sessao), m_pedido(std::move(pedido)),
      m_timer(new QTimer(this))
{
    // Everything is read again from the start: the first rows are a few hundred.
    m_cursor = m_pedido.recentePrimeiro ? m_pedido.final : m_pedido.inicial;
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &RelatorioProgressivo::leProximaFatia);
    m_timer->start();
}

void RelatorioProgressivo::leProximaFatia()
{
    const Fatia f = proxima(m_pedido, m_cursor, m_dias);
    Dataset d;
    if (!ui::protege(m_preview, [&] { d = m_pedido.leitura(f.de, f.ate, 0); })) {
        m_preview->close();
        return;
    }
    // The next slice aims at the rows per slice, from what this one held per day.
    const int dias = int(f.de.daysTo(f.ate)) + 1;
    const double porDia = double(std::max(1, d.rowCount())) / dias;
    m_dias = std::clamp(int(kLinhasPorFatia / porDia), 1, 366);
    m_linhas.acrescenta(std::move(d));
    if (!terminou(m_pedido, m_cursor)) {
        m_timer->start();
        return;
    }
    monta();
}

void RelatorioProgressivo::monta()
{
    std::shared_ptr<Report> report;
    if (!ui::protege(m_preview,
                     [&] { report = carrega(m_pedido, std::move(m_linhas), m_conexao, m_sessao); })) {
        m_preview->close();
        return;
    }
    // The layout of the whole report runs on a thread of its own, on a report nobody else
    // touches; the preview gets it back on the window's thread, when it is still open.
    auto pronto = std::make_shared<std::optional<PreparedReport>>();
    auto erro = std::make_shared<std::exception_ptr>();
    QThread* trabalho = QThread::create(
        [report, pronto, erro] { *erro = ui::guardaFalha([&] { *pronto = report->prepare(); }); });
    QPointer<ReportPreview> alvo = m_preview;
    connect(trabalho, &QThread::finished, trabalho, &QObject::deleteLater);
    connect(trabalho, &QThread::finished, qApp, [alvo, pronto, erro] {
        if (!alvo)
            return;
        if (*erro || !*pronto) {
            if (*erro)
                ui::Falha::mostra(alvo, *erro);
            else
                ui::Mensagem::erro(alvo, u"Falha ao preparar o relatório"_s);
            alvo->close();
            return;
        }
        alvo->completa(std::move(**pronto));
    });
    // A program closing while the layout runs waits for it rather than tear it down.
    connect(qApp, &QCoreApplication::aboutToQuit, trabalho, [trabalho] { trabalho->wait(); });
    trabalho->start();
}

} // namespace tervano::reports

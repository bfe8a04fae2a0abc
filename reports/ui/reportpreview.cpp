/*
 * A window that shows a prepared report one page at a time as an image, with navigation, zoom,
 * printing, PDF saving and CSV export of its rows. It deletes itself on close and blocks the rest
 * of the application while open. defineParcial puts it in a partial state for a report still being
 * prepared, disabling print and PDF. completa then swaps in the full report, re-enables them and
 * stays on the current page. Every redraw renders the current page afresh.
 */
#include "reports/ui/reportpreview.h"

#include "reports/engine/dataset.h"
#include "reports/engine/reporterror.h"
#include "reports/ui/reportoutput.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/salvarcsv.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {
// Pixels per inch the page is drawn at for zoom 1.
constexpr double kScreenDpi = 96.0;
// Zoom items: a factor, or a negative code for the fitted choices.
constexpr double kLarguraDaPagina = -1;
constexpr double kPaginaInteira = -2;

// The columns as the statement named them, each value as ExportacaoCsv writes a value read
// from the database: the report's own formats belong to its printed fields, not to its rows.
ui::TabelaCsv tabelaCsv(const Dataset& dados)
{
    // Rows are reserved up front since their count is known.
    ui::TabelaCsv tabela{dados.columns(), {}};
    tabela.linhas.reserve(dados.rowCount());
    for (int linha = 0; linha < dados.rowCount(); ++linha) {
        QStringList campos;
        for (int coluna = 0; coluna < dados.columns().size(); ++coluna)
            campos << ui::ExportacaoCsv::texto(dados.value(linha, coluna));
        tabela.linhas << campos;
    }
    return tabela;
}

QPushButton* botao(QWidget* parent, const char* objectName, const QString& texto)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(objectName));
    // Buttons never take focus, so the page keys reach keyPressEvent rather than a focused button.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

ReportPreview::ReportPreview(PreparedReport report, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_report(std::move(report))
{
    setObjectName(u"ReportPreview"_s);
    // The window frees itself when closed, so a holder of the returned pointer must not use it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(m_report.title.isEmpty() ? u"Visualização de Impressão"_s
                                            : u"Visualização de Impressão - "_s + m_report.title);

    m_primeira = botao(this, "BtnPrimeira", u"<< Primeira"_s);
    m_anterior = botao(this, "BtnAnterior", u"< Anterior"_s);
    m_proxima = botao(this, "BtnProxima", u"Próxima >"_s);
    m_ultima = botao(this, "BtnUltima", u"Última >>"_s);
    m_pagina = new QLabel(this);
    m_pagina->setObjectName(u"LblPagina"_s);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(u"CbZoom"_s);
    m_zoomBox->setFocusPolicy(Qt::NoFocus);
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(u"%1%"_s.arg(percent), percent / 100.0);
    m_zoomBox->addItem(u"Largura da página"_s, kLarguraDaPagina);
    m_zoomBox->addItem(u"Página inteira"_s, kPaginaInteira);
    auto* imprimir = m_imprimir = botao(this, "BtnImprimir", u"Imprimir"_s);
    auto* pdf = m_pdf = botao(this, "BtnSalvarPdf", u"Salvar PDF"_s);
    m_csv = botao(this, "BtnExportarCsv", u"Exportar CSV"_s);
    // CSV export only when the report carries its rows; completa checks this again for the full
    // report.
    m_csv->setEnabled(m_report.dados != nullptr);
    auto* fechar = botao(this, "BtnFechar", u"Fechar"_s);

    auto* barra = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_primeira, m_anterior, m_pagina, m_proxima, m_ultima})
        barra->addWidget(w);
    barra->addSpacing(16);
    barra->addWidget(new QLabel(u"Zoom:"_s, this));
    barra->addWidget(m_zoomBox);
    barra->addStretch();
    barra->addWidget(imprimir);
    barra->addWidget(pdf);
    barra->addWidget(m_csv);
    barra->addWidget(fechar);

    m_imagem = new QLabel;
    m_imagem->setAlignment(Qt::AlignCenter);
    m_area = new QScrollArea(this);
    m_area->setObjectName(u"AreaPagina"_s);
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setWidget(m_imagem);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_area, 1);

    connect(m_primeira, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_anterior, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_proxima, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_ultima, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(imprimir, &QPushButton::clicked, this, &ReportPreview::imprime);
    connect(pdf, &QPushButton::clicked, this, &ReportPreview::perguntaPdf);
    connect(m_csv, &QPushButton::clicked, this, &ReportPreview::exportarCsv);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreview::zoomEscolhido);

    // Falls back to 1024x768 with no primary screen; the window is at most 1000x760, smaller on
    // smaller screens.
    const QRect available = QGuiApplication::primaryScreen()
                                ? QGuiApplication::primaryScreen()->availableGeometry()
                                : QRect(0, 0, 1024, 768);
    resize(std::min(available.width(), 1000), std::min(available.height(), 760));
    // Index 2 is the 100% item, because the items were added in order from 50%; changing the list
    // shifts it.
    m_zoomBox->setCurrentIndex(2);
    showPage(0);
}

ReportPreview* ReportPreview::mostra(PreparedReport report, QWidget* parent)
{
    auto* preview = new ReportPreview(std::move(report), parent);
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}

void ReportPreview::showPage(int index)
{
    if (pageCount() == 0) {
        m_pagina->setText(u"Página 0 de 0"_s);
        m_imagem->clear();
        return;
    }
    // Indexes from buttons or keys are clamped: with 5 pages, 7 becomes 4 and -1 becomes 0, so
    // Next on the last page just redraws it.
    m_page = std::clamp(index, 0, pageCount() - 1);
    m_pagina->setText(m_parcial
                          ? u"Página %1 de %2 - preparando as demais..."_s.arg(m_page + 1).arg(pageCount())
                          : u"Página %1 de %2"_s.arg(m_page + 1).arg(pageCount()));
    m_primeira->setEnabled(m_page > 0);
    m_anterior->setEnabled(m_page > 0);
    m_proxima->setEnabled(m_page < pageCount() - 1);
    m_ultima->setEnabled(m_page < pageCount() - 1);
    redesenha();
    m_area->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom)
{
    // The zoom stays between 10% and 800%, so a tiny viewport or a huge page never yields a zero
    // or enormous render.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    redesenha();
}

void ReportPreview::zoomEscolhido(int index)
{
    const double choice = m_zoomBox->itemData(index).toDouble();
    const QSizeF mm = m_report.page.size;
    // Leaves a 24-pixel margin around the fitted page.
    const QSize room = m_area->viewport()->size() - QSize(24, 24);
    if (choice == kLarguraDaPagina)
        setZoom(room.width() / (mm.width() / 25.4 * kScreenDpi));
    else if (choice == kPaginaInteira)
        setZoom(std::min(room.width() / (mm.width() / 25.4 * kScreenDpi),
                         room.height() / (mm.height() / 25.4 * kScreenDpi)));
    else
        setZoom(choice);
}

void ReportPreview::redesenha()
{
    if (pageCount() == 0)
        return;
    // Rendering at the device pixel ratio and tagging the image with it keeps pages sharp on dense
    // screens while the label is sized in logical pixels.
    const double ratio = devicePixelRatioF();
    QImage image = ReportOutput::renderPage(m_report, m_page, kScreenDpi * m_zoom * ratio);
    image.setDevicePixelRatio(ratio);
    m_imagem->setPixmap(QPixmap::fromImage(image));
    m_imagem->resize(image.size() / ratio);
}

void ReportPreview::defineParcial()
{
    m_parcial = true;
    // showPage is called so the page label gains the note that the rest is still being prepared.
    m_imprimir->setEnabled(false);
    m_pdf->setEnabled(false);
    showPage(m_page);
}

void ReportPreview::completa(PreparedReport report)
{
    // The page number is kept; showPage clamps it if the full report turns out shorter.
    m_report = std::move(report);
    m_parcial = false;
    m_imprimir->setEnabled(true);
    m_pdf->setEnabled(true);
    m_csv->setEnabled(m_report.dados != nullptr);
    const int pagina = m_page;
    showPage(pagina);
}

bool ReportPreview::salvaPdf(const QString& path)
{
    // Refuses while partial even though the button is disabled then, so every caller of salvaPdf
    // meets the same rule.
    if (m_parcial) {
        ui::Mensagem::aviso(this, u"Aguarde: o relatório ainda está sendo preparado"_s);
        return false;
    }
    // False when writing throws; protege tells the user of the failure.
    return ui::protege(this, [&] { ReportOutput::writePdf(m_report, path); });
}

void ReportPreview::perguntaPdf()
{
    QString path =
        QFileDialog::getSaveFileName(this, u"Salvar como PDF"_s, QString(), u"Arquivos PDF (*.pdf)"_s);
    if (path.isEmpty())
        return;
    // "relatorio" becomes "relatorio.pdf"; "A.PDF" is kept as it is, since the check ignores case.
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    salvaPdf(path);
}

void ReportPreview::exportarCsv()
{
    // The button stays enabled on a partial report, so the user learns why nothing is
    // written yet instead of finding it greyed out.
    if (m_parcial) {
        ui::Mensagem::aviso(this, u"Aguarde o término do relatório"_s);
        return;
    }
    if (!m_report.dados)
        return;
    // The lambda holds its own reference to the rows, so they stay alive even if m_report is
    // replaced.
    const std::shared_ptr<const Dataset> dados = m_report.dados;
    const QString titulo = m_report.title.isEmpty() ? u"Relatório"_s : m_report.title;
    ui::SalvarCsv::executa(this, titulo, [dados] { return tabelaCsv(*dados); });
}

void ReportPreview::imprime()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportOutput::pageLayout(m_report.page));
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Imprimir"_s);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    ui::protege(this, [&] {
        // PageRange prints the user's pages; CurrentPage prints the page shown (m_page is 0-based,
        // print takes 1-based); anything else prints all.
        if (printer.printRange() == QPrinter::PageRange)
            ReportOutput::print(m_report, printer, printer.fromPage(), printer.toPage());
        else if (printer.printRange() == QPrinter::CurrentPage)
            ReportOutput::print(m_report, printer, m_page + 1, m_page + 1);
        else
            ReportOutput::print(m_report, printer);
    });
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        break;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        break;
    case Qt::Key_Home:
        showPage(0);
        break;
    case Qt::Key_End:
        showPage(pageCount() - 1);
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the fitted choices (negative codes) are recomputed on resize, so a fixed percentage
    // keeps its size while page width and whole page follow the window.
    const double choice = m_zoomBox->currentData().toDouble();
    if (choice < 0)
        zoomEscolhido(m_zoomBox->currentIndex());
}

} // namespace tervano::reports

#pragma once

#include "reports/engine/pagemodel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace tervano::reports {

// The preview window every printing screen opens: page navigation, zoom, printing through
// the system's print dialog and saving as PDF. It stays on top of the screen that opened
// it and blocks it until closed, as the screens themselves stay on top of the main window.
class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreview(PreparedReport report, QWidget* parent = nullptr);

    // Shows a new preview of `report`; it deletes itself when closed.
    static ReportPreview* mostra(PreparedReport report, QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(m_report.pages.size()); }
    int currentPage() const { return m_page; } // 0-based
    double zoom() const { return m_zoom; }
    const PreparedReport& report() const { return m_report; }

    void showPage(int index);
    void setZoom(double zoom);
    // Writes the report; a failure is told to the user. Returns whether it was written.
    bool salvaPdf(const QString& path);
    // Writes the rows of the report's main data, one column per dataset column, to a CSV
    // file the user chooses; refused while the report is still partial.
    void exportarCsv();

    // The first pages of a long report, shown while the rest is laid out: printing and
    // saving wait for `completa`, which puts in the whole report and keeps the page shown.
    void defineParcial();
    void completa(PreparedReport report);
    bool parcial() const { return m_parcial; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void imprime();
    void perguntaPdf();
    void zoomEscolhido(int index);
    void redesenha();

    PreparedReport m_report;
    int m_page = 0;
    double m_zoom = 1.0;
    QLabel* m_pagina = nullptr;
    QLabel* m_imagem = nullptr;
    QScrollArea* m_area = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QPushButton* m_primeira = nullptr;
    QPushButton* m_anterior = nullptr;
    QPushButton* m_proxima = nullptr;
    QPushButton* m_ultima = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_csv = nullptr;
    bool m_parcial = false;
};

} // namespace tervano::reports

#pragma once

#include "db/consulta.h"
#include "ui/base/tela.h"

#include <QDate>
#include <QVariantMap>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::reports {

// The frame of the period reports: "Data Inicial" and "Data Final", any controls a report
// adds after them, "Gerar" and "Sair". Gerar checks the dates (empty, then not a calendar
// date), then the report's own controls, reads the store's rows inside the error boundary
// and opens the template in the preview with the dates as typed; no row gives the
// report's message and nothing is shown. A long period shows its first pages at once and
// lays the rest out meanwhile (RelatorioProgressivo); a report's rows are therefore ordered
// by the date its period filters, first.
class TFrmRelatorioPeriodo : public ui::Tela
{
    Q_OBJECT
public:
    TFrmRelatorioPeriodo(ui::Contexto& contexto, const QString& classe, const QString& titulo,
                         QWidget* parent = nullptr);

    void gerar();

protected:
    // A labelled control placed after the dates, in tab order.
    void adicionaControle(const QString& rotulo, QWidget* controle);
    // The checks of the added controls, run by Gerar after the dates; false stops.
    virtual bool confereControles() { return true; }
    // Enter in an added control; true when the screen handled it (focus stays).
    virtual bool enterEmControle(QWidget* controle)
    {
        Q_UNUSED(controle);
        return false;
    }
    // The rows of the period, from the report's store.
    virtual db::Consulta consulta(const QDate& inicial, const QDate& final) = 0;
    // The template previewed, and what it prints besides the two dates.
    virtual QString modelo() const = 0;
    virtual QVariantMap variaveis() const { return {}; }
    virtual QString mensagemSemDados() const;
    // Whether the rows come newest day first (the period is then read from its end).
    virtual bool recentePrimeiro() const { return false; }

    ui::Contexto& contexto() const { return m_contexto; }
    QLineEdit* dataInicial() const { return m_dataInicial; }

    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    // The typed date, or nothing after the message of the first thing wrong with it.

    ui::Contexto& m_contexto;
    QHBoxLayout* m_linha;
    QLineEdit* m_dataInicial;
    QLineEdit* m_dataFinal;
    QPushButton* m_btnGerar;
    QPushButton* m_btnSair;
};

} // namespace tervano::reports

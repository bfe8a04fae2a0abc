#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QTimer;

namespace tervano::ui {

class ContagemEmFundo;
struct Contexto;
class PainelResumo;

// The main window's dashboard, beside the location's picture: the clock, the date, who is
// logged in where, and below them the tiles the subsystems registered (`PainelResumo`), all
// in one caption/figure grid. Logged out it shows the clock and date alone, the figures
// emptied; the window tells it when someone logs in and out.
class QuadroResumo : public QWidget
{
    Q_OBJECT
public:
    QuadroResumo(PainelResumo& painel, Contexto& contexto, QWidget* parent = nullptr);

    // Reads every tile for the session that just started, then again every few minutes
    // (`TmrPainel`).
    void entrou();
    // The session ended: a count still running belongs to it and is dropped when it arrives.
    void saiu();
    // The program ends: no more rounds.
    void para();

    // Reads the background figures of the active location again. The counts run in the
    // background, so a slow server never holds the window; their figures show when they
    // arrive. A round already running is not started twice.
    void atualiza();
    // Whether a count is still running.
    bool atualizando() const;

private:
    void esvazia();
    void montaBloco(int indice);
    void leBloco(int indice);
    void mostraFiguras(int indice, const QStringList& figuras);

    PainelResumo& m_painel;
    Contexto& m_contexto;
    QLabel* m_lblHora = nullptr;
    QLabel* m_lblData = nullptr;
    QLabel* m_lblUsuario = nullptr;
    QLabel* m_lblSedeAtiva = nullptr;
    QGridLayout* m_grade = nullptr;
    int m_proximaLinha = 0;
    // The rows of each registered tile, by its index.
    struct LinhasBloco
    {
        QList<QLabel*> rotulos;
        QList<QWidget*> figuras;
    };
    QList<LinhasBloco> m_blocos;
    QTimer* m_tmrHora = nullptr;
    QTimer* m_tmrPainel = nullptr;
    ContagemEmFundo* m_contagem = nullptr;
    // Changes at every login and logoff: a count started before belongs to another session
    // (perhaps another location) and is dropped when it arrives.
    int m_geracao = 0;
    bool m_pendente = false;
    bool m_logado = false;
};

} // namespace tervano::ui

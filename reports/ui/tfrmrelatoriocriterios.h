#pragma once

#include "core/filtrosexostatus.h"
#include "db/consulta.h"
#include "reports/ui/catalogorelatorios.h"
#include "ui/base/tela.h"

#include <functional>
#include <optional>
#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class QBoxLayout;
class QButtonGroup;
class QFormLayout;
class QPushButton;
class QVBoxLayout;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::reports {

// The two dates of a period, "Data Inicial" and "Data Final", with their checks: empty gives
// the date's own message, digits that are no calendar day "Data inválida"; the focus goes
// back to the date. Also used by the check screens that filter by a period before a grid.
class CamposPeriodo
{
public:
    CamposPeriodo(QWidget* tela, const char* nomeInicial = "EdtDataInicial",
                  const char* nomeFinal = "EdtDataFinal");

    QLineEdit* inicial() const { return m_inicial; }
    QLineEdit* final() const { return m_final; }
    std::optional<QDate> dataInicial() const;
    std::optional<QDate> dataFinal() const;
    // Both dates, or nothing after the message of the first thing wrong with them.
    bool le(QDate& inicial, QDate& final) const;
    // Each date under its caption, side by side, into `linha`.
    void poeEm(QBoxLayout* linha) const;

private:
    QLineEdit* m_inicial;
    QLineEdit* m_final;
};

// A filter-and-print screen declared by its criteria. A screen declares, in the order the
// desk fills them (Enter and Tab follow it): an optional period, look-ups (F12 empties them;
// one with a message must be filled), groups of choices and any other control; then says
// what to print from them (`impressao`) and any checks of its own. The base lays them out
// (the period and the choices and controls in rows with each caption above its box, the
// look-ups in one form with the caption beside), checks them in that order at Enter and at
// "Gerar", reads the store's rows and opens the template in the preview inside the error
// boundary; no row gives the screen's "no data" message and nothing is shown. A screen with
// a single row of criteria ends the row with "Gerar" and "Sair"; any other has them below.
class TFrmRelatorioCriterios : public ui::Tela
{
    Q_OBJECT
public:
    void gerar();

protected:
    TFrmRelatorioCriterios(ui::Contexto& contexto, const QString& classe, const QString& titulo,
                           QWidget* parent = nullptr);

    // Whether Gerar checks the final date, or leaves it to the screen's own checks (a document
    // printed for one day); Enter in an unchecked final date moves on.
    enum class DataFinal
    {
        Conferida,
        PelaTela
    };
    void declaraPeriodo(DataFinal final = DataFinal::Conferida);
    // A look-up with its caption beside it; `obrigatorio`, when given, is the message of an
    // empty one. The screen loads its entries.
    ui::LookupCombo* declaraLookup(const char* nome, const QString& rotulo, const QString& obrigatorio = {},
                                   int largura = 360);
    // A titled group of choices, the first one chosen; the group's ids are the choices' order.
    // `nomes` are the objectNames of the choices, where the system names them.
    QButtonGroup* declaraEscolha(const char* nome, const QString& titulo, const QStringList& opcoes,
                                 Qt::Orientation orientacao = Qt::Horizontal, const QStringList& nomes = {});
    // The "Sexo" and "Status" choices of the reports over students, read by `sexo` and `status`.
    void declaraSexo();
    void declaraStatus();
    FiltroSexo sexo() const;
    FiltroStatus status() const;
    // Any other control (a check box, a box of fixed texts), its caption above it; an empty
    // caption for one that carries its own.
    void declaraControle(const QString& rotulo, QWidget* controle);
    // A control with its own check, its caption above it: `confere` tells the user what is
    // wrong, puts the focus back and gives false. Asked in the declared order at Gerar and at
    // Enter in the control; `noEnter`, when given, is what Enter asks instead (a date whose
    // digits are only read at Gerar).
    void declaraControle(const QString& rotulo, QWidget* controle, std::function<bool()> confere,
                         std::function<bool()> noEnter = {});
    // A block of its own across the window, after the criteria declared so far (a selection
    // between two grids), taking the height to spare; `controles` join the Enter order.
    void declaraBloco(QWidget* bloco, const QList<QWidget*>& controles);
    // The note beside the buttons that F12 empties a look-up.
    void declaraObservacaoF12();

    // What Gerar prints once every check passed; called inside the error boundary, so the
    // store may be asked here. The period's dates, as typed, join the variables as
    // "data_inicial" and "data_final" unless the screen set them.
    struct Impressao
    {
        Relatorio relatorio{};
        db::Consulta consulta;
        QVariantMap variaveis;
        // A document printed whatever rows it has (a blank sheet).
        bool mesmoSemLinhas = false;
    };
    virtual Impressao impressao() = 0;
    // `impressao` with the period's dates added.
    Impressao impressaoComPeriodo();
    // Reads the rows and shows the preview; false when there was no row. Called inside the
    // error boundary.
    virtual bool imprime();
    // The screen's own checks, after the declared ones; false stops (the screen said why).
    virtual bool confereCriterios() { return true; }
    // The declared checks and then the screen's own, as Gerar asks them; for a screen's other
    // button that needs the same criteria (listing what to choose from before printing).
    bool criteriosConferidos();
    // Enter in a control after the declared checks passed; true when the screen handled it.
    virtual bool enterEmCriterio(QWidget* controle)
    {
        Q_UNUSED(controle);
        return false;
    }
    virtual QString mensagemSemDados() const;
    // Where the focus goes after the "no data" message; nowhere else by default.
    virtual QWidget* focoSemDados() const { return nullptr; }

    // Whether `controle`, the widget Enter was pressed in, is `caixa` or inside it (a
    // look-up's own line edit).
    static bool dentro(const QWidget* controle, const QWidget* caixa);

    ui::Contexto& contexto() const { return m_contexto; }
    const CamposPeriodo& periodo() const { return *m_periodo; }
    QLineEdit* dataInicial() const { return m_periodo->inicial(); }
    QLineEdit* dataFinal() const { return m_periodo->final(); }
    QPushButton* botaoGerar() const { return m_btnGerar; }
    // The period as typed; both valid once the declared checks passed.
    QDate inicial() const;
    QDate final() const;

    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    // A declared control's check: an obligatory look-up's, or one the screen gave.
    struct Conferencia
    {
        QWidget* controle;
        std::function<bool()> confere;
        std::function<bool()> noEnter;
    };
    bool confereDeclarados();
    // The row the next control joins: the last block when it is a row, else a new one.
    QBoxLayout* linha();
    void ordena(QWidget* controle);
    void montaBotoes();

    ui::Contexto& m_contexto;
    std::optional<CamposPeriodo> m_periodo;
    DataFinal m_dataFinal = DataFinal::Conferida;
    QList<Conferencia> m_conferencias;
    QWidget* m_primeiro = nullptr; // where the focus starts: the first date, look-up or checked control
    QWidget* m_ultimo = nullptr;   // the last control in Enter order so far
    QWidget* m_observacao = nullptr;
    QButtonGroup* m_sexo = nullptr;
    QButtonGroup* m_status = nullptr;
    QVBoxLayout* m_coluna;
    QList<QBoxLayout*> m_linhas;
    QBoxLayout* m_linha = nullptr; // the last block, when it is a row
    QFormLayout* m_form = nullptr; // the last block, when it is the look-ups
    int m_blocos = 0;
    bool m_montada = false;
    QPushButton* m_btnGerar;
    QPushButton* m_btnSair;
};

} // namespace tervano::reports

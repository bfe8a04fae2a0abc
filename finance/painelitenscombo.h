#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

namespace tervano::ui {
class LazyQueryModel;
class LookupCombo;
struct Contexto;
} // namespace tervano::ui

namespace tervano::finance {

class ComboStore;

// The items of the selected plan (PnlComboSelecionado): their grid and the item editor with
// its two modes, "IncluirDet" (a new modality and its price) and "AlterarDet" (the price of
// the selected item only). While a mode lasts the list around it stays locked.
class PainelItensCombo : public QWidget
{
    Q_OBJECT
public:
    PainelItensCombo(ui::Contexto& contexto, ComboStore& store, QWidget* parent);

    // Shows the items of plan `idCombo`; empty: there is no plan, everything is disabled.
    void mostraCombo(const QString& idCombo);
    bool editando() const { return !m_modo.isEmpty(); }
    // Enter in the modality box: true when it refused (the focus stays there).
    bool enterEm(QWidget* controle);

    static inline const QString kIncluir = QStringLiteral("IncluirDet");
    static inline const QString kAlterar = QStringLiteral("AlterarDet");

signals:
    void edicaoIniciada();
    // A mode ended or an item was deleted: the plan totals are to be read again.
    void itensAlterados();

private:
    QPushButton* botao(const char* nome, const char* texto);
    void selecaoItem();
    void limpaEditor();
    void inicia(const QString& modo);
    void encerra();
    void gravar();
    void cancelar();
    void excluir();

    ui::Contexto& m_contexto;
    ComboStore& m_store;
    QString m_idCombo;
    QString m_modo;
    ui::LazyQueryModel* m_itens;
    QTableView* m_dbGrdComboDet;
    QWidget* m_pnlDados;
    ui::LookupCombo* m_modalidade;
    QLineEdit* m_valor;
    QPushButton* m_btnIncluirDet;
    QPushButton* m_btnAlterarDet;
    QPushButton* m_btnExcluirDet;
    QPushButton* m_btnGravarDet;
    QPushButton* m_btnCancelarDet;
};

} // namespace tervano::finance

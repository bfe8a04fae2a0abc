#pragma once

#include "ui/base/paineldetalhe.h"

class QLineEdit;
class QPushButton;

namespace tervano::ui {
class LookupCombo;
struct Contexto;
} // namespace tervano::ui

namespace tervano::finance {

class ComboStore;

// The items of the selected plan (PnlComboSelecionado): their grid and the item editor with
// its two modes, "IncluirDet" (a new modality and its price) and "AlterarDet" (the price of
// the selected item only). While a mode lasts the list around it stays locked.
class PainelItensCombo : public ui::PainelDetalhe
{
    Q_OBJECT
public:
    PainelItensCombo(ui::Contexto& contexto, ComboStore& store, QWidget* parent);

    // Shows the items of plan `idCombo`; empty: there is no plan, everything is disabled.
    void mostraCombo(const QString& idCombo);
    // The mode being edited ("IncluirDet", "AlterarDet"), empty when none.
    const QString& modo() const { return m_modo; }
    // Enter in the modality box: true when it refused (the focus stays there).
    bool enterEm(QWidget* controle);

    static inline const QString kIncluir = QStringLiteral("IncluirDet");
    static inline const QString kAlterar = QStringLiteral("AlterarDet");

protected:
    db::Consulta consulta(const QString& idCombo) const override;
    void incluir() override { inicia(kIncluir); }
    void alterar(const QVariantMap& linha) override;
    void excluiLinha(const QVariantMap& linha) override;
    void linhaSelecionada(const QVariantMap& linha) override;

private:
    QPushButton* botaoEditor(const char* nome, const char* texto);
    void limpaEditor();
    void habilitaEditor(bool habilitado);
    void inicia(const QString& modo);
    void encerra();
    void gravar();

    ComboStore& m_store;
    QString m_modo;
    QWidget* m_pnlDados;
    ui::LookupCombo* m_modalidade;
    QLineEdit* m_valor;
    QPushButton* m_btnGravarDet;
    QPushButton* m_btnCancelarDet;
};

} // namespace tervano::finance

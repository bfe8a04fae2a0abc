#pragma once

#include "ui/base/tela.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::registers {

// "Cadastro de Parâmetros do Sistema": printers, receipt paper, late-payment values and the
// default document templates, written to the settings file when the screen closes.
class TFrmParametroCadastro : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmParametroCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    // The system's printers, in its order; replaceable in tests.
    static QStringList impressorasDoSistema();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void le();
    // Writes every key; false (nothing written) when an amount is not a decimal value.
    bool grava();
    QLineEdit* campoArquivo(QWidget* pagina, const char* nome);

    ui::Contexto& m_contexto;
    QTabWidget* m_pcDados;
    QComboBox* m_impressoraRelatorio;
    QComboBox* m_impressoraRecibo;
    QRadioButton* m_papel58;
    QRadioButton* m_papel80;
    QLineEdit* m_multa;
    QLineEdit* m_valorDia;
    QLineEdit* m_contrato;
    QLineEdit* m_autorizacaoMenor;
    QLineEdit* m_autorizacaoMaior;
    QLineEdit* m_listagemPassageiro;
    QLineEdit* m_diasAusencia;
    QLineEdit* m_chavePix;
    QLineEdit* m_nomePix;
    QLineEdit* m_cidadePix;
};

} // namespace tervano::registers

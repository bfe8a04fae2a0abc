#pragma once

#include "registers/store/acessostore.h"
#include "ui/base/tela.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::registers {

// "Cadastro de Controle de Acesso": per user and location, which screens open and which list
// buttons work; or everything granted or removed at once.
class TFrmAcessoCadastro : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmAcessoCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void atualizar();
    void liberaTudo();
    void removeTudo();

protected:
    bool enterEm(QWidget* controle) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reinicia();
    void carregaTelas(const QString& posicionarEm = {});
    void mostraPermissao();
    QString telaSelecionada() const;

    ui::Contexto& m_contexto;
    AcessoStore m_store;
    ui::LookupCombo* m_usuario;
    ui::LookupCombo* m_sede;
    QPushButton* m_btnPesquisar;
    QListWidget* m_telas;
    QList<QCheckBox*> m_flags;
    QLabel* m_lblUsuario;
    QToolButton* m_libera;
    QToolButton* m_remove;
    QProgressBar* m_progresso;
    QPushButton* m_btnAtualizar;
    QPushButton* m_btnSair;
    QWidget* m_painel;
    QString m_AUXTela;
};

} // namespace tervano::registers

#pragma once

#include "cobranca/store/lembretestore.h"
#include "core/acesso.h"
#include "ui/base/tela.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::cobranca {

class ModeloLembretes;

// "Lembretes de Cobrança": the day's queue of families to remind of their open installments,
// one line each with its message; the desk sends it by WhatsApp, copies it or e-mails it
// (the program only opens the link or fills the clipboard) and each is logged, or snoozes it.
class TFrmLembretes : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmLembretes(ui::Contexto& contexto, QWidget* parent = nullptr);

    void whatsApp();
    void copiar();
    void email();
    void adiar();
    void configurar();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    // Reads the typed day's queue; false when the day or the read failed.
    bool pesquisa();
    // Reads `m_dia`'s queue again, on the same family when it is still there.
    void le(const QString& familia);
    void mostraSelecao();
    void atualizaStatus();
    // The selected line, or nullptr.
    const Lembrete* selecionado() const;
    // Logs the selected line's contact by `canal`; true when it was recorded.
    bool registra(Canal canal);

    ui::Contexto& m_contexto;
    LembreteStore m_store;
    PermissoesTela m_permissoes;
    bool m_ativada = false;
    QDate m_dia;        // the day the queue shows
    QString m_mensagem; // the selected line's message

    QLineEdit* m_campoDia;
    ModeloLembretes* m_modelo;
    QTableView* m_grade;
    QPlainTextEdit* m_texto;
    QLabel* m_status;
    QLabel* m_motivo;
    QPushButton* m_whatsApp;
    QPushButton* m_copiar;
    QPushButton* m_email;
    QPushButton* m_adiar;
    QPushButton* m_configurar;
    QPushButton* m_sair;
};

} // namespace tervano::cobranca

#pragma once

#include "core/recusa.h"
#include "ui/base/falha.h"
#include "ui/base/tela.h"

#include <QPointer>
#include <initializer_list>
#include <optional>

class QToolButton;
class QVBoxLayout;

namespace tervano::ui {

struct Contexto;

// Base of every edit screen: "Gravar (F2)" and "Cancelar (F3)", the panel of data controls,
// and the way back: to its list positioned on the saved row, or to the edit screen that
// opened it for a quick addition (which then gets the new key).
class TFrmPadraoCadastro : public Tela
{
    Q_OBJECT
public:
    TFrmPadraoCadastro(Contexto& contexto, const QString& classe, const QString& titulo,
                       const QString& classeListagem, QWidget* parent = nullptr);

    // Loads the row to edit ("Editar") or an empty one ("Novo") and sets the focus.
    virtual void inicia(const QString& operacao, const QString& chave) = 0;

    // Nested call: `chamador` is hidden while this screen is open and shown again when it
    // closes; `quemChamou` names it (the system's AUXQuemChamou), empty when not nested.
    void defineChamador(QWidget* chamador, const QString& quemChamou);
    const QString& quemChamou() const { return m_quemChamou; }

    const QString& operacao() const { return m_operacao; }
    const QString& chave() const { return m_chave; }
    void gravar();

signals:
    // A new or edited row was saved; nested callers locate it in their look-up.
    void registroGravado(const QString& chave);

protected:
    // The register's required-field and duplicate checks, in order; false stops the save.
    virtual bool FNCValidaCampos() = 0;
    // Writes the row (with its log line) and returns its key; DbError on failure.
    virtual QString grava() = 0;

    void defineOperacao(const QString& operacao, const QString& chave);
    // A failed check: the message (an error box where the screen says so), the focus back
    // on the control, its text selected. Returns false, so a check reads
    // `if (vazio) return recusa("Preencha o nome", m_nome);`.
    bool recusa(const QString& mensagem, QWidget* controle, bool erro = false);
    // The first check whose condition `falhou` holds is refused; true when none does.
    struct Checagem
    {
        bool falhou;
        QString mensagem;
        QWidget* controle;
    };
    bool confere(std::initializer_list<Checagem> checagens);
    // After the message of a save that failed: a screen that resets some fields for a given
    // refusal does it here (`recusa` is empty for any other failure).
    virtual void gravacaoFalhou(std::optional<RecusaTipo> recusa) { Q_UNUSED(recusa); }
    // What a save says for a duplicate or a record in use, through the error boundary.
    virtual MensagensFalha mensagensFalha() const { return {}; }
    Contexto& contexto() const { return m_contexto; }
    QWidget* pnlDados() const { return m_pnlDados; }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Contexto& m_contexto;
    QString m_classeListagem;
    QString m_operacao;
    QString m_chave;
    QPointer<QWidget> m_chamador;
    QString m_quemChamou;
    bool m_gravou = false;
    QToolButton* m_sbGravar;
    QToolButton* m_sbCancelar;
    QWidget* m_pnlDados;
};

} // namespace tervano::ui

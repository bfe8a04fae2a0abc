#pragma once

#include "core/recusa.h"
#include "core/regrascampos.h"
#include "ui/base/falha.h"
#include "ui/base/tela.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <QPointer>
#include <QSet>

class QToolButton;
class QVBoxLayout;

namespace tervano::ui {

struct Contexto;

// How an edit screen was opened: an empty record, or the row of a key.
enum class ModoEdicao
{
    Novo,
    Editar
};

// Base of every edit screen: "Gravar (F2)" and "Cancelar (F3)", the panel of data controls,
// and the way back: to its list positioned on the saved row, or to the edit screen that
// opened it for a quick addition (which then gets the new key).
class TFrmPadraoCadastro : public Tela
{
    Q_OBJECT
public:
    using ModoEdicao = ui::ModoEdicao;

    TFrmPadraoCadastro(Contexto& contexto, const QString& classe, const QString& titulo,
                       const QString& classeListagem, QWidget* parent = nullptr);

    // Loads the row to edit (ModoEdicao::Editar) or an empty one (ModoEdicao::Novo) and sets the focus.
    virtual void inicia(ModoEdicao modo, const QString& chave) = 0;

    // Nested call: `chamador` is hidden while this screen is open and shown again when it
    // closes; `quemChamou` names it (the system's AUXQuemChamou), empty when not nested.
    void defineChamador(QWidget* chamador, const QString& quemChamou);
    const QString& quemChamou() const { return m_quemChamou; }

    ModoEdicao modo() const { return m_modo; }
    const QString& chave() const { return m_chave; }
    void gravar();

signals:
    // A new or edited row was saved; nested callers locate it in their look-up.
    void registroGravado(const QString& chave);

protected:
    // The record's field rules (its store's table) and how this screen reads the record from
    // its controls. The base then checks a field's rules when Enter leaves its control and
    // every rule, in order, on Gravar before `FNCValidaCampos`.
    template <typename Dados> void usaRegras(RegrasCampos<Dados> regras, std::function<Dados()> leTela)
    {
        m_campos.clear();
        for (const RegraCampo<Dados>& r : regras.regras())
            m_campos.insert(r.campo);
        m_avaliaRegras = [regras = std::move(regras), leTela = std::move(leTela)] {
            const Dados dados = leTela();
            QList<RegraAvaliada> avaliadas;
            for (const RegraCampo<Dados>& r : regras.regras())
                avaliadas.append(
                    {r.campo, r.valido(dados), r.mensagem, r.mensagemEnter, r.foco, r.erro, r.noEnter});
            return avaliadas;
        };
    }
    // What the desk reads when the text typed in a field's control cannot be read at all (a
    // date that is no date, an empty amount box the amount cannot tell from zero). Asked
    // before the field's rules: Gravar shows it and stops; Enter shows it and keeps the focus
    // only where the screen says so (`noEnter`), else moves on and leaves it for Gravar.
    struct Ilegivel
    {
        QString mensagem;            // empty: the field can be read
        QWidget* controle = nullptr; // where the focus goes; the field's own control when null
        bool erro = true;            // an error box, as the system shows a bad date
        bool noEnter = false;
    };
    virtual Ilegivel ilegivel(const QString& campo) const
    {
        Q_UNUSED(campo);
        return {};
    }
    // On Gravar, right after the rules of `campo` held: the checks that need the server and
    // belong at that place of the order (a duplicate name after the name). False once the
    // desk has been told; the save stops.
    virtual bool aposCampo(const QString& campo)
    {
        Q_UNUSED(campo);
        return true;
    }
    // What Enter does on a control once its rules hold (look-ups, checks that need the
    // server); true when the screen handled it and the focus stays.
    virtual bool enterNoCampo(QWidget* controle)
    {
        Q_UNUSED(controle);
        return false;
    }
    bool enterEm(QWidget* controle) final;
    // The screen's checks beyond its field rules (duplicates, what needs the server), in
    // order; false stops the save.
    virtual bool FNCValidaCampos() { return true; }
    // Writes the row (with its log line) and returns its key; DbError on failure.
    virtual QString grava() = 0;

    void defineModo(ModoEdicao modo, const QString& chave);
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
    // A rule with its check already made on the record as the screen reads it now.
    struct RegraAvaliada
    {
        QString campo;
        bool vale;
        QString mensagem;
        QString mensagemEnter;
        QString foco;
        bool erro;
        bool noEnter;
    };
    enum class Leitura
    {
        Legivel,
        Adiada,
        Recusada
    };
    // The field's text read as `ilegivel` says, told where it must be.
    Leitura leitura(const QString& campo, bool naGravacao);
    // Walks the rules (those of one field when `campo` is given); false once the desk was told.
    bool confereRegras(QStringView campo);

    std::function<QList<RegraAvaliada>()> m_avaliaRegras;
    QSet<QString> m_campos;
    Contexto& m_contexto;
    QString m_classeListagem;
    ModoEdicao m_modo = ModoEdicao::Novo;
    QString m_chave;
    QPointer<QWidget> m_chamador;
    QString m_quemChamou;
    bool m_gravou = false;
    QToolButton* m_sbGravar;
    QToolButton* m_sbCancelar;
    QWidget* m_pnlDados;
};

} // namespace tervano::ui

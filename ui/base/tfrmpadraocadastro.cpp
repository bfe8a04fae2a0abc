/*
 * Base of the record edit screens. It builds a bar with Gravar and Cancelar above a data panel,
 * and F2 and F3 do the same as those buttons. On Enter in a registered field, and again on save,
 * confereRegras evaluates the screen's rules and refuses at the first that fails. gravar then
 * writes through grava inside the error boundary. On close, a screen opened by another screen
 * returns to it; otherwise it reopens its list positioned on the record.
 */
#include "ui/base/tfrmpadraocadastro.h"

#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/tfrmpadraolistagem.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tervano::ui {

TFrmPadraoCadastro::TFrmPadraoCadastro(Contexto& contexto, const QString& classe, const QString& titulo,
                                       const QString& classeListagem, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_classeListagem(classeListagem)
{
    setObjectName(classe);
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    m_sbGravar = new QToolButton(this);
    m_sbGravar->setObjectName(u"SbGravar"_s);
    m_sbGravar->setText(u"Gravar (F2)"_s);
    m_sbCancelar = new QToolButton(this);
    m_sbCancelar->setObjectName(u"SbCancelar"_s);
    m_sbCancelar->setText(u"Cancelar (F3)"_s);
    for (QToolButton* b : {m_sbGravar, m_sbCancelar}) {
        b->setMinimumSize(110, 36);
        // The buttons never take focus, so Enter always reaches a field and the tab chain skips
        // the bar.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
    }
    barra->addStretch();
    layout->addLayout(barra);
    m_pnlDados = new QWidget(this);
    m_pnlDados->setObjectName(u"PnlDados"_s);
    layout->addWidget(m_pnlDados, 1);
    connect(m_sbGravar, &QToolButton::clicked, this, &TFrmPadraoCadastro::gravar);
    connect(m_sbCancelar, &QToolButton::clicked, this, &QWidget::close);
}

void TFrmPadraoCadastro::defineChamador(QWidget* chamador, const QString& quemChamou)
{
    // The caller is hidden while this screen is open and shown again from closeEvent.
    m_chamador = chamador;
    m_quemChamou = quemChamou;
    if (chamador)
        chamador->hide();
}

void TFrmPadraoCadastro::defineModo(ModoEdicao modo, const QString& chave)
{
    m_modo = modo;
    m_chave = chave;
    // Resetting the flag keeps a previous save from being reported when the screen is reused for
    // another record.
    m_gravou = false;
}

bool TFrmPadraoCadastro::confereRegras(QStringView campo)
{
    if (!m_avaliaRegras)
        return true;
    const QList<RegraAvaliada> regras = m_avaliaRegras();
    // An empty field name means a save, which checks every rule. On Enter, only the field's own
    // rules marked noEnter are checked.
    const bool naGravacao = campo.isEmpty();
    QSet<QString> lidos;
    for (qsizetype i = 0; i < regras.size(); ++i) {
        const RegraAvaliada& r = regras[i];
        if (!naGravacao && (r.campo != campo || !r.noEnter))
            continue;
        // Readability is checked once per field, even when the field has several rules.
        if (!lidos.contains(r.campo)) {
            switch (leitura(r.campo, naGravacao)) {
            case Leitura::Legivel:
                break;
            case Leitura::Adiada:
                // On Enter, an unreadable field not marked noEnter stops every further check, so
                // confereRegras returns true and Enter moves on.
                return true; // Enter moves on; Gravar will tell
            case Leitura::Recusada:
                return false; // told; the focus stays on the field
            }
            lidos.insert(r.campo);
        }
        if (!r.vale) {
            // On Enter, a specific Enter message is preferred when one is given; a save always
            // uses the general message.
            const QString mensagem = naGravacao || r.mensagemEnter.isEmpty() ? r.mensagem : r.mensagemEnter;
            // The rule's foco names the control that gets the focus when it differs from the field
            // itself.
            if (QWidget* controle = findChild<QWidget*>(r.foco.isEmpty() ? r.campo : r.foco))
                return recusa(mensagem, controle, r.erro);
            // A rule naming no control is a programming slip; the desk still reads the message.
            Mensagem::aviso(this, mensagem);
            return false;
        }
        // Assumes a field's rules are adjacent. For rules [nome, nome, cpf], aposCampo("nome")
        // runs after the second rule and aposCampo("cpf") after the third.
        const bool ultimaDoCampo = i + 1 == regras.size() || regras[i + 1].campo != r.campo;
        // aposCampo runs only on a save and only after every rule of the field passed.
        if (naGravacao && ultimaDoCampo && !aposCampo(r.campo))
            return false;
    }
    return true;
}

TFrmPadraoCadastro::Leitura TFrmPadraoCadastro::leitura(const QString& campo, bool naGravacao)
{
    const Ilegivel i = ilegivel(campo);
    // An empty message means the field reads fine, and its value rules go on.
    if (i.mensagem.isEmpty())
        return Leitura::Legivel;
    if (!naGravacao && !i.noEnter)
        return Leitura::Adiada;
    // The control Ilegivel names takes precedence over the child whose objectName is the field.
    QWidget* controle = i.controle ? i.controle : findChild<QWidget*>(campo);
    if (controle)
        recusa(i.mensagem, controle, i.erro);
    else
        Mensagem::aviso(this, i.mensagem);
    return Leitura::Recusada;
}

bool TFrmPadraoCadastro::enterEm(QWidget* controle)
{
    // The focus may sit inside the named control (an editable combo's line edit).
    for (QWidget* w = controle; w && w != this; w = w->parentWidget()) {
        // The first ancestor whose objectName is a registered field decides; a failed check
        // returns true, so Tela does not move the focus.
        if (m_campos.contains(w->objectName())) {
            if (!confereRegras(w->objectName()))
                return true;
            break;
        }
    }
    // Reached after the rules pass or when the focus is in no registered field; its answer decides
    // whether Tela moves on.
    return enterNoCampo(controle);
}

void TFrmPadraoCadastro::gravar()
{
    // The rules run first and FNCValidaCampos second; either one failing stops the save with the
    // focus on the offending field.
    if (!confereRegras({}) || !FNCValidaCampos())
        return;
    // Nothing is kept on a failure: the store writes the row and its log line in one
    // transaction.
    std::optional<RecusaTipo> recusada;
    // grava returns the saved record's key, which closeEvent later reports and uses to position
    // the list.
    const bool gravou = protege(
        this, [&] { m_chave = grava(); }, mensagensFalha(), [&](const Recusa& r) { recusada = r.tipo(); });
    if (!gravou) {
        // recusada stays empty unless the failure was a Recusa, so gravacaoFalhou can tell a
        // refused save from another failure.
        gravacaoFalhou(recusada);
        return;
    }
    m_gravou = true;
    // The close goes through closeEvent, which emits registroGravado because m_gravou is now set.
    close();
}

void TFrmPadraoCadastro::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        gravar();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        close();
        return;
    }
    Tela::keyPressEvent(event);
}

void TFrmPadraoCadastro::closeEvent(QCloseEvent* event)
{
    if (m_chamador) {
        // A quick addition returns to the screen that asked for it, never to a list.
        QPointer<QWidget> chamador = m_chamador;
        // Read into locals before the base close emits fechada, whose receivers run before this
        // method goes on.
        const bool gravou = m_gravou;
        const QString chave = m_chave;
        m_quemChamou.clear();
        // The caller stays open, so the main window's navigation stays disabled.
        marcaEntrega();
        Tela::closeEvent(event);
        // QPointer turns null if the caller was destroyed meanwhile, so a destroyed caller is not
        // shown again.
        if (chamador)
            chamador->show();
        if (gravou)
            emit registroGravado(chave);
        return;
    }
    if (m_gravou)
        emit registroGravado(m_chave);
    // A screen with no list or no way to open screens closes plainly, and its own fechada
    // re-enables the navigation.
    if (m_classeListagem.isEmpty() || !m_contexto.abreTela) {
        Tela::closeEvent(event);
        return;
    }
    // Back to the list, on the row just saved (or the one that was being edited).
    const QString chave = m_chave;
    // The list opens before this screen finishes closing and is positioned on m_chave: the saved
    // key, or the key given to defineModo when nothing was saved.
    if (auto* lista = qobject_cast<TFrmPadraoListagem*>(m_contexto.abreTela(m_classeListagem)))
        lista->posiciona(chave);
    // The list now holds the navigation, so fechada reports a hand-over and the main window keeps
    // its navigation disabled.
    marcaEntrega();
    Tela::closeEvent(event);
}

} // namespace tervano::ui

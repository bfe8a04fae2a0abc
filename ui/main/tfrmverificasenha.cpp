/*
 * Builds the login window: login, masked password, a location combo filled from the store, and
 * access and exit buttons. Enter walks the focus from field to field, stopping with a warning on
 * an empty one. acessar passes the inputs to the service. On success it stores the returned
 * session, emits acessoLiberado and closes; on a refusal it refocuses the field that was refused.
 * Static helpers give the dashboard the active location's daily totals.
 */
#include "ui/main/tfrmverificasenha.h"

#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/upperlineedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::ui {

namespace {

// Put into both total texts when leTotais returns nothing.
const QString kTotalIlegivel = u"—"_s;

} // namespace

TFrmVerificaSenha::TFrmVerificaSenha(db::Database& db, Session& sessao, TFuncoes& funcoes, QWidget* parent)
    : Tela(parent), m_sessao(sessao), m_store(db), m_servico(db, funcoes)
{
    setObjectName(u"FrmVerificaSenha"_s);
    setWindowTitle(u"Acesso ao Sistema"_s);

    m_edtLogin = new UpperLineEdit(this);
    m_edtLogin->setObjectName(u"edtLogin"_s);
    m_edtLogin->setMaxLength(10);
    m_edtSenha = new UpperLineEdit(this);
    m_edtSenha->setObjectName(u"edtSenha"_s);
    m_edtSenha->setMaxLength(LoginStore::kTamanhoMaximoSenha);
    m_edtSenha->setEchoMode(QLineEdit::Password);
    m_dblCbSede = new QComboBox(this);
    m_dblCbSede->setObjectName(u"DblCbSede"_s);
    protege(this, [&] {
        // Each location's id is kept as item data, which acessar reads back as the chosen id.
        for (const LoginStore::Sede& sede : m_store.sedes())
            m_dblCbSede->addItem(sede.nome, sede.id);
    });
    // Nothing is preselected. Index -1 is what enterEm and acessar treat as no choice.
    m_dblCbSede->setCurrentIndex(-1);
    m_btnAcessar = new QPushButton(u"&Acessar"_s, this);
    m_btnAcessar->setObjectName(u"BtnAcessar"_s);
    m_btnSair = new QPushButton(u"&Sair"_s, this);
    m_btnSair->setObjectName(u"BtnSair"_s);

    auto* form = new QFormLayout;
    form->addRow(u"Login"_s, m_edtLogin);
    form->addRow(u"Senha"_s, m_edtSenha);
    form->addRow(u"Sede"_s, m_dblCbSede);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnAcessar);
    botoes->addWidget(m_btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    setMinimumWidth(360);

    connect(m_btnAcessar, &QPushButton::clicked, this, &TFrmVerificaSenha::acessar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

// Both fields are cleared on every show, so a reopened window never keeps the previous password.
void TFrmVerificaSenha::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_edtLogin->clear();
    m_edtSenha->clear();
    m_edtLogin->setFocus();
}

bool TFrmVerificaSenha::recusa(const QString& mensagem, QWidget* campo, bool seleciona)
{
    Mensagem::aviso(this, mensagem);
    focaCampo(campo, seleciona);
    return false;
}

void TFrmVerificaSenha::focaCampo(QWidget* campo, bool seleciona)
{
    campo->setFocus();
    // Only line edits get their text selected; a combo box just takes the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(campo); edit && seleciona)
        edit->selectAll();
}

// Returns true for the three inputs even when a step is refused, and false for any other control.
bool TFrmVerificaSenha::enterEm(QWidget* controle)
{
    if (controle == m_edtLogin) {
        // Login and password are trimmed before the check, so blanks alone count as empty.
        if (m_edtLogin->text().trimmed().isEmpty())
            recusa(u"Preenha o login"_s, m_edtLogin, true);
        else
            m_edtSenha->setFocus();
        return true;
    }
    if (controle == m_edtSenha) {
        if (m_edtSenha->text().trimmed().isEmpty())
            recusa(u"Preencha a Senha"_s, m_edtSenha, true);
        else
            m_dblCbSede->setFocus();
        return true;
    }
    if (controle == m_dblCbSede) {
        if (m_dblCbSede->currentIndex() < 0)
            recusa(u"Preencha a sede"_s, m_dblCbSede, false);
        else
            m_btnAcessar->setFocus();
        return true;
    }
    return false;
}

std::optional<LoginStore::Totais> TFrmVerificaSenha::leTotais(db::Database& db, const Session& sessao)
{
    // The totals are read through a fresh LoginStore for the session's AUXIdSedeAtiva, inside
    // emSilencio.
    return emSilencio("totais do dia", [&] { return LoginStore(db).totaisDoDia(sessao.AUXIdSedeAtiva); });
}

void TFrmVerificaSenha::mostraTotais(db::Database& db, const Session& sessao, QLabel* receber, QLabel* pagar)
{
    const QStringList textos = totais(db, sessao);
    // totais always returns exactly two entries, so at(0) and at(1) are in range.
    receber->setText(textos.at(0));
    pagar->setText(textos.at(1));
}

QStringList TFrmVerificaSenha::totais(db::Database& db, const Session& sessao)
{
    // A total that could not be read is no zero: the desk must not take it for one.
    const std::optional<LoginStore::Totais> lidos = leTotais(db, sessao);
    // Both texts come from the same read, so both are money or both are the dash, never one of
    // each.
    return {lidos ? lidos->receber.toReais() : kTotalIlegivel,
            lidos ? lidos->pagar.toReais() : kTotalIlegivel};
}

BlocoPainel TFrmVerificaSenha::blocoTotais()
{
    BlocoPainel bloco;
    bloco.linhas = {{u"A receber hoje:"_s, u"lblContasReceber"_s}, {u"A pagar hoje:"_s, u"lblContasPagar"_s}};
    // The lambda captures nothing, so each call of le reads the totals anew from the context's
    // connection and session.
    bloco.le = [](Contexto& contexto) { return totais(contexto.conexao, contexto.sessao); };
    return bloco;
}

void TFrmVerificaSenha::acessar()
{
    const QString login = m_edtLogin->text().trimmed();
    // The login is trimmed but the password goes as typed. No selection gives an empty id.
    const QString idSede =
        m_dblCbSede->currentIndex() < 0 ? QString() : m_dblCbSede->currentData().toString();
    const auto aoRecusar = [&](const Recusa& r) {
        // Only a RecusaLogin names a field; any other refusal sends the focus to the login field.
        const auto* deLogin = dynamic_cast<const RecusaLogin*>(&r);
        const CampoLogin qual = deLogin ? deLogin->campo() : CampoLogin::Login;
        QWidget* campo = qual == CampoLogin::Senha  ? static_cast<QWidget*>(m_edtSenha)
                         : qual == CampoLogin::Sede ? static_cast<QWidget*>(m_dblCbSede)
                                                    : m_edtLogin;
        // A login that was typed is selected for retyping; an empty one has nothing to select.
        focaCampo(campo, qual == CampoLogin::Login && !login.isEmpty());
    };
    // m_sessao is overwritten only if entra returns. When protege reports failure, the window
    // stays open.
    if (!protege(
            this, [&] { m_sessao = m_servico.entra(login, m_edtSenha->text(), idSede); }, {}, aoRecusar))
        return;
    emit acessoLiberado();
    close();
}

} // namespace tervano::ui

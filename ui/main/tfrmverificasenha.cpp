#include "ui/main/tfrmverificasenha.h"

#include "core/texto.h"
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

const QString kTotalIlegivel = QStringLiteral("—");

} // namespace

TFrmVerificaSenha::TFrmVerificaSenha(db::Database& db, Session& sessao, TFuncoes& funcoes, QWidget* parent)
    : Tela(parent), m_sessao(sessao), m_store(db), m_servico(db, funcoes)
{
    setObjectName(P("FrmVerificaSenha"));
    setWindowTitle(P("Acesso ao Sistema"));

    m_edtLogin = new UpperLineEdit(this);
    m_edtLogin->setObjectName(P("edtLogin"));
    m_edtLogin->setMaxLength(10);
    m_edtSenha = new UpperLineEdit(this);
    m_edtSenha->setObjectName(P("edtSenha"));
    m_edtSenha->setMaxLength(LoginStore::kTamanhoMaximoSenha);
    m_edtSenha->setEchoMode(QLineEdit::Password);
    m_dblCbSede = new QComboBox(this);
    m_dblCbSede->setObjectName(P("DblCbSede"));
    protege(this, [&] {
        for (const LoginStore::Sede& sede : m_store.sedes())
            m_dblCbSede->addItem(sede.nome, sede.id);
    });
    m_dblCbSede->setCurrentIndex(-1);
    m_btnAcessar = new QPushButton(P("&Acessar"), this);
    m_btnAcessar->setObjectName(P("BtnAcessar"));
    m_btnSair = new QPushButton(P("&Sair"), this);
    m_btnSair->setObjectName(P("BtnSair"));

    auto* form = new QFormLayout;
    form->addRow(P("Login"), m_edtLogin);
    form->addRow(P("Senha"), m_edtSenha);
    form->addRow(P("Sede"), m_dblCbSede);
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
    if (auto* edit = qobject_cast<QLineEdit*>(campo); edit && seleciona)
        edit->selectAll();
}

bool TFrmVerificaSenha::enterEm(QWidget* controle)
{
    if (controle == m_edtLogin) {
        if (m_edtLogin->text().trimmed().isEmpty())
            recusa(P("Preenha o login"), m_edtLogin, true);
        else
            m_edtSenha->setFocus();
        return true;
    }
    if (controle == m_edtSenha) {
        if (m_edtSenha->text().trimmed().isEmpty())
            recusa(P("Preencha a Senha"), m_edtSenha, true);
        else
            m_dblCbSede->setFocus();
        return true;
    }
    if (controle == m_dblCbSede) {
        if (m_dblCbSede->currentIndex() < 0)
            recusa(P("Preencha a sede"), m_dblCbSede, false);
        else
            m_btnAcessar->setFocus();
        return true;
    }
    return false;
}

std::optional<LoginStore::Totais> TFrmVerificaSenha::leTotais(db::Database& db, const Session& sessao)
{
    return emSilencio("totais do dia", [&] { return LoginStore(db).totaisDoDia(sessao.AUXIdSedeAtiva); });
}

void TFrmVerificaSenha::mostraTotais(db::Database& db, const Session& sessao, QLabel* receber, QLabel* pagar)
{
    // A total that could not be read is no zero: the desk must not take it for one.
    const std::optional<LoginStore::Totais> lidos = leTotais(db, sessao);
    receber->setText(lidos ? lidos->receber.toReais() : kTotalIlegivel);
    pagar->setText(lidos ? lidos->pagar.toReais() : kTotalIlegivel);
}

void TFrmVerificaSenha::acessar()
{
    const QString login = m_edtLogin->text().trimmed();
    const QString idSede =
        m_dblCbSede->currentIndex() < 0 ? QString() : m_dblCbSede->currentData().toString();
    const auto aoRecusar = [&](const Recusa& r) {
        const auto* deLogin = dynamic_cast<const RecusaLogin*>(&r);
        const CampoLogin qual = deLogin ? deLogin->campo() : CampoLogin::Login;
        QWidget* campo = qual == CampoLogin::Senha  ? static_cast<QWidget*>(m_edtSenha)
                         : qual == CampoLogin::Sede ? static_cast<QWidget*>(m_dblCbSede)
                                                    : m_edtLogin;
        // A login that was typed is selected for retyping; an empty one has nothing to select.
        focaCampo(campo, qual == CampoLogin::Login && !login.isEmpty());
    };
    if (!protege(
            this, [&] { m_sessao = m_servico.entra(login, m_edtSenha->text(), idSede); }, {}, aoRecusar))
        return;
    emit acessoLiberado();
    close();
}

} // namespace tervano::ui

/*
 * Builds the first-run installation dialog: one field for the database name and five for the
 * server connection. The server fields are pre-filled from the TERVANO_DB_* environment variables
 * when these are set. `pergunta` runs the dialog modally and copies the field texts into a
 * `Respostas`, trimming all of them except the password.
 */
#include "ui/main/tfrminstalacao.h"

#include "core/texto.h"
#include "ui/base/ttraducao.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tervano::ui {

namespace {

QLineEdit* campo(QWidget* parent, const char* nome, const QString& texto)
{
    auto* edit = new QLineEdit(texto, parent);
    edit->setObjectName(QString::fromLatin1(nome));
    return edit;
}

} // namespace

TFrmInstalacao::TFrmInstalacao(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TFrmInstalacao"_s);
    setWindowTitle(u"Instalação Sistema Tervano"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // The scripts describe their private server in the environment; a client's installer
    // types it here once.
    const auto env = [](const char* name, const QString& fallback) {
        const QString v = qEnvironmentVariable(name);
        return v.isEmpty() ? fallback : v;
    };
    m_baseDados = campo(this, "EdtBaseDados", u"Nome da base de dados"_s);
    m_host = campo(this, "EdtServidor", env("TERVANO_DB_HOST", u"127.0.0.1"_s));
    m_porta = campo(this, "EdtPorta", env("TERVANO_DB_PORT", u"3306"_s));
    m_socket = campo(this, "EdtSocket", env("TERVANO_DB_SOCKET", QString()));
    m_usuario = campo(this, "EdtUsuario", env("TERVANO_DB_USER", QString()));
    m_senha = campo(this, "EdtSenha", env("TERVANO_DB_PASSWORD", QString()));
    m_senha->setEchoMode(QLineEdit::Password);
    // The mask allows up to five digits and no other characters, so the port text is either digits
    // or blank.
    m_porta->setInputMask(u"00000"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Insira o nome da BASE DE DADOS"_s, this));
    layout->addWidget(m_baseDados);
    auto* form = new QFormLayout;
    form->addRow(u"Servidor"_s, m_host);
    form->addRow(u"Porta"_s, m_porta);
    form->addRow(u"Socket local"_s, m_socket);
    form->addRow(u"Usuário do banco"_s, m_usuario);
    form->addRow(u"Senha do banco"_s, m_senha);
    layout->addLayout(form);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ui::TTraducao::apply(*botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
}

TFrmInstalacao::Respostas TFrmInstalacao::respostas() const
{
    Respostas r;
    r.baseDados = m_baseDados->text().trimmed();
    r.servidor.host = m_host->text().trimmed();
    // A blank port field converts to 0, because toInt yields 0 when the text has no number.
    r.servidor.port = m_porta->text().toInt();
    r.servidor.socket = m_socket->text().trimmed();
    r.servidor.user = m_usuario->text().trimmed();
    // The password is copied exactly as typed, without the trimming the other fields get.
    r.servidor.password = m_senha->text();
    return r;
}

bool TFrmInstalacao::pergunta(Respostas* respostas)
{
    TFrmInstalacao dialogo;
    // The answers are read whether the dialog was accepted or not, so after Cancel the server
    // fields typed so far are still kept.
    const bool aceito = dialogo.exec() == QDialog::Accepted;
    *respostas = dialogo.respostas();
    if (!aceito)
        respostas->baseDados = u"Nome da base de dados"_s;
    // Returns true in both cases, so the caller never sees a refusal from here.
    return true;
}

} // namespace tervano::ui

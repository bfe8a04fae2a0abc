#include "core/settingsfile.h"

#include "core/fileerror.h"

#include "core/scrambling.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
// UTF-8 text passes through as bytes; no wide-character variant is used.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <stdexcept>

namespace tervano {

struct SettingsFile::Ini : CSimpleIniA
{
};

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)), m_ini(std::make_unique<Ini>())
{
    m_ini->SetUnicode(true);
    m_ini->SetMultiKey(false);
}

SettingsFile::~SettingsFile() = default;

bool SettingsFile::exists() const
{
    return QFile::exists(m_path);
}

void SettingsFile::load()
{
    m_ini->Reset();
    if (!exists())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Não foi possível ler o arquivo de configuração %1").arg(m_path), m_path);
    const QByteArray data = file.readAll();
    if (m_ini->LoadData(data.constData(), size_t(data.size())) < 0)
        throw FileError(QStringLiteral("Arquivo de configuração inválido: %1").arg(m_path), m_path);
}

void SettingsFile::save() const
{
    std::string data;
    if (m_ini->Save(data) < 0)
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo de configuração %1").arg(m_path), m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo de configuração %1").arg(m_path), m_path);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(data.data(), qint64(data.size()));
    if (!file.commit())
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo de configuração %1").arg(m_path), m_path);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString SettingsFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const char* v = m_ini->GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return v ? QString::fromUtf8(v) : fallback;
}

bool SettingsFile::hasSection(const QString& section) const
{
    return m_ini->GetSection(section.toUtf8().constData()) != nullptr;
}

void SettingsFile::setValue(const QString& section, const QString& key, const QString& value)
{
    m_ini->SetValue(section.toUtf8().constData(), key.toUtf8().constData(), value.toUtf8().constData());
}

void SettingsFile::writeFirstRunKeys(const QString& pastaSistema, const QString& databaseName)
{
    setValue(QStringLiteral("LIB MYSQL"), QStringLiteral("NOME"), pastaSistema + QStringLiteral("Libs/libmysql.so"));
    setValue(QStringLiteral("SERVIDOR"), QStringLiteral("BASE DE DADOS"), FNCCodifica(databaseName, kChaveCodificacao));
    setValue(QStringLiteral("SKIN"), QStringLiteral("DESCRICAO"), QStringLiteral("WLM"));
    setValue(QStringLiteral("ATRASO_PAGAMENTO"), QStringLiteral("MULTA"), QStringLiteral("0,00"));
    setValue(QStringLiteral("ATRASO_PAGAMENTO"), QStringLiteral("POR DIA"), QStringLiteral("0,00"));
    setValue(QStringLiteral("DOCUMENTOS"), QStringLiteral("CONTRATO"),
             pastaSistema + QStringLiteral("documentos/contratos/_contrato padrao.docx"));
    setValue(QStringLiteral("EVENTOS"), QStringLiteral("AUTORIZACAO_MENOR"),
             pastaSistema + QStringLiteral("documentos/eventos/_autorizacao viagem menor - padrao.docx"));
    setValue(QStringLiteral("EVENTOS"), QStringLiteral("AUTORIZACAO_MAIOR"),
             pastaSistema + QStringLiteral("documentos/eventos/_autorizacao viagem maior - padrao.docx"));
    setValue(QStringLiteral("EVENTOS"), QStringLiteral("LISTAGEM_PASSAGEIRO"),
             pastaSistema + QStringLiteral("documentos/eventos/_listagem de passageiro - padrao.docx"));
}

void SettingsFile::writeServerKeys(const db::ConnectionSettings& settings)
{
    setValue(QStringLiteral("SERVIDOR"), QStringLiteral("HOST"), settings.host);
    setValue(QStringLiteral("SERVIDOR"), QStringLiteral("PORTA"), QString::number(settings.port));
    setValue(QStringLiteral("SERVIDOR"), QStringLiteral("SOCKET"), settings.socket);
    setValue(QStringLiteral("SERVIDOR"), QStringLiteral("USUARIO"), settings.user);
    setValue(QStringLiteral("SERVIDOR"), QStringLiteral("SENHA"), FNCCodifica(settings.password, kChaveCodificacao));
    // The private server is on this machine: the reachability test must not need the internet.
    setValue(QStringLiteral("SERVIDOR"), QStringLiteral("TESTE CONEXAO"),
             settings.host + u':' + QString::number(settings.port));
}

void SettingsFile::writeForDevelopment(const QString& folder, const QString& databaseName,
                                       const db::ConnectionSettings& server)
{
    QDir().mkpath(folder);
    SettingsFile file(QDir(folder).filePath(fileName()));
    file.load();
    if (!file.exists())
        file.writeFirstRunKeys(QDir(folder).absolutePath() + u'/', databaseName);
    else
        file.setValue(QStringLiteral("SERVIDOR"), QStringLiteral("BASE DE DADOS"),
                      FNCCodifica(databaseName, kChaveCodificacao));
    file.writeServerKeys(server);
    file.save();
}

} // namespace tervano

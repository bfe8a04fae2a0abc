/*
 * SettingsFile keeps one INI document in memory in a SimpleIni object behind a private type. load
 * replaces that document from disk; value, hasSection and setValue read and edit it; save writes
 * it back whole. Strings cross the boundary as UTF-8 bytes in both directions. writeFirstRunKeys
 * and writeServerKeys fill fixed keys through setValue, and writeForDevelopment runs load, those
 * writers and save in turn for one folder.
 */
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

using namespace Qt::Literals::StringLiterals;

namespace tervano {

// Deriving from the SimpleIni class here lets the header forward-declare Ini and stay free of
// SimpleIni.h.
struct SettingsFile::Ini : CSimpleIniA
{
};

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)), m_ini(std::make_unique<Ini>())
{
    // The data is handled as UTF-8, and with multi-key off a key that is set again replaces its
    // value instead of adding a second entry.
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
    // Resetting first stops a reload from merging in old keys and leaves the object empty when the
    // file is missing.
    m_ini->Reset();
    if (!exists())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(u"Não foi possível ler o arquivo de configuração %1"_s.arg(m_path), m_path);
    const QByteArray data = file.readAll();
    // LoadData reports failure with a negative SI_Error code.
    if (m_ini->LoadData(data.constData(), size_t(data.size())) < 0)
        throw FileError(u"Arquivo de configuração inválido: %1"_s.arg(m_path), m_path);
}

void SettingsFile::save() const
{
    std::string data;
    if (m_ini->Save(data) < 0)
        throw FileError(u"Não foi possível gravar o arquivo de configuração %1"_s.arg(m_path), m_path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(u"Não foi possível gravar o arquivo de configuração %1"_s.arg(m_path), m_path);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(data.data(), qint64(data.size()));
    if (!file.commit())
        throw FileError(u"Não foi possível gravar o arquivo de configuração %1"_s.arg(m_path), m_path);
    // After the commit the path names the new file, and owner-only permissions are applied to it
    // directly.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString SettingsFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    // Passing nullptr as the default separates a missing key from an empty one: "KEY=" returns an
    // empty text, and only an absent key returns fallback.
    const char* v = m_ini->GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return v ? QString::fromUtf8(v) : fallback;
}

bool SettingsFile::hasSection(const QString& section) const
{
    // GetSection returns nullptr when the section is absent, even when the section name is empty.
    return m_ini->GetSection(section.toUtf8().constData()) != nullptr;
}

void SettingsFile::setValue(const QString& section, const QString& key, const QString& value)
{
    m_ini->SetValue(section.toUtf8().constData(), key.toUtf8().constData(), value.toUtf8().constData());
}

void SettingsFile::writeFirstRunKeys(const QString& pastaSistema, const QString& databaseName)
{
    // pastaSistema is joined without a separator. Example: "/opt/t/" gives
    // "/opt/t/Libs/libmysql.so".
    setValue(u"LIB MYSQL"_s, u"NOME"_s, pastaSistema + u"Libs/libmysql.so"_s);
    // Readers must pass this value to FNCDecodifica with kChaveCodificacao to get the plain name
    // back.
    setValue(u"SERVIDOR"_s, u"BASE DE DADOS"_s, FNCCodifica(databaseName, kChaveCodificacao));
    setValue(u"SKIN"_s, u"DESCRICAO"_s, u"WLM"_s);
    setValue(u"ATRASO_PAGAMENTO"_s, u"MULTA"_s, u"0,00"_s);
    setValue(u"ATRASO_PAGAMENTO"_s, u"POR DIA"_s, u"0,00"_s);
    setValue(u"DOCUMENTOS"_s, u"CONTRATO"_s, pastaSistema + u"documentos/contratos/_contrato padrao.docx"_s);
    setValue(u"EVENTOS"_s, u"AUTORIZACAO_MENOR"_s,
             pastaSistema + u"documentos/eventos/_autorizacao viagem menor - padrao.docx"_s);
    setValue(u"EVENTOS"_s, u"AUTORIZACAO_MAIOR"_s,
             pastaSistema + u"documentos/eventos/_autorizacao viagem maior - padrao.docx"_s);
    setValue(u"EVENTOS"_s, u"LISTAGEM_PASSAGEIRO"_s,
             pastaSistema + u"documentos/eventos/_listagem de passageiro - padrao.docx"_s);
}

void SettingsFile::writeServerKeys(const db::ConnectionSettings& settings)
{
    setValue(u"SERVIDOR"_s, u"HOST"_s, settings.host);
    setValue(u"SERVIDOR"_s, u"PORTA"_s, QString::number(settings.port));
    setValue(u"SERVIDOR"_s, u"SOCKET"_s, settings.socket);
    setValue(u"SERVIDOR"_s, u"USUARIO"_s, settings.user);
    setValue(u"SERVIDOR"_s, u"SENHA"_s, FNCCodifica(settings.password, kChaveCodificacao));
    // The private server is on this machine: the reachability test must not need the internet.
    setValue(u"SERVIDOR"_s, u"TESTE CONEXAO"_s, settings.host + u':' + QString::number(settings.port));
}

void SettingsFile::writeForDevelopment(const QString& folder, const QString& databaseName,
                                       const db::ConnectionSettings& server)
{
    // The result of mkpath is not checked; a folder that cannot be made shows up as a FileError at
    // save.
    QDir().mkpath(folder);
    SettingsFile file(QDir(folder).filePath(fileName()));
    file.load();
    // A new file gets every first-run key. An existing file keeps its keys and only has its
    // database name replaced.
    if (!file.exists())
        file.writeFirstRunKeys(QDir(folder).absolutePath() + u'/', databaseName);
    else
        file.setValue(u"SERVIDOR"_s, u"BASE DE DADOS"_s, FNCCodifica(databaseName, kChaveCodificacao));
    // The server keys are overwritten in both cases, and save can throw FileError.
    file.writeServerKeys(server);
    file.save();
}

} // namespace tervano

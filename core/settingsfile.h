#pragma once

#include "core/texto.h"
#include "db/connectionsettings.h"

#include <memory>
#include <QString>

namespace tervano {

// "Tervano.ini": sectioned key=value text in the program folder. Section and key names
// keep their spaces ("LIB MYSQL", "BASE DE DADOS"), which is why it is not a QSettings file.
class SettingsFile
{
public:
    static QString fileName() { return u"Tervano.ini"_s; }

    explicit SettingsFile(QString path);
    ~SettingsFile();

    bool exists() const;
    // Reads the file; a missing file reads as empty. Throws when it exists but cannot be read.
    void load();
    // Writes the file readable by its owner only: it holds the database password.
    void save() const;

    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool hasSection(const QString& section) const;
    void setValue(const QString& section, const QString& key, const QString& value);

    // The keys a first run writes, in their order, for the program folder `pastaSistema`
    // (ending in a separator) and the plain database name.
    void writeFirstRunKeys(const QString& pastaSistema, const QString& databaseName);
    // Connection keys of "SERVIDOR"; the password is kept scrambled, never in the clear.
    void writeServerKeys(const db::ConnectionSettings& settings);

    // Used by the set-up tool: the settings file of a development folder pointing at the
    // private server. Keeps an existing file's other keys.
    static void writeForDevelopment(const QString& folder, const QString& databaseName,
                                    const db::ConnectionSettings& server);

private:
    struct Ini;
    QString m_path;
    std::unique_ptr<Ini> m_ini;
};

} // namespace tervano

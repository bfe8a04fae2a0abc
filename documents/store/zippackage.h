#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace tervano::documents {

// The entries of a .docx/.odt file held in memory, in their original order, so that a merge
// can change a few parts and write everything else back untouched.
class ZipPackage
{
public:
    // Reads every entry of `path`; the file itself is only read. Throws MergeError.
    static ZipPackage read(const QString& path);

    bool contains(const QString& name) const;
    // The bytes of entry `name`; throws MergeError when it is missing.
    const QByteArray& entry(const QString& name) const;
    // Replaces an entry's bytes, or appends a new entry.
    void setEntry(const QString& name, QByteArray data);
    QStringList names() const;

    // Writes the package to `path`, replacing an existing file only once the new one is
    // complete. OpenDocument requires "mimetype" first and stored uncompressed.
    void write(const QString& path) const;

private:
    struct Entry
    {
        QString name;
        QByteArray data;
        bool directory = false;
    };
    std::vector<Entry> m_entries;
};

// True when the file starts like a zip archive; .doc (OLE) and RTF files do not.
bool looksLikeZip(const QString& path);

} // namespace tervano::documents

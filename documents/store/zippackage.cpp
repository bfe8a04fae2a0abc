/*
 * Loads every entry of a zip-based document into a ZipPackage in archive order, lets callers look
 * entries up by name and replace or append them, and writes the whole set back as a new archive.
 * read copies all bytes into memory before the archive is closed, so later calls never touch the
 * source file. write keeps the order held in m_entries, except that "mimetype" is moved to the
 * front and stored. Both use ArchiveGuard, so a thrown MergeError leaves no libzip handle open.
 */
#include "documents/store/zippackage.h"

#include "documents/store/mergeerror.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

// Reads the last libzip error recorded on `archive`, which becomes the detail inside the
// parentheses of the user-facing messages.
QString zipMessage(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// Owns an open archive so every early return closes it.
struct ArchiveGuard
{
    // Null means there is nothing to discard; write sets it back to null after a successful
    // zip_close, because zip_close has already freed the archive.
    zip_t* archive = nullptr;
    ~ArchiveGuard()
    {
        // zip_discard closes without writing: for a read-only archive it only releases it, and for
        // write it drops the unfinished output.
        if (archive)
            zip_discard(archive);
    }
};

} // namespace

bool looksLikeZip(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Compares the first four bytes with the zip local file header signature; a file shorter than
    // four bytes reads fewer bytes and so compares unequal.
    return file.read(4) == QByteArrayLiteral("PK\x03\x04");
}

ZipPackage ZipPackage::read(const QString& path)
{
    const QString shown = QFileInfo(path).fileName();
    int error = 0;
    ArchiveGuard guard;
    // Opened read-only. The guard discards it on every exit, including the normal return, since
    // all data has been copied into `package` by then.
    guard.archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!guard.archive)
        throw MergeError(
            u"Não foi possível abrir o modelo \"%1\": o arquivo não é um documento .docx ou .odt válido."_s
                .arg(shown));

    ZipPackage package;
    // Flags 0 counts the entries as they stand in the archive, directory entries included.
    const zip_int64_t count = zip_get_num_entries(guard.archive, 0);
    package.m_entries.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(guard.archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            throw MergeError(
                u"O modelo \"%1\" está danificado (%2)."_s.arg(shown, zipMessage(guard.archive)));
        Entry entry;
        entry.name = QString::fromUtf8(stat.name);
        // Zip marks directory entries with a trailing slash; they keep empty data and are written
        // back with zip_dir_add.
        entry.directory = entry.name.endsWith(u'/');
        // Empty files are not opened and keep a zero-length QByteArray.
        if (!entry.directory && stat.size > 0) {
            zip_file_t* file = zip_fopen_index(guard.archive, static_cast<zip_uint64_t>(i), 0);
            if (!file)
                throw MergeError(
                    u"O modelo \"%1\" está danificado (%2)."_s.arg(shown, zipMessage(guard.archive)));
            entry.data.resize(static_cast<qsizetype>(stat.size));
            const zip_int64_t got = zip_fread(file, entry.data.data(), stat.size);
            zip_fclose(file);
            // A short read, e.g. 100 bytes of a 120-byte entry, fails the whole read rather than
            // keeping a truncated part.
            if (got != static_cast<zip_int64_t>(stat.size))
                throw MergeError(u"O modelo \"%1\" está danificado."_s.arg(shown));
        }
        package.m_entries.push_back(std::move(entry));
    }
    return package;
}

// Linear search by exact, case-sensitive name; the first entry with that name wins, as in entry
// and setEntry.
bool ZipPackage::contains(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name == name)
            return true;
    return false;
}

const QByteArray& ZipPackage::entry(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name == name)
            return e.data;
    throw MergeError(u"O modelo não contém a parte \"%1\": não é um documento válido."_s.arg(name));
}

// Only the first entry with `name` is replaced, keeping its position; a new name goes to the end
// as a file, never as a directory.
void ZipPackage::setEntry(const QString& name, QByteArray data)
{
    for (Entry& e : m_entries) {
        if (e.name == name) {
            e.data = std::move(data);
            return;
        }
    }
    m_entries.push_back(Entry{name, std::move(data), false});
}

QStringList ZipPackage::names() const
{
    QStringList list;
    for (const Entry& e : m_entries)
        list << e.name;
    return list;
}

void ZipPackage::write(const QString& path) const
{
    const auto failure = [&](const QString& why) {
        return MergeError(u"Não foi possível gravar \"%1\": %2"_s.arg(path, why));
    };
    int error = 0;
    ArchiveGuard guard;
    // libzip writes a temporary file beside `path` and renames it on close, so a failed
    // save never leaves a half-written document in place of the previous one.
    guard.archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed open leaves no archive to ask, so the int error code is turned into text through a
    // temporary zip_error_t.
    if (!guard.archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw failure(why);
    }

    // Pointers into m_entries stay valid because the vector is not changed while writing.
    // "mimetype" goes first, then all the others in their stored order.
    std::vector<const Entry*> ordered;
    ordered.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        if (e.name == u"mimetype")
            ordered.push_back(&e);
    for (const Entry& e : m_entries)
        if (e.name != u"mimetype")
            ordered.push_back(&e);

    for (const Entry* e : ordered) {
        const QByteArray name = e->name.toUtf8();
        if (e->directory) {
            if (zip_dir_add(guard.archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                throw failure(zipMessage(guard.archive));
            continue;
        }
        // The buffer stays alive in this object until zip_close has read it.
        zip_source_t* source = zip_source_buffer(guard.archive, e->data.constData(),
                                                 static_cast<zip_uint64_t>(e->data.size()), 0);
        if (!source)
            throw failure(zipMessage(guard.archive));
        const zip_int64_t index =
            zip_file_add(guard.archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // A source not yet attached to the archive still belongs to the caller, so it is freed
        // here before throwing.
        if (index < 0) {
            zip_source_free(source);
            throw failure(zipMessage(guard.archive));
        }
        // Every entry but "mimetype" is deflated, whatever compression it had in the archive it
        // was read from.
        const bool store = e->name == u"mimetype";
        zip_set_file_compression(guard.archive, static_cast<zip_uint64_t>(index),
                                 store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // The archive is actually built here. If this fails the handle is still open, and the guard
    // discards it.
    if (zip_close(guard.archive) != 0)
        throw failure(zipMessage(guard.archive));
    // After a successful close the handle is gone, so the guard must not discard it again.
    guard.archive = nullptr;
}

} // namespace tervano::documents

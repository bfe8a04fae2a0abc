/*
 * Converts a .doc or RTF template to .docx by running LibreOffice headless inside a throwaway
 * temporary folder. The result is cached under a SHA-1 name built from the template's absolute
 * path, size and modification time. A cache hit returns at once without launching anything. A miss
 * runs the converter, checks its exit code and output file, then publishes the result by
 * copy-then-rename. Each failure after the availability check surfaces as a MergeError naming the
 * template.
 */
#include "documents/store/conversordoc.h"

#include "documents/store/mergeerror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

// Two minutes; a conversion still running after this is killed and counted as a failure.
constexpr int kConversionTimeoutMs = 120000;

} // namespace

ConversorDoc::ConversorDoc(QString programa, QString pastaCache)
    : m_programa(std::move(programa)), m_pastaCache(std::move(pastaCache))
{
    // Defaults are resolved once, at construction; when soffice is not on the PATH, findExecutable
    // yields an empty string, which disponivel then reports as unavailable.
    if (m_programa.isEmpty())
        m_programa = QStandardPaths::findExecutable(u"soffice"_s);
    if (m_pastaCache.isEmpty())
        m_pastaCache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                       u"/tervano/modelos-convertidos"_s;
}

bool ConversorDoc::disponivel() const
{
    const QFileInfo info(m_programa);
    // A non-empty path is not enough: it must name an existing regular file that can be executed.
    return !m_programa.isEmpty() && info.isFile() && info.isExecutable();
}

QString ConversorDoc::paraDocx(const QString& modelo) const
{
    const QFileInfo origem(modelo);
    const QString nome = origem.fileName();
    if (!disponivel())
        throw MergeError(u"O modelo \"%1\" está no formato antigo do Word (.doc), que só pode ser lido "
                         "depois de convertido pelo LibreOffice, e o LibreOffice não está instalado.\r"
                         "Salve o modelo como .docx ou .odt, ou instale o LibreOffice."_s.arg(nome));

    // Any change of path, size or modification time gives a different hash, so an edited template
    // misses the cache and is converted again; earlier cache files are left where they are.
    const QByteArray chave = origem.absoluteFilePath().toUtf8() + '|' + QByteArray::number(origem.size()) +
                             '|' + QByteArray::number(origem.lastModified().toMSecsSinceEpoch());
    const QString convertido =
        m_pastaCache + u'/' +
        QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex()) + u".docx"_s;
    if (QFileInfo::exists(convertido))
        return convertido;

    const auto falha = [&] {
        return MergeError(
            u"Não foi possível converter o modelo \"%1\" para .docx com o LibreOffice."_s.arg(nome));
    };
    // The temporary folder holds both the private profile and the output, and is deleted with its
    // contents when it goes out of scope, on every throw included.
    QTemporaryDir trabalho;
    if (!trabalho.isValid() || !QDir().mkpath(m_pastaCache))
        throw falha();
    // A profile of its own lets the conversion run while the user has LibreOffice open.
    const QString perfil = QUrl::fromLocalFile(trabalho.filePath(u"perfil"_s)).toString();
    QProcess processo;
    processo.setProgram(m_programa);
    // The template is passed as an absolute path, so it can never be read as an option.
    processo.setArguments({u"-env:UserInstallation="_s + perfil, u"--headless"_s, u"--convert-to"_s,
                           u"docx"_s, u"--outdir"_s, trabalho.filePath(u"saida"_s),
                           origem.absoluteFilePath()});
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start();
    // On a start failure or a timeout the process is killed and waited for, so it does not outlive
    // this call.
    if (!processo.waitForStarted() || !processo.waitForFinished(kConversionTimeoutMs)) {
        processo.kill();
        processo.waitForFinished();
        throw falha();
    }
    // The output is named after the input's complete base name, e.g. "ata.final.doc" becomes
    // "saida/ata.final.docx".
    const QString saida = trabalho.filePath(u"saida/"_s + origem.completeBaseName() + u".docx"_s);
    if (processo.exitCode() != 0 || !QFileInfo::exists(saida))
        throw falha();
    // Copied under a temporary name first, so a merge started meanwhile never reads half a file.
    const QString parcial = convertido + u".parcial"_s;
    QFile::remove(parcial);
    if (!QFile::copy(saida, parcial))
        throw falha();
    // Removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(convertido);
    if (!QFile::rename(parcial, convertido))
        throw falha();
    return convertido;
}

} // namespace tervano::documents

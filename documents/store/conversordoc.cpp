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

namespace tervano::documents {

namespace {

constexpr int kConversionTimeoutMs = 120000;

} // namespace

ConversorDoc::ConversorDoc(QString programa, QString pastaCache)
    : m_programa(std::move(programa)), m_pastaCache(std::move(pastaCache))
{
    if (m_programa.isEmpty())
        m_programa = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_pastaCache.isEmpty())
        m_pastaCache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                       + QStringLiteral("/tervano/modelos-convertidos");
}

bool ConversorDoc::disponivel() const
{
    const QFileInfo info(m_programa);
    return !m_programa.isEmpty() && info.isFile() && info.isExecutable();
}

QString ConversorDoc::paraDocx(const QString& modelo) const
{
    const QFileInfo origem(modelo);
    const QString nome = origem.fileName();
    if (!disponivel())
        throw MergeError(QStringLiteral("O modelo \"%1\" está no formato antigo do Word (.doc), que só pode ser lido "
                                        "depois de convertido pelo LibreOffice, e o LibreOffice não está instalado.\r"
                                        "Salve o modelo como .docx ou .odt, ou instale o LibreOffice.")
                             .arg(nome));

    const QByteArray chave = origem.absoluteFilePath().toUtf8() + '|' + QByteArray::number(origem.size()) + '|'
                             + QByteArray::number(origem.lastModified().toMSecsSinceEpoch());
    const QString convertido = m_pastaCache + u'/'
                               + QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex())
                               + QStringLiteral(".docx");
    if (QFileInfo::exists(convertido))
        return convertido;

    const auto falha = [&] {
        return MergeError(QStringLiteral("Não foi possível converter o modelo \"%1\" para .docx com o LibreOffice.").arg(nome));
    };
    QTemporaryDir trabalho;
    if (!trabalho.isValid() || !QDir().mkpath(m_pastaCache))
        throw falha();
    // A profile of its own lets the conversion run while the user has LibreOffice open.
    const QString perfil = QUrl::fromLocalFile(trabalho.filePath(QStringLiteral("perfil"))).toString();
    QProcess processo;
    processo.setProgram(m_programa);
    // The template is passed as an absolute path, so it can never be read as an option.
    processo.setArguments({QStringLiteral("-env:UserInstallation=") + perfil, QStringLiteral("--headless"),
                           QStringLiteral("--convert-to"), QStringLiteral("docx"), QStringLiteral("--outdir"),
                           trabalho.filePath(QStringLiteral("saida")), origem.absoluteFilePath()});
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start();
    if (!processo.waitForStarted() || !processo.waitForFinished(kConversionTimeoutMs)) {
        processo.kill();
        processo.waitForFinished();
        throw falha();
    }
    const QString saida = trabalho.filePath(QStringLiteral("saida/") + origem.completeBaseName() + QStringLiteral(".docx"));
    if (processo.exitCode() != 0 || !QFileInfo::exists(saida))
        throw falha();
    // Copied under a temporary name first, so a merge started meanwhile never reads half a file.
    const QString parcial = convertido + QStringLiteral(".parcial");
    QFile::remove(parcial);
    if (!QFile::copy(saida, parcial))
        throw falha();
    QFile::remove(convertido);
    if (!QFile::rename(parcial, convertido))
        throw falha();
    return convertido;
}

} // namespace tervano::documents

/*
 * Carries out trash, rename and move on file-system paths and returns user-facing Portuguese
 * messages instead of throwing; an empty string or list means success. Rename and move both end in
 * transfere, which refuses to overwrite an existing item and picks folder or file renaming. The
 * batch operations keep going past a failed item and collect one message per failure.
 */
#include "documents/ui/browser/operacoesarquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

QString entreAspas(const QString& texto)
{
    return u'"' + QDir::toNativeSeparators(texto) + u'"';
}

// Renames a file or a folder; files fall back to copying across disks, folders cannot.
QString transfere(const QString& origem, const QString& destino)
{
    const QFileInfo info(origem);
    // exists follows symlinks, so a dangling link at the destination is only caught by the
    // isSymLink check, and it is never overwritten.
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink())
        return u"Já existe um item chamado %1 em %2."_s.arg(entreAspas(QFileInfo(destino).fileName()),
                                                            entreAspas(QFileInfo(destino).absolutePath()));
    // A symlink to a folder takes the file branch, so the link itself is moved, not the folder it
    // points to.
    if (info.isDir() && !info.isSymLink()) {
        if (QDir().rename(origem, destino))
            return {};
        return u"Não foi possível mover ou renomear a pasta %1 para %2."_s.arg(entreAspas(origem),
                                                                               entreAspas(destino));
    }
    QFile arquivo(origem);
    // QFile::rename copies and then removes the original when a plain rename fails, e.g. across
    // disks.
    if (arquivo.rename(destino))
        return {};
    return u"Não foi possível mover ou renomear %1 para %2.\n%3"_s.arg(
        entreAspas(origem), entreAspas(destino), arquivo.errorString());
}

} // namespace

QStringList OperacoesArquivos::paraLixeira(const QStringList& caminhos)
{
    QStringList erros;
    for (const QString& caminho : caminhos) {
        QFile arquivo(caminho);
        if (!arquivo.moveToTrash())
            erros << u"Não foi possível enviar %1 para a Lixeira.\n%2"_s.arg(entreAspas(caminho),
                                                                             arquivo.errorString());
    }
    return erros;
}

QString OperacoesArquivos::renomeia(const QString& caminho, const QString& novoNome)
{
    const QString nome = novoNome.trimmed();
    if (nome.isEmpty())
        return u"Informe o novo nome."_s;
    // A plain name only: the item stays in its folder.
    if (nome.contains(u'/') || nome.contains(u'\\') || nome == QLatin1String(".") ||
        nome == QLatin1String(".."))
        return u"O nome %1 não é válido. Ele não pode conter / nem \\."_s.arg(entreAspas(nome));
    const QFileInfo info(caminho);
    // A path that no longer resolves but is still a dangling symlink can be renamed.
    if (!info.exists() && !info.isSymLink())
        return u"%1 não existe mais."_s.arg(entreAspas(caminho));
    // An unchanged name counts as success with nothing done; the comparison is case-sensitive.
    if (nome == info.fileName())
        return {};
    return transfere(caminho, info.dir().filePath(nome));
}

QStringList OperacoesArquivos::move(const QStringList& caminhos, const QString& pastaDestino)
{
    QStringList erros;
    const QFileInfo destino(pastaDestino);
    if (!destino.isDir())
        return {u"A pasta %1 não existe."_s.arg(entreAspas(pastaDestino))};
    // canonicalFilePath resolves links and ".." so that both sides of the comparisons below are in
    // the same form.
    const QString alvo = destino.canonicalFilePath();
    for (const QString& caminho : caminhos) {
        const QFileInfo info(caminho);
        const QString origem = info.canonicalFilePath();
        // The added "/" keeps sibling names apart: moving /a/b into /a/b/c is refused, but moving
        // it into /a/bc is not.
        if (info.isDir() && (alvo == origem || alvo.startsWith(origem + u'/'))) {
            erros << u"A pasta %1 não pode ser movida para dentro dela mesma."_s.arg(entreAspas(caminho));
            continue;
        }
        // Items already in the target folder are skipped without a message.
        if (QFileInfo(info.absolutePath()).canonicalFilePath() == alvo)
            continue;
        const QString erro = transfere(caminho, QDir(pastaDestino).filePath(info.fileName()));
        if (!erro.isEmpty())
            erros << erro;
    }
    return erros;
}

} // namespace tervano::documents

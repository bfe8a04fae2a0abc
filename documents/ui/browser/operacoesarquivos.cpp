#include "documents/ui/browser/operacoesarquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink())
        return QStringLiteral("Já existe um item chamado %1 em %2.")
            .arg(entreAspas(QFileInfo(destino).fileName()), entreAspas(QFileInfo(destino).absolutePath()));
    if (info.isDir() && !info.isSymLink()) {
        if (QDir().rename(origem, destino))
            return {};
        return QStringLiteral("Não foi possível mover ou renomear a pasta %1 para %2.")
            .arg(entreAspas(origem), entreAspas(destino));
    }
    QFile arquivo(origem);
    if (arquivo.rename(destino))
        return {};
    return QStringLiteral("Não foi possível mover ou renomear %1 para %2.\n%3")
        .arg(entreAspas(origem), entreAspas(destino), arquivo.errorString());
}

} // namespace

QStringList OperacoesArquivos::paraLixeira(const QStringList& caminhos)
{
    QStringList erros;
    for (const QString& caminho : caminhos) {
        QFile arquivo(caminho);
        if (!arquivo.moveToTrash())
            erros << QStringLiteral("Não foi possível enviar %1 para a Lixeira.\n%2")
                         .arg(entreAspas(caminho), arquivo.errorString());
    }
    return erros;
}

QString OperacoesArquivos::renomeia(const QString& caminho, const QString& novoNome)
{
    const QString nome = novoNome.trimmed();
    if (nome.isEmpty())
        return QStringLiteral("Informe o novo nome.");
    // A plain name only: the item stays in its folder.
    if (nome.contains(u'/') || nome.contains(u'\\') || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QStringLiteral("O nome %1 não é válido. Ele não pode conter / nem \\.").arg(entreAspas(nome));
    const QFileInfo info(caminho);
    if (!info.exists() && !info.isSymLink())
        return QStringLiteral("%1 não existe mais.").arg(entreAspas(caminho));
    if (nome == info.fileName())
        return {};
    return transfere(caminho, info.dir().filePath(nome));
}

QStringList OperacoesArquivos::move(const QStringList& caminhos, const QString& pastaDestino)
{
    QStringList erros;
    const QFileInfo destino(pastaDestino);
    if (!destino.isDir())
        return {QStringLiteral("A pasta %1 não existe.").arg(entreAspas(pastaDestino))};
    const QString alvo = destino.canonicalFilePath();
    for (const QString& caminho : caminhos) {
        const QFileInfo info(caminho);
        const QString origem = info.canonicalFilePath();
        if (info.isDir() && (alvo == origem || alvo.startsWith(origem + u'/'))) {
            erros << QStringLiteral("A pasta %1 não pode ser movida para dentro dela mesma.").arg(entreAspas(caminho));
            continue;
        }
        if (QFileInfo(info.absolutePath()).canonicalFilePath() == alvo)
            continue;
        const QString erro = transfere(caminho, QDir(pastaDestino).filePath(info.fileName()));
        if (!erro.isEmpty())
            erros << erro;
    }
    return erros;
}

} // namespace tervano::documents

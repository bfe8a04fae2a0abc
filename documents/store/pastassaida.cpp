/*
 * Builds output folder paths under the program folder and turns a name into a single file-system
 * name. Both folder builders pass their name through nomeSeguro, so any MergeError it throws
 * reaches the caller before a path is returned.
 */
#include "documents/store/pastassaida.h"

#include "documents/store/mergeerror.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

// Common file systems allow 255 bytes per name; the extension added later needs room.
constexpr qsizetype kMaxNameBytes = 240;

QString withSlash(const QString& folder)
{
    // Gives one slash whether or not pastaSistema already ends in one.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString PastasSaida::nomeSeguro(const QString& nome)
{
    static const QString kRefused = u"/\\:*?\"<>|"_s;
    QString safe;
    safe.reserve(nome.size());
    for (const QChar c : nome)
        safe += (c.unicode() < 0x20 || c.unicode() == 0x7F || kRefused.contains(c)) ? QChar(u'-') : c;
    safe = safe.trimmed();
    // Trimming and then chopping removes mixed tails: "Turma A. ." becomes "Turma A".
    while (safe.endsWith(u'.') || safe.endsWith(u' '))
        safe.chop(1);
    if (safe.isEmpty() || safe == u"." || safe == u"..")
        throw MergeError(u"O nome \"%1\" não pode ser usado como nome de arquivo."_s.arg(nome));
    // The limit counts UTF-8 bytes, not characters: 121 two-byte letters such as "ç" already
    // exceed it.
    if (safe.toUtf8().size() > kMaxNameBytes)
        throw MergeError(u"O nome \"%1\" é longo demais para um nome de arquivo."_s.arg(nome));
    return safe;
}

QString PastasSaida::pastaContratos(const QString& pastaSistema, const QString& nomeSede)
{
    return withSlash(pastaSistema) + u"documentos/contratos/"_s + nomeSeguro(nomeSede) + u'/';
}

QString PastasSaida::pastaEvento(const QString& pastaSistema, const QString& nomeEvento)
{
    return withSlash(pastaSistema) + u"documentos/eventos/"_s + nomeSeguro(nomeEvento) + u'/';
}

} // namespace tervano::documents

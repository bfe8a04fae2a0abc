/*
 * Writes a text file for one run of new booklets. The constructor makes the `documentos` folder
 * under the system folder when it is missing, opens a file named for the run's date, hour and
 * minute, and writes a header with the marked count. `adicionaAluno` then appends one name per
 * line. Every line is written and flushed as soon as it is added, and any failure throws
 * `FileError`.
 */
#include "finance/store/arquivonovoscarnes.h"

#include "core/fileerror.h"
#include "core/texto.h"

#include <QDir>

namespace tervano::finance {

ArquivoNovosCarnes::ArquivoNovosCarnes(const QString& pastaSistema, const QDateTime& momento,
                                       int quantidadeMarcada)
{
    const QDir pasta(QDir(pastaSistema).filePath(u"documentos"_s));
    // `mkpath` also succeeds when the folder already exists.
    if (!QDir().mkpath(pasta.path()))
        throw FileError(u"Não foi possível criar a pasta "_s + pasta.path(), pasta.path());
    m_arquivo.setFileName(pasta.filePath(nomeArquivo(momento)));
    // Truncate means that a second run named for the same minute replaces the earlier file.
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(u"Não foi possível criar o arquivo "_s + m_arquivo.fileName(), m_arquivo.fileName());
    const QString tracos(57, u'-');
    escreve(tracos);
    escreve(u"          SISTEMA TERVANO - NOVOS CARNÊS"_s);
    escreve(u"              DATA DO ARQUIVO: "_s + momento.date().toString(u"dd/MM/yyyy"_s));
    escreve(tracos);
    escreve(QString(18, u' ') + QString::number(quantidadeMarcada) + u" CARNÊS GERADOS"_s);
    escreve(tracos);
}

QString ArquivoNovosCarnes::nomeArquivo(const QDateTime& momento)
{
    // For example, at 9:05 the tail is "95" and at 9:50 it is "950", because neither part is
    // zero-padded.
    return u"Carnê "_s + momento.date().toString(u"dd-MM-yyyy"_s) + u'-' +
           QString::number(momento.time().hour()) + QString::number(momento.time().minute()) + u".txt"_s;
}

void ArquivoNovosCarnes::adicionaAluno(const QString& nome)
{
    escreve(nome);
}

void ArquivoNovosCarnes::escreve(const QString& linha)
{
    const QByteArray bytes = (linha + u'\n').toUtf8();
    // A short write, or a flush that fails, throws, so the caller learns of the failure at the
    // very name that could not be saved.
    if (m_arquivo.write(bytes) != bytes.size() || !m_arquivo.flush())
        throw FileError(u"Não foi possível gravar o arquivo "_s + m_arquivo.fileName(), m_arquivo.fileName());
}

} // namespace tervano::finance

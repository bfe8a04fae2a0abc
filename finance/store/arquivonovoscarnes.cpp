#include "finance/store/arquivonovoscarnes.h"

#include "core/fileerror.h"
#include "core/texto.h"

#include <QDir>

namespace tervano::finance {

ArquivoNovosCarnes::ArquivoNovosCarnes(const QString& pastaSistema, const QDateTime& momento,
                                       int quantidadeMarcada)
{
    const QDir pasta(QDir(pastaSistema).filePath(P("documentos")));
    if (!QDir().mkpath(pasta.path()))
        throw FileError(P("Não foi possível criar a pasta ") + pasta.path(), pasta.path());
    m_arquivo.setFileName(pasta.filePath(nomeArquivo(momento)));
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(P("Não foi possível criar o arquivo ") + m_arquivo.fileName(), m_arquivo.fileName());
    const QString tracos(57, u'-');
    escreve(tracos);
    escreve(P("          SISTEMA TERVANO - NOVOS CARNÊS"));
    escreve(P("              DATA DO ARQUIVO: ") + momento.date().toString(P("dd/MM/yyyy")));
    escreve(tracos);
    escreve(QString(18, u' ') + QString::number(quantidadeMarcada) + P(" CARNÊS GERADOS"));
    escreve(tracos);
}

QString ArquivoNovosCarnes::nomeArquivo(const QDateTime& momento)
{
    return P("Carnê ") + momento.date().toString(P("dd-MM-yyyy")) + u'-' +
           QString::number(momento.time().hour()) + QString::number(momento.time().minute()) + P(".txt");
}

void ArquivoNovosCarnes::adicionaAluno(const QString& nome)
{
    escreve(nome);
}

void ArquivoNovosCarnes::escreve(const QString& linha)
{
    const QByteArray bytes = (linha + u'\n').toUtf8();
    if (m_arquivo.write(bytes) != bytes.size() || !m_arquivo.flush())
        throw FileError(P("Não foi possível gravar o arquivo ") + m_arquivo.fileName(), m_arquivo.fileName());
}

} // namespace tervano::finance

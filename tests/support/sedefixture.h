#pragma once

#include "core/session.h"
#include "core/texto.h"
#include "db/query.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportpreview.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace tervano::test {

// Rows of location-scoped registers need a second location to show that they never leak.
inline qint64 insereOutraSede()
{
    return db::Query::insert(
        testDb(), u"INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, celular) "
                  "SELECT 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' "
                  "FROM cidade WHERE nome_cidade = 'SAO PAULO' LIMIT 1"_s);
}

// The session of the administrator in location `sede`, for stores driven without a screen.
inline Session sessaoNaSede(const QString& sede, const QString& nome = u"SEDE PRINCIPAL"_s)
{
    Session s;
    s.AUXIdUsuarioLogado = u"1"_s;
    s.AUXIdSedeAtiva = sede;
    s.AUXNomeSedeAtiva = nome;
    s.AUXCnpjSede = u"12.345.678/0001-95"_s;
    s.AUXEnderecoSede = u"A INFORMAR"_s;
    s.AUXBairroSede = u"CENTRO"_s;
    s.AUXCidadeUFSede = u"SAO PAULO / SP"_s;
    return s;
}

// Report templates are read from this source tree.
inline void usaModelosDoFonte()
{
    qputenv("TERVANO_REPORTS", TERVANO_SOURCE_REPORTS_DIR);
}

// What a person reads in `pdf` (pdftotext, layout kept).
inline QString textoDoPdf(const QString& pdf)
{
    QProcess processo;
    processo.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    processo.waitForFinished(30000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// Prints what a list screen's "Imprimir" opened into a PDF and returns its text; with
// TERVANO_CAPTURAS set, its first page is also saved as NOME_pagina1.png. The preview closes.
inline QString imprimeEmPdf(QWidget* lista, const QString& nome)
{
    auto* preview = lista->findChild<reports::ReportPreview*>();
    if (!preview)
        return {};
    // A long report is laid out while its first pages show: wait for the whole of it.
    for (int i = 0; i < 3000 && preview->parcial(); ++i)
        QTest::qWait(10);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(nome + u".pdf"_s);
    preview->salvaPdf(pdf);
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS") && preview->pageCount() > 0)
        reports::ReportOutput::renderPage(preview->report(), 0, 110)
            .save(QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(nome + u"_pagina1.png"_s));
    preview->close();
    return textoDoPdf(pdf);
}

} // namespace tervano::test

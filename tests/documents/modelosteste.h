#pragma once

#include <QString>

// Small templates written the way word processors store them, for the merge tests.
namespace tervano::test {

enum class Formato
{
    Docx,
    Odt
};

// Body text holding:
//   P1: "Aluno: [nome_" + "ALU" + "no]" in three runs, the first one bold, then " fim";
//   P2: "[NOME_ALUNO] e [nome_aluno] de novo";
//   P3: "Empresa [nome_empresa] sede_escola [a-z] [vazio]";
//   P4: a tab between "[nome" and "_aluno]" (not a placeholder).
// Header: "[sede_escola]" split across two runs, and "[SEDE_CIDADE]".
// Returns the path of the file written into `pasta`.
QString escreveModelo(Formato formato, const QString& pasta, const QString& nome);

// The file converted to PDF by LibreOffice and read back with pdftotext; empty when
// LibreOffice is missing or the conversion fails.
QString textoPdf(const QString& documento, const QString& pastaTrabalho);
bool libreOfficeInstalado();

} // namespace tervano::test

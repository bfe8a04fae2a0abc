#pragma once

#include <QList>
#include <QStringList>

class QDate;
class QVariant;

namespace tervano::ui {

// A table of texts as a screen shows it: the column titles and each row's cells.
struct TabelaCsv
{
    QStringList cabecalho;
    QList<QStringList> linhas;
};

// Writes a table as the spreadsheet programs used in Brazil open it without questions:
// UTF-8 with a byte order mark (else accents come out wrong), ";" between fields (the
// comma is the decimal separator), CRLF line ends, the titles on the first line. Cells are
// written as given, so a number keeps the decimal comma of the screen, except texts a
// spreadsheet would run as a formula (see `campo`).
class ExportacaoCsv
{
public:
    // Writes the whole file or nothing: the old file, if any, stays until the new one is
    // complete. Throws ErroComMensagem naming the file.
    static void grava(const QString& caminho, const TabelaCsv& tabela);

    // One line, CRLF included.
    static QByteArray linha(const QStringList& campos);
    // A field in quotes (inner quotes doubled) when it holds ";", '"' or a line break.
    // A text starting with "=", "+", "-", "@", a tab or a carriage return is one a
    // spreadsheet takes as a formula (a student named =HYPERLINK(...) would become a link
    // or worse): it is written quoted after an apostrophe, so it shows as text. Cells
    // reach here already as text (a list's column formatters, `texto` for a report's
    // values), so a number is told by its form: the screens write numbers and amounts as
    // "-10,00" or "-1.234,50", which keep their sign and stay numbers; dates and times
    // never start with those characters.
    static QString campo(const QString& texto);

    // A value read from the database written as the screens show it: dates dd/mm/yyyy, a
    // number with a decimal comma and no thousands separator. The engine reads DECIMAL
    // columns as numbers; every money column is DECIMAL with two places, so a number is
    // written with two places unless it has more, which it keeps; a `Money` the same way,
    // exactly. Binary columns (pictures) are left empty: they mean nothing in a cell.
    static QString texto(const QVariant& valor);

    // "Listagem de Professores 13-12-2026.csv": the caption with the characters file
    // systems refuse replaced by "-".
    static QString nomeSugerido(const QString& titulo, const QDate& dia);
};

} // namespace tervano::ui

/*
 * Writes a TabelaCsv to disk through QSaveFile. grava writes the byte order mark, then the header
 * line, then each row through linha. linha escapes each field with campo, joins the fields with
 * ';' and ends the line with CRLF. Any failed open, write or commit throws through falhou. texto
 * and nomeSugerido are separate helpers for cell text and file names.
 */
#include "ui/base/exportacaocsv.h"

#include "core/errocommensagem.h"
#include "core/money.h"
#include "core/texto.h"

#include <cmath>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVariant>

namespace tervano::ui {

namespace {

// Written before anything else so spreadsheets read the rest of the file as UTF-8.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

[[noreturn]] void falhou(const QString& caminho, const QString& detalhe)
{
    throw ErroComMensagem(u"Não foi possível gravar o arquivo %1"_s.arg(QDir::toNativeSeparators(caminho)),
                          detalhe);
}

// A number as the screens and `texto` write one: a sign only in front, a decimal comma,
// thousands grouped by dots or not at all.
bool ehNumero(const QString& texto)
{
    // Examples: "-1.234,50" and "1234,5" match. "1.23" does not, because each group after a dot
    // needs three digits, and neither does "10,".
    static const QRegularExpression forma(u"^-?(?:[0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,[0-9]+)?$"_s);
    return forma.match(texto).hasMatch();
}

bool comecaComoFormula(const QString& texto)
{
    // Empty text is never a formula. "-10,00" starts with a trigger character but is a number, so
    // it stays plain, while "-abc" or "=1+1" count as formulas.
    if (texto.isEmpty() || !u"=+-@\t\r"_s.contains(texto.front()))
        return false;
    return !ehNumero(texto);
}

QString numero(double valor)
{
    QString texto = QString::number(valor, 'f', 2);
    // The tolerance grows with the value's magnitude. Example: 0.125 gives "0.13", which is 0.005
    // off, so it is rewritten as "0.125000000", trimmed to "0.125" and returned as "0,125". 2.5
    // stays "2,50".
    if (std::abs(texto.toDouble() - valor) > 1e-9 * std::max(1.0, std::abs(valor))) {
        // More places than cents: kept, without the zeros a fixed width would add.
        texto = QString::number(valor, 'f', 9);
        while (texto.endsWith(u'0'))
            texto.chop(1);
    }
    return texto.replace(u'.', u',');
}

} // namespace

void ExportacaoCsv::grava(const QString& caminho, const TabelaCsv& tabela)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        falhou(caminho, arquivo.errorString());
    const auto escreve = [&](const QByteArray& bytes) {
        if (arquivo.write(bytes) != bytes.size())
            falhou(caminho, arquivo.errorString());
    };
    escreve(kBom);
    escreve(linha(tabela.cabecalho));
    for (const QStringList& l : tabela.linhas)
        escreve(linha(l));
    if (!arquivo.commit())
        falhou(caminho, arquivo.errorString());
}

QByteArray ExportacaoCsv::linha(const QStringList& campos)
{
    QString texto;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0)
            texto += u';';
        texto += campo(campos.at(i));
    }
    return texto.toUtf8() + QByteArrayLiteral("\r\n");
}

QString ExportacaoCsv::campo(const QString& texto)
{
    const bool formula = comecaComoFormula(texto);
    const bool aspas = formula || texto.contains(u';') || texto.contains(u'"') || texto.contains(u'\n') ||
                       texto.contains(u'\r');
    if (!aspas)
        return texto;
    // Example: =1+1 is written as "'=1+1" in quotes, and a;b as "a;b". Inner quotes are doubled
    // after the apostrophe is added.
    QString dobrado = formula ? u'\'' + texto : texto;
    dobrado.replace(u'"', u"\"\""_s);
    return u'"' + dobrado + u'"';
}

QString ExportacaoCsv::texto(const QVariant& valor)
{
    // Checked first so that a NULL column gives an empty cell whatever its type.
    if (valor.isNull() || !valor.isValid())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(u"dd/MM/yyyy"_s);
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(u"dd/MM/yyyy hh:mm:ss"_s);
    case QMetaType::QTime:
        return valor.toTime().toString(u"hh:mm:ss"_s);
    case QMetaType::Double:
    case QMetaType::Float:
        return numero(valor.toDouble());
    case QMetaType::QByteArray:
        return {};
    default:
        // Money is tested after the switch because a user type has its own id, which matches none
        // of the listed cases.
        if (valor.metaType() == QMetaType::fromType<Money>())
            return valor.value<Money>().format(u"##0.00"_s);
        return valor.toString();
    }
}

QString ExportacaoCsv::nomeSugerido(const QString& titulo, const QDate& dia)
{
    QString nome;
    // simplified() first trims and collapses whitespace. Remaining control characters and the
    // reserved characters become '-', so "A/B: x" gives "A-B- x".
    for (const QChar c : titulo.simplified())
        nome += c.unicode() < 32 || u"\\/:*?\"<>|"_s.contains(c) ? u'-' : c;
    // Names ending in a dot or a space are refused on Windows shares.
    while (nome.endsWith(u'.') || nome.endsWith(u' '))
        nome.chop(1);
    // A caption that was empty, or held only dots and spaces, falls back to a fixed name, so the
    // result never starts with the date.
    if (nome.isEmpty())
        nome = u"Exportação"_s;
    return nome + u' ' + dia.toString(u"dd-MM-yyyy"_s) + u".csv"_s;
}

} // namespace tervano::ui

#pragma once

#include <QDateTime>
#include <QString>

// The program's shared conversion and validation routines, under the names every screen
// knows them by. Errors of conversion are thrown as tervano::ConversionError.

// Money or weight typed with Brazilian separators, as SQL wants it: "1.234,56" -> "1234.56".
QString FNCValorSQL(const QString& valor);

// EAN-13 check digit of the first 12 characters, as one-character text.
QString FNCDigitoVerificador(const QString& codigo);

// Age by year of birth: the year of `segunda` minus the year of `primeira` (both dd/mm/yyyy),
// months and days ignored, computed on 16 bits so an earlier second date wraps around.
int FNCCalculaIdade(const QString& primeira, const QString& segunda);

// `texto` padded on the left with zeros up to `largura` characters.
QString FNCCompletaZeros(const QString& texto, int largura);

// Portuguese accents and the ordinal indicators replaced; every other character kept.
QString FNCRemoveAcentos(const QString& texto);

// Check digits of a masked CPF "999.999.999-99" / CNPJ "99.999.999/9999-99".
bool FNCValidaCPF(const QString& cpf);
bool FNCValidaCNPJ(const QString& cnpj);
// The same for what a screen holds: a number left half typed is as wrong as a bad check
// digit, so these never throw.
bool cpfDigitadoValido(const QString& cpf);
bool cnpjDigitadoValido(const QString& cnpj);

// Whole seconds from `b` to `a` (negative when `a` comes first).
qint64 FNCSegundosEntre(const QDateTime& a, const QDateTime& b);

// This build's version "major.minor.patch", and a version text as one comparable integer.
QString FNCVersaoSistema();
int FNCVersaoNumero(const QString& versao);

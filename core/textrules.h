#pragma once

#include <QString>

namespace tervano {

// How names and remarks are stored: upper case without accents ("d'ávila" -> "D'AVILA",
// "1ª" -> "1.").
QString toStoredText(const QString& text);

// What a text input shows while the user types: upper case, accents kept.
QString toUpperTyped(const QString& text);

} // namespace tervano

namespace tervano {

// Whether a typed text holds any digit (a masked box left untouched holds only punctuation).
bool temDigito(const QString& text);
// A masked box's text, or an empty text when no digit was typed: the bare mask is no value.
QString semMascaraVazia(const QString& text);
// The LIKE pattern of a typed search: "%text%", trimmed, accents removed (names are stored
// without them).
QString padraoPesquisa(const QString& digitado);

} // namespace tervano

namespace tervano {

// Why a number typed into a box of at most `tamanho` characters (0: no limit) with at most
// `casas` decimals after the comma cannot stay as typed; empty when it can. A box refuses
// with this text rather than drop a digit, which would keep another number than the one typed.
QString recusaNumeroDigitado(const QString& texto, int tamanho, int casas);

} // namespace tervano

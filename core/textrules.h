#pragma once

#include <QString>

namespace tervano {

// How names and remarks are stored: upper case without accents ("d'ávila" -> "D'AVILA",
// "1ª" -> "1.").
QString toStoredText(const QString& text);

// What a text input shows while the user types: upper case, accents kept.
QString toUpperTyped(const QString& text);

} // namespace tervano

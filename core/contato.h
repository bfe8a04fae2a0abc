#pragma once

#include <optional>
#include <QString>
#include <QUrl>

namespace tervano {

// A Brazilian mobile number as a chat link needs it: "+55", the area code and the nine digits
// of the number ("+5511987654321"). Nothing when what was typed is no mobile: a landline
// (its number starts with 2 to 5), no area code or one that does not exist, too few or too
// many digits, anything but digits and the usual marks ("(11) 98765-4321", "+55 11 …",
// "011 …" with the trunk zero, "0 21 11 …" with a carrier's code). An eight-digit mobile of
// before the ninth digit (starting with 6 to 9) gets its 9.
std::optional<QString> celularBrasil(const QString& digitado);

// The longest link the desk's chat application is sure to open whole.
constexpr qsizetype kLimiteLinkWhatsApp = 2000;

// "https://wa.me/<number without +>?text=<message>", the message in UTF-8 with every byte
// that is not an unreserved character percent-encoded (line breaks, "&", "#", accents), so
// the link opens the conversation with the whole text filled in. `celular` as `celularBrasil`
// gives it.
QUrl linkWhatsApp(const QString& celular, const QString& mensagem);

// "mailto:<address>?subject=…&body=…", encoded the same way.
QUrl linkEmail(const QString& endereco, const QString& assunto, const QString& corpo);

} // namespace tervano

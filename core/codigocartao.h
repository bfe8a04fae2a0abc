#pragma once

#include <optional>
#include <QString>

namespace tervano {

// The code printed on a student's card (bar code and QR code) and scanned or typed at the door:
// the student's key in at least six digits and a check digit (Luhn's), so a mistyped or damaged
// digit, or two digits swapped, is refused instead of finding another student.
QString codigoCartao(qint64 idAluno);

// The student's key the code carries; none when it is no card code (not digits, too short,
// a wrong check digit). Spaces around it are ignored, as a scanner may send them.
std::optional<qint64> alunoDoCartao(const QString& codigo);

} // namespace tervano

#pragma once

#include <QString>

namespace tervano::cobranca {

// The SQL that names a student's family, over `aluno al` and the day bound as `:dia`: a minor
// (under 18 on the day, or without a birth date) with a responsible named is his responsible's
// family — the responsible's CPF digits, or without a CPF his name and mobile digits; anyone
// else is his own. One text for the overdue list and the reminder queue, so both group alike.
QString sqlFamilia();
// The name the family is addressed by, and its phone as typed: the responsible's mobile
// (or the second responsible's, or the student's) for a minor; the student's own for an adult.
QString sqlResponsavel();
QString sqlTelefone();

} // namespace tervano::cobranca

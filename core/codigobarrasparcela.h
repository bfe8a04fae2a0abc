#pragma once

#include <QDate>
#include <QString>

namespace tervano {

// The 13 digits that identify an installment on its booklet coupon and at the cash desk: the
// month and day of its due date, the plan's key and the student's key in four digits each,
// and the EAN-13 check digit. A key above 9999 gives its last four digits, so the code keeps
// its length; the year is not part of it.
QString codigoBarrasParcela(const QDate& vencimento, qint64 idCombo, qint64 idAluno);

} // namespace tervano

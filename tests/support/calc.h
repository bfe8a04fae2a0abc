#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tervano::test {

// What LibreOffice Calc reads from `csv` with the separator and language of a Brazilian
// user: each row's cells as "type:value" ("float:-10", "date:2026-03-05", "string:..."), a
// cell Calc turned into a formula as "formula:" and the formula. Empty when Calc is not
// installed; `pastaTrabalho` holds Calc's profile and the converted file.
QList<QStringList> lidoPeloCalc(const QString& csv, const QString& pastaTrabalho);

} // namespace tervano::test

#include "core/codigobarrasparcela.h"

#include <gtest/gtest.h>

using tervano::codigoBarrasParcela;

namespace {

TEST(CodigoBarrasParcela, DueDatePlanStudentAndCheckDigit)
{
    struct Caso
    {
        QDate vencimento;
        qint64 combo;
        qint64 aluno;
        const char* codigo;
    };
    const Caso casos[] = {
        {QDate(2025, 3, 5), 7, 42, "0305000700425"},
        // Check digit 0, not 10.
        {QDate(2025, 1, 1), 1, 7, "0101000100070"},
        {QDate(2024, 12, 31), 9999, 9999, "1231999999993"},
        // Keys above 9999 give their last four digits; the code keeps its 13.
        {QDate(2024, 12, 31), 12345, 100042, "1231234500427"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(codigoBarrasParcela(c.vencimento, c.combo, c.aluno), QString::fromLatin1(c.codigo));
    }
    // No year: thirteen monthly installments give the first and the last the same code.
    EXPECT_EQ(codigoBarrasParcela(QDate(2025, 1, 10), 7, 42), codigoBarrasParcela(QDate(2026, 1, 10), 7, 42));
}

} // namespace

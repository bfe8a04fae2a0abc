#include "core/codigocartao.h"
#include "core/texto.h"

#include <gtest/gtest.h>

namespace tervano {
namespace {

TEST(CodigoCartao, TheKeyInSixDigitsAndLuhnsCheckDigit)
{
    const std::pair<qint64, const char*> casos[] = {
        {42, "0000422"}, {1, "0000018"}, {100000, "1000009"}, {1234567, "12345674"}};
    for (const auto& [id, codigo] : casos) {
        EXPECT_EQ(codigoCartao(id), P(codigo)) << id;
        EXPECT_EQ(alunoDoCartao(P(codigo)), id) << codigo;
    }
}

TEST(CodigoCartao, AMistypedOrDamagedCodeFindsNobody)
{
    const char* recusados[] = {
        "0000423",              // wrong check digit
        "0000242",              // two digits swapped
        "000042",               // the check digit missing
        "00004X2",              // a character a scanner misread
        "",                     //
        "0000000",              // key 0: no student
        "12345678901234567890", // longer than any key
    };
    for (const char* codigo : recusados)
        EXPECT_FALSE(alunoDoCartao(P(codigo))) << codigo;
    EXPECT_EQ(alunoDoCartao(u" 0000422\r\n"_s), 42); // what a scanner sends around it
}

} // namespace
} // namespace tervano

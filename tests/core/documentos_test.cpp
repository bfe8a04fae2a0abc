/*
 * Tests FNCValidaCPF and FNCValidaCNPJ on masked document numbers. Numbers with matching check
 * digits give true, and wrong or swapped digits give false. Text with a non-digit where a digit is
 * read, or with the wrong length, throws ConversionError.
 */
#include "core/conversionerror.h"
#include "core/funcoes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A masked number and whether its check digits are expected to match.
struct DocumentCase
{
    QString number;
    bool valid;
};

TEST(ValidaCPF, ComparesBothCheckDigits)
{
    // "529.982.247-52" has the two check digits swapped and fails. "529x982x247x25" still passes,
    // because only the digit positions are read.
    const DocumentCase cases[] = {
        {u"529.982.247-25"_s, true},
        {u"111.444.777-35"_s, true},
        {u"123.456.789-09"_s, true},
        // First check digit from a remainder of 1 (11 - 1 = 10 becomes 0), then the second.
        {u"526.018.159-06"_s, true},
        {u"768.426.846-50"_s, true},
        // Numbers of one repeated digit are not refused.
        {u"111.111.111-11"_s, true},
        {u"000.000.000-00"_s, true},
        {u"529.982.247-26"_s, false},
        {u"529.982.247-15"_s, false},
        {u"529.982.247-52"_s, false},
        {u"529.982.248-25"_s, false},
        // The given check digits are compared as text.
        {u"529.982.247-2X"_s, false},
        // The mask characters are not read.
        {u"529x982x247x25"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        EXPECT_EQ(FNCValidaCPF(c.number), c.valid);
    }
}

TEST(ValidaCNPJ, ComparesBothCheckDigits)
{
    const DocumentCase cases[] = {
        {u"11.222.333/0001-81"_s, true},  {u"11.444.777/0001-61"_s, true},  {u"33.000.167/0001-01"_s, true},
        {u"02.227.918/0001-01"_s, true},  {u"30.792.440/0001-90"_s, true},  {u"11.111.111/1111-80"_s, true},
        {u"11.222.333/0001-82"_s, false}, {u"11.222.333/0001-18"_s, false}, {u"11.222.333/0002-81"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        EXPECT_EQ(FNCValidaCNPJ(c.number), c.valid);
    }
}

TEST(ValidaDocumentos, NonDigitsAndShortTextAreConversionErrors)
{
    // The unmasked 11-digit CPF and the one a digit short are both refused. The input has to have
    // the full masked length, with a digit at every digit position.
    const QString badCpfs[] = {u"52A.982.247-25"_s, u"529.982.24 -25"_s, u"___.___.___-__"_s,
                               u"52998224725"_s,    u"529.982.247-2"_s,  u""_s};
    for (const QString& cpf : badCpfs) {
        SCOPED_TRACE(cpf.toStdString());
        EXPECT_THROW(FNCValidaCPF(cpf), tervano::ConversionError);
    }
    // "1.222.333/0001-81" is one character short, and the unmasked 14 digits are refused in the
    // same way.
    const QString badCnpjs[] = {u"11.222.333/000A-81"_s, u"1.222.333/0001-81"_s, u"11222333000181"_s,
                                u"11.222.333/0001-8"_s, u""_s};
    for (const QString& cnpj : badCnpjs) {
        SCOPED_TRACE(cnpj.toStdString());
        EXPECT_THROW(FNCValidaCNPJ(cnpj), tervano::ConversionError);
    }
}

} // namespace

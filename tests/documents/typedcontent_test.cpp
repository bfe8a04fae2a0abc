#include "documents/store/typedcontent.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace Qt::StringLiterals;
using tervano::documents::fitColumnWidths;
using tervano::documents::TypedTable;

namespace {

TypedTable tabela(const QString& nome)
{
    TypedTable t;
    t.header = {u"NOME"_s, u"COLO"_s};
    t.rows = {{nome, u"SIM"_s}, {u"ANA"_s, u"NAO"_s}};
    return t;
}

double soma(const std::vector<double>& w)
{
    return std::accumulate(w.begin(), w.end(), 0.0);
}

TEST(FitColumnWidths, FollowsTheContentsAndShrinksOnlyWhatCanWrap)
{
    // Room enough: each column as wide as its longest text, nothing stretched to the page.
    const auto folgada = fitColumnWidths(tabela(u"MARIA DA SILVA"_s), 450);
    ASSERT_EQ(folgada.size(), 2u);
    EXPECT_LT(soma(folgada), 200);
    EXPECT_GT(folgada[0], folgada[1]);

    // Too wide: the table takes the page width, the short column keeps its natural width and
    // the long one gives way without breaking a word.
    const QString longo = u"MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE E SOUZA"_s;
    const auto apertada = fitColumnWidths(tabela(longo), 150);
    EXPECT_NEAR(soma(apertada), 150, 0.01);
    EXPECT_NEAR(apertada[1], folgada[1], 0.01);
    EXPECT_GT(apertada[0], fitColumnWidths(tabela(u"ALBUQUERQUE"_s), 450)[0] - 0.01);

    // Not even the longest words fit: every column shrinks in proportion.
    const auto impossivel = fitColumnWidths(tabela(longo), 40);
    EXPECT_NEAR(soma(impossivel), 40, 0.01);
}

} // namespace

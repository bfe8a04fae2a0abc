// The location's PIX receiver: the key kept in its one form, refused when it is no key,
// removed when emptied, and the location's name and city when none are given.
#include "core/store/pixsedestore.h"
#include "core/recusa.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

namespace tervano::pix {
namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(PixSedeDb, TheKeyIsKeptInItsOneFormAndTheReceiverDefaultsToTheLocation)
{
    db::Database& db = test::testDb();
    db::Query::execute(db, P("DELETE FROM sede_pix"));
    Session sessao;
    sessao.AUXIdSedeAtiva = db::Query::scalar(db, P("SELECT MIN(id_sede) FROM sede")).toString();
    const QString nomeSede = db::Query::scalar(db, P("SELECT nome FROM sede WHERE id_sede = :s"),
                                               {{P(":s"), sessao.AUXIdSedeAtiva}})
                                 .toString();
    PixSedeStore store(db, sessao);
    EXPECT_FALSE(store.recebedor()) << "no key: no PIX";
    EXPECT_EQ(store.payload(Money::fromCents(100), P("1")), QString());

    EXPECT_THROW(store.grava({P("529.982.247-24"), {}, {}}), Recusa);
    store.grava({P("(11) 98765-4321"), QString(), QString()});
    EXPECT_EQ(store.carrega().chave, P("+5511987654321"));
    const std::optional<Cobranca> r = store.recebedor();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nome, nomeSede);
    EXPECT_FALSE(r->cidade.isEmpty()) << "the location's city";
    EXPECT_EQ(store.payload(Money::fromCents(15000), P("7890000000017")),
              payload({P("+5511987654321"), nomeSede, r->cidade, Money::fromCents(15000), P("7890000000017")}));

    store.grava({P("contato@academia.com.br"), P("Academia Ômega"), P("Campinas")});
    EXPECT_EQ(store.recebedor()->nome, P("Academia Ômega"));
    EXPECT_TRUE(store.payload(Money::fromCents(1), P("1")).contains(P("5914ACADEMIA OMEGA6008CAMPINAS")));
    store.grava({QString(), QString(), QString()});
    EXPECT_FALSE(store.recebedor()) << "emptied: removed";
}

} // namespace
} // namespace tervano::pix

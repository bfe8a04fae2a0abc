// The location's PIX receiver: the key kept in its one form, refused when it is no key,
// removed when emptied, and the location's name and city when none are given.
#include "core/recusa.h"
#include "core/store/pixsedestore.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace tervano::pix {
namespace {

TEST(PixSedeDb, TheKeyIsKeptInItsOneFormAndTheReceiverDefaultsToTheLocation)
{
    db::Database& db = test::testDb();
    // Starts with no stored receiver, so the outcome does not depend on rows already in the shared
    // test database.
    db::Query::execute(db, u"DELETE FROM sede_pix"_s);
    Session sessao;
    // The location with the lowest id becomes the active one, and its name is read for comparison.
    sessao.AUXIdSedeAtiva = db::Query::scalar(db, u"SELECT MIN(id_sede) FROM sede"_s).toString();
    const QString nomeSede = db::Query::scalar(db, u"SELECT nome FROM sede WHERE id_sede = :s"_s,
                                               {{u":s"_s, sessao.AUXIdSedeAtiva}})
                                 .toString();
    PixSedeStore store(db, sessao);
    EXPECT_FALSE(store.recebedor()) << "no key: no PIX";
    // With no key there is no receiver, and payload returns empty text rather than throwing.
    EXPECT_EQ(store.payload(Money::fromCents(100), u"1"_s), QString());

    // A CPF with a wrong check digit is refused with Recusa. The phone typed next is stored only
    // in its +55 form.
    EXPECT_THROW(store.grava({u"529.982.247-24"_s, {}, {}}), Recusa);
    store.grava({u"(11) 98765-4321"_s, QString(), QString()});
    EXPECT_EQ(store.carrega().chave, u"+5511987654321"_s);
    const std::optional<Cobranca> r = store.recebedor();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nome, nomeSede);
    EXPECT_FALSE(r->cidade.isEmpty()) << "the location's city";
    // With name and city left empty, the code is built from the location's own name and city.
    EXPECT_EQ(
        store.payload(Money::fromCents(15000), u"7890000000017"_s),
        payload({u"+5511987654321"_s, nomeSede, r->cidade, Money::fromCents(15000), u"7890000000017"_s}));

    // A given name wins and appears upper-cased without accents in the code. Emptying all three
    // fields removes the receiver.
    store.grava({u"contato@academia.com.br"_s, u"Academia Ômega"_s, u"Campinas"_s});
    EXPECT_EQ(store.recebedor()->nome, u"Academia Ômega"_s);
    EXPECT_TRUE(store.payload(Money::fromCents(1), u"1"_s).contains(u"5914ACADEMIA OMEGA6008CAMPINAS"_s));
    store.grava({QString(), QString(), QString()});
    EXPECT_FALSE(store.recebedor()) << "emptied: removed";
}

} // namespace
} // namespace tervano::pix

// A record's field rules are walked in their order, by the store in full and by the edit
// screen one field at a time on Enter; a rule kept for Gravar is never asked on Enter.
#include "core/regrascampos.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tervano {
namespace {

struct Ficha
{
    QString nome;
    QString cidade;
    int idade = 0;
};

const RegrasCampos<Ficha>& regras()
{
    static const RegrasCampos<Ficha> r{
        {u"Nome"_s, [](const Ficha& f) { return preenchido(f.nome); }, u"Preencha o nome"_s},
        {u"Idade"_s, [](const Ficha& f) { return f.idade > 0; }, u"Preencha a idade"_s},
        {u"Idade"_s, [](const Ficha& f) { return f.idade < 120; }, u"Idade inválida"_s},
        {.campo = u"Cidade"_s,
         .valido = [](const Ficha& f) { return !f.cidade.isEmpty(); },
         .mensagem = u"Preencha a cidade"_s,
         .noEnter = false},
    };
    return r;
}

TEST(RegrasCampos, TheFirstRuleThatFailsIsTheOneReported)
{
    const struct
    {
        const char* caso;
        Ficha ficha;
        QString campo;    // empty: the whole record, as on Gravar and in the store
        QString esperada; // empty: every rule holds
    } casos[] = {
        {"registro completo", {u"ANA"_s, u"1"_s, 30}, {}, {}},
        {"nome em branco vem antes da idade", {u"  "_s, u"1"_s, 0}, {}, u"Preencha o nome"_s},
        {"segunda regra do mesmo campo", {u"ANA"_s, u"1"_s, 130}, {}, u"Idade inválida"_s},
        {"só na gravação", {u"ANA"_s, {}, 30}, {}, u"Preencha a cidade"_s},
        {"Enter olha só o seu campo", {{}, {}, 130}, u"Idade"_s, u"Idade inválida"_s},
        {"Enter num campo válido", {{}, {}, 30}, u"Idade"_s, {}},
        {"regra de gravação não vale no Enter", {u"ANA"_s, {}, 30}, u"Cidade"_s, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const RegraCampo<Ficha>* falha = regras().primeiraFalha(c.ficha, c.campo);
        EXPECT_EQ(falha ? falha->mensagem : QString(), c.esperada);
    }
}

TEST(RegrasCampos, TheStoreRefusesWithTheRulesOwnMessage)
{
    EXPECT_NO_THROW(regras().confere({u"ANA"_s, u"1"_s, 30}));
    try {
        regras().confere({u"ANA"_s, u"1"_s, 0});
        ADD_FAILURE() << "a record without age was accepted";
    } catch (const Recusa& r) {
        EXPECT_EQ(r.tipo(), RecusaTipo::CampoInvalido);
        EXPECT_EQ(r.mensagem(), u"Preencha a idade"_s);
    }
}

} // namespace
} // namespace tervano

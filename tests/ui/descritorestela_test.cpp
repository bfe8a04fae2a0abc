// The screens' descriptors and the access rows a new base is created with say the same: every
// screen code a descriptor declares has its row in `tela`, described as the seed writes it, and
// every row of the seed belongs to a screen or says it has none.
#include "app/telasregistradas.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"
#include "ui/base/screenregistry.h"

#include <gtest/gtest.h>
#include <QMap>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using tervano::test::testDb;

TEST(DescritoresTela, AgreeWithTheAccessRowsOfANewBase)
{
    ui::ScreenRegistry registro;
    app::registraTelas(registro);

    QMap<int, QString> linhas;
    QStringList falhas;
    db::Query q = db::Query::run(testDb(), u"SELECT id_tela, codigo, descricao FROM tela ORDER BY id_tela"_s);
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (q.value(1).toInt() != id)
            falhas << u"tela %1: codigo %2"_s.arg(id).arg(q.value(1).toString());
        linhas.insert(id, q.value(2).toString());
    }

    QMap<int, QString> classes;
    for (const ui::DescritorTela& d : registro.descritores()) {
        if (d.codigo <= 0)
            continue;
        if (classes.contains(d.codigo))
            falhas << u"código %1: %2 e %3"_s.arg(d.codigo).arg(classes.value(d.codigo), d.classe);
        classes.insert(d.codigo, d.classe);
        if (!linhas.contains(d.codigo))
            falhas << u"%1: código %2 sem linha em tela"_s.arg(d.classe).arg(d.codigo);
        else if (linhas.value(d.codigo) != d.descricaoAcesso())
            falhas << u"%1: «%2» na tela, «%3» no descritor"_s.arg(d.classe, linhas.value(d.codigo),
                                                                   d.descricaoAcesso());
    }
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        if (!classes.contains(it.key()) && it.value() != u"CODIGO %1 - SEM TELA ASSOCIADA"_s.arg(it.key()))
            falhas << u"tela %1 «%2» sem descritor"_s.arg(it.key()).arg(it.value());

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    EXPECT_EQ(classes.size(), 48) << "codes 2 and 4 to 50 open a screen each";
}

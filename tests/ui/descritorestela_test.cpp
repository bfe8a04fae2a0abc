// The screens' descriptors and the access rows a new base is created with say the same: every
// screen code a descriptor declares has its row in `tela`, described as the seed writes it, and
// every row of the seed belongs to a screen or says it has none.
#include "app/telasregistradas.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"
#include "ui/base/screenregistry.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace tervano;
using tervano::test::testDb;

TEST(DescritoresTela, AgreeWithTheAccessRowsOfANewBase)
{
    ui::ScreenRegistry registro;
    app::registraTelas(registro);

    QMap<int, QString> linhas;
    QStringList falhas;
    db::Query q = db::Query::run(testDb(), QStringLiteral("SELECT id_tela, codigo, descricao FROM tela ORDER BY id_tela"));
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (q.value(1).toInt() != id)
            falhas << QStringLiteral("tela %1: codigo %2").arg(id).arg(q.value(1).toString());
        linhas.insert(id, q.value(2).toString());
    }

    QMap<int, QString> classes;
    for (const ui::DescritorTela& d : registro.descritores()) {
        if (d.codigo <= 0)
            continue;
        if (classes.contains(d.codigo))
            falhas << QStringLiteral("código %1: %2 e %3").arg(d.codigo).arg(classes.value(d.codigo), d.classe);
        classes.insert(d.codigo, d.classe);
        if (!linhas.contains(d.codigo))
            falhas << QStringLiteral("%1: código %2 sem linha em tela").arg(d.classe).arg(d.codigo);
        else if (linhas.value(d.codigo) != d.descricaoAcesso())
            falhas << QStringLiteral("%1: «%2» na tela, «%3» no descritor")
                          .arg(d.classe, linhas.value(d.codigo), d.descricaoAcesso());
    }
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        if (!classes.contains(it.key()) && it.value() != QStringLiteral("CODIGO %1 - SEM TELA ASSOCIADA").arg(it.key()))
            falhas << QStringLiteral("tela %1 «%2» sem descritor").arg(it.key()).arg(it.value());

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    EXPECT_EQ(classes.size(), 43) << "codes 2 and 4 to 45 open a screen each";
}

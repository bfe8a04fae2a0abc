/*
 * Checks that the report catalogue and the shipped JSON templates agree with each other. The first
 * test takes each template file not starting with an underscore and matches it against the
 * catalogue's entries. It also checks that looking an entry up by report and by template name
 * hands back the same stored entry. The second test loads each catalogued template and binds every
 * expression to a recording environment. It then compares the datasets and variables those
 * expressions asked for, all lowercased, with what the entry declares.
 */
#include "core/texto.h"
#include "reports/engine/reporterror.h"
#include "reports/engine/reporttemplate.h"
#include "reports/ui/catalogorelatorios.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {
namespace {

// Notes every dataset and variable a template's expressions ask for.
class Leitura : public ExpressionEnv
{
public:
    // Mutable because the ExpressionEnv lookups are const; names are kept lowercased so the
    // comparison with the catalogue ignores case.
    mutable QSet<QString> datasets;
    mutable QSet<QString> variaveis;

    int datasetSlot(const QString& dataset) const override
    {
        datasets.insert(dataset.toLower());
        // Every lookup answers slot 0 so binding can go on without real data; only the names
        // collected matter here.
        return 0;
    }
    int columnSlot(int, const QString&) const override { return 0; }
    int variableSlot(const QString& name) const override
    {
        variaveis.insert(name.toLower());
        return 0;
    }
    // Answers yes for any band name, so no band reference stops the scan while names are being
    // gathered.
    bool hasDataBand(const QString&) const override { return true; }
    QVariant field(int, int) const override { return {}; }
    QVariant variable(int) const override { return {}; }
    QVariant builtin(Builtin) const override { return {}; }
    QVariant aggregate(AggregateKind, const std::function<QVariant()>*, const QString&) override
    {
        return {};
    }
};

// Lowercases the catalogue's names so they compare with the lowercased names the environment
// recorded.
QSet<QString> minusculas(const QStringList& nomes)
{
    QSet<QString> s;
    for (const QString& n : nomes)
        s.insert(n.toLower());
    return s;
}

// QSet iteration order follows hashing, so sorting and joining gives a stable string that gtest
// can compare and print readably on failure.
std::string ordenados(const QSet<QString>& s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l.join(u", ").toStdString();
}

// Each shipped template is one catalogued report, and no report names a template that is
// not shipped: a template added without its entry, or an entry left behind, fails here.
TEST(CatalogoRelatorios, CadaModeloDistribuidoTemUmaEntrada)
{
    const QDir pasta(P(TERVANO_SOURCE_REPORTS_DIR));
    QStringList distribuidos;
    // Files starting with '_' are shared blocks, not reports; chopped(5) drops the ".json" suffix
    // so names match the catalogue's modelo.
    for (const QString& arquivo : pasta.entryList({u"*.json"_s}, QDir::Files))
        if (!arquivo.startsWith(u'_'))
            distribuidos << arquivo.chopped(5);
    QStringList catalogados;
    for (const EntradaCatalogo& e : CatalogoRelatorios::entradas()) {
        catalogados << e.modelo;
        // Compares addresses: both lookups must return the very entry stored in entradas(), not an
        // equal copy or another entry with the same name.
        EXPECT_EQ(&CatalogoRelatorios::entrada(e.relatorio), &e) << e.modelo.toStdString();
        EXPECT_EQ(&CatalogoRelatorios::doModelo(e.modelo), &e) << e.modelo.toStdString();
    }
    distribuidos.sort();
    catalogados.sort();
    EXPECT_EQ(catalogados.join(u", ").toStdString(), distribuidos.join(u", ").toStdString());
    // A shared block has no catalogue entry, so asking for it by template name must throw.
    EXPECT_THROW(CatalogoRelatorios::doModelo(u"_cabecalho"_s), ReportError);
}

// What the catalogue says a report needs is what its template reads: its variables and its
// datasets besides the rows, no more and no fewer.
TEST(CatalogoRelatorios, VariaveisEDadosSaoOsQueOModeloLe)
{
    const QDir pasta(P(TERVANO_SOURCE_REPORTS_DIR));
    for (const EntradaCatalogo& e : CatalogoRelatorios::entradas()) {
        SCOPED_TRACE(e.modelo.toStdString());
        ReportTemplate modelo = ReportTemplate::fromFile(pasta.filePath(e.modelo + u".json"_s));
        Leitura leitura;
        for (BandDef* banda : modelo.allBands())
            for (ObjectDef& objeto : banda->objects) {
                // Only text objects carry a text expression; visible and source are optional and
                // are bound only when present.
                if (objeto.kind == ObjectDef::Kind::Text)
                    objeto.text.bind(leitura);
                for (auto* expressao : {&objeto.visible, &objeto.source})
                    if (*expressao)
                        (*expressao)->bind(leitura);
            }
        for (DataBandDef& dados : modelo.dataBands) {
            // A data band's own dataset counts as read even when no expression names it.
            leitura.datasets.insert(dados.dataset.toLower());
            for (GroupDef& grupo : dados.groups)
                grupo.condition->bind(leitura);
        }
        // The rows dataset is dropped because outrosDados lists only the datasets read besides it.
        leitura.datasets.remove(u"frxdbdataset1"_s);
        EXPECT_EQ(ordenados(leitura.variaveis), ordenados(minusculas(e.variaveis)));
        EXPECT_EQ(ordenados(leitura.datasets), ordenados(minusculas(e.outrosDados)));
    }
}

} // namespace
} // namespace tervano::reports

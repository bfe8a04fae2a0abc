#include "reports/engine/reporttemplate.h"

#include "reports/engine/reporterror.h"
#include "reports/engine/valueformat.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tervano::reports {

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads one template file. Every key is checked against the keys its entry may have, so a
// misspelt key is reported instead of silently ignored.
class Reader
{
public:
    explicit Reader(QString name) : m_name(std::move(name)) {}

    [[noreturn]] void fail(const QString& where, const QString& what) const
    {
        throw ReportError(QStringLiteral("Modelo de relatório %1, %2: %3").arg(m_name, where, what));
    }

    void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(where, QStringLiteral("chave desconhecida \"%1\"").arg(it.key()));
    }

    double number(const QJsonObject& o, const char* key, double fallback, const QString& where) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(where, QStringLiteral("\"%1\" deve ser um número").arg(QLatin1String(key)));
        return v.toDouble();
    }

    QColor color(const QJsonValue& v, const QString& where) const
    {
        const QJsonArray a = v.toArray();
        if (a.size() != 3)
            fail(where, QStringLiteral("cor deve ser [vermelho, verde, azul]"));
        return QColor(a[0].toInt(), a[1].toInt(), a[2].toInt());
    }

    std::shared_ptr<Expression> expression(const QJsonValue& v, const QString& where) const
    {
        if (v.isUndefined())
            return nullptr;
        try {
            return Expression::parse(v.toString());
        } catch (const ReportError& e) {
            fail(where, e.message());
        }
    }

    FontStyle font(const QJsonValue& v, FontStyle base, const QString& where) const
    {
        if (v.isUndefined())
            return base;
        const QJsonObject o = v.toObject();
        checkKeys(o, {u"familia"_s, u"tamanho"_s, u"negrito"_s, u"italico"_s, u"sublinhado"_s}, where);
        base.family = o.value(u"familia").toString(base.family);
        base.size = number(o, "tamanho", base.size, where);
        base.bold = o.value(u"negrito").toBool(base.bold);
        base.italic = o.value(u"italico").toBool(base.italic);
        base.underline = o.value(u"sublinhado").toBool(base.underline);
        return base;
    }

    ObjectDef object(const QJsonObject& o, const FontStyle& baseFont, const QString& bandWhere) const
    {
        ObjectDef def;
        def.name = o.value(u"nome").toString();
        const QString where = bandWhere + QStringLiteral(" / objeto ") + (def.name.isEmpty() ? QStringLiteral("sem nome") : def.name);
        const QString kind = o.value(u"tipo").toString();
        static const QStringList common{u"tipo"_s, u"nome"_s, u"x"_s, u"y"_s, u"largura"_s, u"altura"_s,
                                        u"visivel"_s, u"oculto"_s};
        QStringList allowed = common;
        if (kind == u"texto") {
            def.kind = ObjectDef::Kind::Text;
            allowed << u"texto"_s << u"formato"_s << u"alinhamento"_s << u"alinhamentoVertical"_s << u"fonte"_s
                    << u"cor"_s << u"quebraLinha"_s << u"estica"_s << u"moldura"_s << u"espessura"_s << u"fundo"_s;
        } else if (kind == u"linha") {
            def.kind = ObjectDef::Kind::Line;
            allowed << u"espessura"_s << u"cor"_s;
        } else if (kind == u"caixa") {
            def.kind = ObjectDef::Kind::Box;
            allowed << u"moldura"_s << u"espessura"_s << u"fundo"_s << u"cor"_s;
            def.frame = FrameAll;
        } else if (kind == u"imagem") {
            def.kind = ObjectDef::Kind::Picture;
            allowed << u"origem"_s << u"proporcional"_s;
        } else if (kind == u"codigoBarras") {
            def.kind = ObjectDef::Kind::Barcode;
            allowed << u"origem"_s << u"simbologia"_s << u"mostraTexto"_s;
            const QString simbologia = o.value(u"simbologia").toString(u"EAN13"_s);
            if (simbologia != u"EAN13" && simbologia != u"QRCODE")
                fail(where, QStringLiteral("simbologia desconhecida \"%1\" (EAN13 ou QRCODE)").arg(simbologia));
            def.qrCode = simbologia == u"QRCODE";
        } else {
            fail(where, QStringLiteral("tipo desconhecido \"%1\"").arg(kind));
        }
        checkKeys(o, allowed, where);
        def.rect = QRectF(number(o, "x", 0, where), number(o, "y", 0, where), number(o, "largura", 0, where),
                          number(o, "altura", 0, where));
        def.visible = expression(o.value(u"visivel"), where);
        def.hidden = o.value(u"oculto").toBool(false);
        def.source = expression(o.value(u"origem"), where);
        def.keepAspect = o.value(u"proporcional").toBool(true);
        def.barcodeText = o.value(u"mostraTexto").toBool(true);
        def.font = font(o.value(u"fonte"), baseFont, where);
        if (o.contains(u"cor"))
            def.color = color(o.value(u"cor"), where);
        if (o.contains(u"fundo"))
            def.fill = color(o.value(u"fundo"), where);
        def.frameWidth = number(o, "espessura", def.frameWidth, where);
        def.wrap = o.value(u"quebraLinha").toBool(false);
        def.stretch = o.value(u"estica").toBool(false);
        if (def.stretch)
            def.wrap = true;
        const QJsonValue frame = o.value(u"moldura");
        if (frame.isBool()) {
            def.frame = frame.toBool() ? FrameAll : 0;
        } else if (frame.isArray()) {
            def.frame = 0;
            for (const QJsonValue& side : frame.toArray()) {
                const QString s = side.toString();
                if (s == u"esquerda") def.frame |= FrameLeft;
                else if (s == u"topo") def.frame |= FrameTop;
                else if (s == u"direita") def.frame |= FrameRight;
                else if (s == u"base") def.frame |= FrameBottom;
                else fail(where, QStringLiteral("lado de moldura desconhecido \"%1\"").arg(s));
            }
        }
        def.format = o.value(u"formato").toString();
        if (!isKnownFormat(def.format))
            fail(where, QStringLiteral("formato desconhecido \"%1\"").arg(def.format));
        Qt::Alignment horizontal = Qt::AlignLeft;
        const QString h = o.value(u"alinhamento").toString(u"esquerda"_s);
        if (h == u"centro") horizontal = Qt::AlignHCenter;
        else if (h == u"direita") horizontal = Qt::AlignRight;
        else if (h == u"justificado") horizontal = Qt::AlignJustify;
        else if (h != u"esquerda") fail(where, QStringLiteral("alinhamento desconhecido \"%1\"").arg(h));
        Qt::Alignment vertical = Qt::AlignVCenter;
        const QString v = o.value(u"alinhamentoVertical").toString(u"meio"_s);
        if (v == u"topo") vertical = Qt::AlignTop;
        else if (v == u"base") vertical = Qt::AlignBottom;
        else if (v != u"meio") fail(where, QStringLiteral("alinhamento vertical desconhecido \"%1\"").arg(v));
        def.alignment = horizontal | vertical;
        if (def.kind == ObjectDef::Kind::Text) {
            try {
                def.text = TextTemplate::parse(o.value(u"texto").toString());
            } catch (const ReportError& e) {
                fail(where, e.message());
            }
        }
        if ((def.kind == ObjectDef::Kind::Barcode) && !def.source)
            fail(where, QStringLiteral("código de barras sem \"origem\""));
        return def;
    }

    BandDef band(const QJsonValue& value, BandKind kind, const QString& where, const FontStyle& baseFont,
                 const QStringList& extraKeys = {}) const
    {
        if (!value.isObject())
            fail(where, QStringLiteral("banda deve ser um objeto"));
        const QJsonObject o = value.toObject();
        BandDef def;
        def.kind = kind;
        def.name = o.value(u"nome").toString();
        const QString bandWhere = where + (def.name.isEmpty() ? QString() : QStringLiteral(" ") + def.name);
        checkKeys(o,
                  QStringList{u"nome"_s, u"altura"_s, u"estica"_s, u"visivel"_s, u"repeteEmCadaPagina"_s,
                              u"novaPagina"_s, u"fundoAlternado"_s, u"objetos"_s} + extraKeys,
                  bandWhere);
        def.height = number(o, "altura", 0, bandWhere);
        def.stretch = o.value(u"estica").toBool(false);
        def.visible = o.value(u"visivel").toBool(true);
        def.repeatOnEveryPage = o.value(u"repeteEmCadaPagina").toBool(false);
        def.newPage = o.value(u"novaPagina").toBool(false);
        if (o.contains(u"fundoAlternado"))
            def.alternateFill = color(o.value(u"fundoAlternado"), bandWhere);
        for (const QJsonValue& obj : o.value(u"objetos").toArray())
            def.objects.push_back(object(obj.toObject(), baseFont, bandWhere));
        return def;
    }

    std::optional<BandDef> optionalBand(const QJsonObject& parent, const char* key, BandKind kind,
                                        const QString& where, const FontStyle& font) const
    {
        const QJsonValue v = parent.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return band(v, kind, where, font);
    }

    PageSetup page(const QJsonValue& value) const
    {
        PageSetup setup;
        if (value.isUndefined())
            return setup;
        const QJsonObject o = value.toObject();
        const QString where = QStringLiteral("pagina");
        checkKeys(o, {u"papel"_s, u"orientacao"_s, u"largura"_s, u"altura"_s, u"margens"_s}, where);
        const QString paper = o.value(u"papel").toString(u"A4"_s);
        // A roll is printed as a page 297 mm long, as the receipt printers' drivers expect.
        if (paper == u"A4") {
            setup.paper = PageSetup::Paper::A4;
        } else if (paper == u"rolo58" || paper == u"rolo80") {
            setup.paper = PageSetup::Paper::Custom;
            setup.size = QSizeF(paper == u"rolo58" ? 58 : 80, 297);
            setup.left = setup.top = setup.right = setup.bottom = 2;
        } else if (paper == u"personalizado") {
            setup.paper = PageSetup::Paper::Custom;
            setup.size = QSizeF(number(o, "largura", 0, where), number(o, "altura", 0, where));
            if (setup.size.isEmpty())
                fail(where, QStringLiteral("papel personalizado sem largura e altura"));
        } else {
            fail(where, QStringLiteral("papel desconhecido \"%1\"").arg(paper));
        }
        const QString orientation = o.value(u"orientacao").toString(u"retrato"_s);
        if (orientation == u"paisagem") {
            setup.landscape = true;
            setup.size = setup.size.transposed();
        } else if (orientation != u"retrato") {
            fail(where, QStringLiteral("orientação desconhecida \"%1\"").arg(orientation));
        }
        const QJsonValue margins = o.value(u"margens");
        if (margins.isArray()) {
            const QJsonArray m = margins.toArray();
            if (m.size() != 4)
                fail(where, QStringLiteral("margens são [esquerda, topo, direita, base]"));
            setup.left = m[0].toDouble();
            setup.top = m[1].toDouble();
            setup.right = m[2].toDouble();
            setup.bottom = m[3].toDouble();
        } else if (!margins.isUndefined()) {
            fail(where, QStringLiteral("margens são [esquerda, topo, direita, base]"));
        }
        return setup;
    }

    ReportTemplate read(const QJsonObject& root) const
    {
        checkKeys(root,
                  {u"titulo"_s, u"pagina"_s, u"fonte"_s, u"tituloRelatorio"_s, u"cabecalhoPagina"_s,
                   u"dados"_s, u"resumo"_s, u"rodapePagina"_s},
                  QStringLiteral("raiz"));
        ReportTemplate t;
        t.name = m_name;
        t.title = root.value(u"titulo").toString();
        t.page = page(root.value(u"pagina"));
        t.font = font(root.value(u"fonte"), FontStyle{}, QStringLiteral("fonte"));
        t.reportTitle = optionalBand(root, "tituloRelatorio", BandKind::Title, QStringLiteral("tituloRelatorio"), t.font);
        t.pageHeader = optionalBand(root, "cabecalhoPagina", BandKind::PageHeader, QStringLiteral("cabecalhoPagina"), t.font);
        t.summary = optionalBand(root, "resumo", BandKind::Summary, QStringLiteral("resumo"), t.font);
        t.pageFooter = optionalBand(root, "rodapePagina", BandKind::PageFooter, QStringLiteral("rodapePagina"), t.font);
        int index = 0;
        for (const QJsonValue& value : root.value(u"dados").toArray()) {
            const QString where = QStringLiteral("dados[%1]").arg(index++);
            DataBandDef data;
            data.band = band(value, BandKind::Data, where, t.font,
                             {u"dataset"_s, u"cabecalho"_s, u"rodape"_s, u"grupos"_s});
            const QJsonObject o = value.toObject();
            data.dataset = o.value(u"dataset").toString();
            if (data.dataset.isEmpty())
                fail(where, QStringLiteral("banda de dados sem \"dataset\""));
            if (data.band.name.isEmpty())
                fail(where, QStringLiteral("banda de dados sem \"nome\""));
            data.header = optionalBand(o, "cabecalho", BandKind::ColumnHeader, where + QStringLiteral(" cabecalho"), t.font);
            data.footer = optionalBand(o, "rodape", BandKind::ColumnFooter, where + QStringLiteral(" rodape"), t.font);
            int g = 0;
            for (const QJsonValue& groupValue : o.value(u"grupos").toArray()) {
                const QString groupWhere = where + QStringLiteral(" grupos[%1]").arg(g++);
                const QJsonObject go = groupValue.toObject();
                checkKeys(go, {u"condicao"_s, u"cabecalho"_s, u"rodape"_s}, groupWhere);
                GroupDef group;
                group.condition = expression(go.value(u"condicao"), groupWhere);
                if (!group.condition)
                    fail(groupWhere, QStringLiteral("grupo sem \"condicao\""));
                group.header = optionalBand(go, "cabecalho", BandKind::GroupHeader, groupWhere + QStringLiteral(" cabecalho"), t.font);
                group.footer = optionalBand(go, "rodape", BandKind::GroupFooter, groupWhere + QStringLiteral(" rodape"), t.font);
                data.groups.push_back(std::move(group));
            }
            t.dataBands.push_back(std::move(data));
        }
        return t;
    }

private:
    QString m_name;
};

} // namespace

ReportTemplate ReportTemplate::fromJson(const QByteArray& json, const QString& name)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull() || !doc.isObject())
        throw ReportError(QStringLiteral("Modelo de relatório %1 ilegível na posição %2: %3")
                              .arg(name)
                              .arg(error.offset)
                              .arg(error.errorString()));
    return Reader(name).read(doc.object());
}

ReportTemplate ReportTemplate::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Modelo de relatório não encontrado: %1").arg(path));
    return fromJson(file.readAll(), path);
}

std::vector<BandDef*> ReportTemplate::allBands()
{
    std::vector<BandDef*> bands;
    for (auto* b : {&reportTitle, &pageHeader, &summary, &pageFooter})
        if (*b)
            bands.push_back(&**b);
    for (DataBandDef& data : dataBands) {
        bands.push_back(&data.band);
        for (auto* b : {&data.header, &data.footer})
            if (*b)
                bands.push_back(&**b);
        for (GroupDef& group : data.groups)
            for (auto* b : {&group.header, &group.footer})
                if (*b)
                    bands.push_back(&**b);
    }
    return bands;
}

} // namespace tervano::reports

/*
 * Turns a JSON report template into a ReportTemplate. fromFile reads the file and passes its own
 * folder as the blocks folder; fromJson parses the bytes and hands the root object to a Reader
 * created for that one load. The Reader descends through root, page, font, the four fixed bands
 * and the data bands with their headers, footers and groups. It builds each band from its objects,
 * expanding block references from shared files that it caches by path. Any unknown key, bad value
 * or failed parse throws ReportError naming the template and the place within it.
 */
#include "reports/engine/reporttemplate.h"

#include "reports/engine/reporterror.h"
#include "reports/engine/reportfolder.h"
#include "reports/engine/valueformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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
    // `blocksFolder` holds the shared blocks a template may refer to.
    Reader(QString name, QString blocksFolder)
        : m_name(std::move(name)), m_blocksFolder(std::move(blocksFolder))
    {
    }

    // Every message carries the template name and the place built up while descending, such as
    // "dados[0] itens / bloco _topo#titulo / objeto logo".
    [[noreturn]] void fail(const QString& where, const QString& what) const
    {
        throw ReportError(u"Modelo de relatório %1, %2: %3"_s.arg(m_name, where, what));
    }

    // Only rejects keys outside `allowed`; a missing key is never an error here, and the first
    // stray key found throws.
    void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(where, u"chave desconhecida \"%1\""_s.arg(it.key()));
    }

    // An absent key gives `fallback`; any present non-number, including null or a quoted "10",
    // throws instead of reading as zero.
    double number(const QJsonObject& o, const char* key, double fallback, const QString& where) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(where, u"\"%1\" deve ser um número"_s.arg(QLatin1String(key)));
        return v.toDouble();
    }

    // Only the length is checked: a non-array reads as empty and fails, while an element that is
    // not a whole number reads as 0 through toInt.
    QColor color(const QJsonValue& v, const QString& where) const
    {
        const QJsonArray a = v.toArray();
        if (a.size() != 3)
            fail(where, u"cor deve ser [vermelho, verde, azul]"_s);
        return QColor(a[0].toInt(), a[1].toInt(), a[2].toInt());
    }

    // An absent key gives nullptr so callers can tell "not set"; a non-string value is parsed as
    // the empty string. Parse errors come back with this location in front.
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

    // Starts from `base` and overrides only the keys given, so object fonts inherit the template
    // font and the template font inherits FontStyle defaults; a non-object value reads as an empty
    // object and returns `base` unchanged.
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

    // The type decides which keys besides the common ones are allowed, so "fonte" on a "linha"
    // throws; keys a type may not carry, such as "proporcional" on text, are still read below but
    // always take their defaults.
    ObjectDef object(const QJsonObject& o, const FontStyle& baseFont, const QString& bandWhere) const
    {
        ObjectDef def;
        def.name = o.value(u"nome").toString();
        // Location for messages, e.g. "dados[0] itens / objeto total", or "objeto sem nome" when
        // the object has no name.
        const QString where = bandWhere + u" / objeto "_s + (def.name.isEmpty() ? u"sem nome"_s : def.name);
        const QString kind = o.value(u"tipo").toString();
        static const QStringList common{u"tipo"_s,    u"nome"_s,   u"x"_s,       u"y"_s,
                                        u"largura"_s, u"altura"_s, u"visivel"_s, u"oculto"_s};
        QStringList allowed = common;
        if (kind == u"texto") {
            def.kind = ObjectDef::Kind::Text;
            allowed << u"texto"_s << u"formato"_s << u"alinhamento"_s << u"alinhamentoVertical"_s
                    << u"fonte"_s << u"cor"_s << u"quebraLinha"_s << u"estica"_s << u"moldura"_s
                    << u"espessura"_s << u"fundo"_s << u"ajusta"_s;
        } else if (kind == u"linha") {
            def.kind = ObjectDef::Kind::Line;
            allowed << u"espessura"_s << u"cor"_s;
        } else if (kind == u"caixa") {
            def.kind = ObjectDef::Kind::Box;
            allowed << u"moldura"_s << u"espessura"_s << u"fundo"_s << u"cor"_s;
            // A box starts framed on all four sides; "moldura" below can narrow or clear that.
            def.frame = FrameAll;
        } else if (kind == u"imagem") {
            def.kind = ObjectDef::Kind::Picture;
            allowed << u"origem"_s << u"proporcional"_s;
        } else if (kind == u"codigoBarras") {
            def.kind = ObjectDef::Kind::Barcode;
            allowed << u"origem"_s << u"simbologia"_s << u"mostraTexto"_s;
            // An absent simbologia means EAN13, which sets nothing and leaves def.simbologia at
            // the ObjectDef's initial value.
            const QString simbologia = o.value(u"simbologia").toString(u"EAN13"_s);
            if (simbologia == u"QRCODE")
                def.simbologia = ObjectDef::Simbologia::QrCode;
            else if (simbologia == u"CODE128")
                def.simbologia = ObjectDef::Simbologia::Code128;
            else if (simbologia != u"EAN13")
                fail(where, u"simbologia desconhecida \"%1\" (EAN13, QRCODE ou CODE128)"_s.arg(simbologia));
        } else {
            // Also reached when "tipo" is missing or not a string, as it then reads as empty.
            fail(where, u"tipo desconhecido \"%1\""_s.arg(kind));
        }
        // Checked only after the type is known, because the allowed list depends on it.
        checkKeys(o, allowed, where);
        // Missing geometry keys each default to 0.
        def.rect = QRectF(number(o, "x", 0, where), number(o, "y", 0, where), number(o, "largura", 0, where),
                          number(o, "altura", 0, where));
        // On an object, visivel is parsed as an expression, while oculto is a plain boolean.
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
        // Stretching needs wrapped text, so estica turns on wrapping even when quebraLinha is
        // omitted.
        if (def.stretch)
            def.wrap = true;
        def.fit = o.value(u"ajusta").toBool(false);
        // Tested after estica forces wrap, so ajusta with estica fails just as ajusta with
        // quebraLinha does.
        if (def.fit && def.wrap)
            fail(where, u"\"ajusta\" vale para uma linha, sem \"quebraLinha\" nem \"estica\""_s);
        // true means all sides and false none; an array replaces any earlier frame (a box's
        // FrameAll) with just the named sides, e.g. ["topo", "base"] gives FrameTop | FrameBottom;
        // any other type leaves def.frame as it was.
        const QJsonValue frame = o.value(u"moldura");
        if (frame.isBool()) {
            def.frame = frame.toBool() ? FrameAll : 0;
        } else if (frame.isArray()) {
            def.frame = 0;
            for (const QJsonValue& side : frame.toArray()) {
                const QString s = side.toString();
                if (s == u"esquerda")
                    def.frame |= FrameLeft;
                else if (s == u"topo")
                    def.frame |= FrameTop;
                else if (s == u"direita")
                    def.frame |= FrameRight;
                else if (s == u"base")
                    def.frame |= FrameBottom;
                else
                    fail(where, u"lado de moldura desconhecido \"%1\""_s.arg(s));
            }
        }
        def.format = o.value(u"formato").toString();
        if (!isKnownFormat(def.format))
            fail(where, u"formato desconhecido \"%1\""_s.arg(def.format));
        // The horizontal default is left and the vertical default is middle; both are combined
        // into def.alignment.
        Qt::Alignment horizontal = Qt::AlignLeft;
        const QString h = o.value(u"alinhamento").toString(u"esquerda"_s);
        if (h == u"centro")
            horizontal = Qt::AlignHCenter;
        else if (h == u"direita")
            horizontal = Qt::AlignRight;
        else if (h == u"justificado")
            horizontal = Qt::AlignJustify;
        else if (h != u"esquerda")
            fail(where, u"alinhamento desconhecido \"%1\""_s.arg(h));
        Qt::Alignment vertical = Qt::AlignVCenter;
        const QString v = o.value(u"alinhamentoVertical").toString(u"meio"_s);
        if (v == u"topo")
            vertical = Qt::AlignTop;
        else if (v == u"base")
            vertical = Qt::AlignBottom;
        else if (v != u"meio")
            fail(where, u"alinhamento vertical desconhecido \"%1\""_s.arg(v));
        def.alignment = horizontal | vertical;
        // Only text objects read "texto", parsed once here into a TextTemplate; its errors are
        // rethrown with this object's location.
        if (def.kind == ObjectDef::Kind::Text) {
            try {
                def.text = TextTemplate::parse(o.value(u"texto").toString());
            } catch (const ReportError& e) {
                fail(where, e.message());
            }
        }
        // Barcodes must name a source; pictures may omit origem and keep a null source.
        if ((def.kind == ObjectDef::Kind::Barcode) && !def.source)
            fail(where, u"código de barras sem \"origem\""_s);
        return def;
    }

    // `extraKeys` widens the allowed keys for data bands only. Each entry of "objetos" is either
    // an object or a block reference whose objects are spliced in at that spot, keeping array
    // order.
    BandDef band(const QJsonValue& value, BandKind kind, const QString& where, const FontStyle& baseFont,
                 const QStringList& extraKeys = {}) const
    {
        // A band must be an object; an entry of "objetos" that is not an object instead reads as
        // empty and fails later as an unknown type.
        if (!value.isObject())
            fail(where, u"banda deve ser um objeto"_s);
        const QJsonObject o = value.toObject();
        BandDef def;
        def.kind = kind;
        def.name = o.value(u"nome").toString();
        // The band name is appended to the location: "dados[0]" with nome "itens" gives "dados[0]
        // itens".
        const QString bandWhere = where + (def.name.isEmpty() ? QString() : u" "_s + def.name);
        checkKeys(o,
                  QStringList{u"nome"_s, u"altura"_s, u"estica"_s, u"visivel"_s, u"repeteEmCadaPagina"_s,
                              u"novaPagina"_s, u"fundoAlternado"_s, u"objetos"_s} +
                      extraKeys,
                  bandWhere);
        def.height = number(o, "altura", 0, bandWhere);
        def.stretch = o.value(u"estica").toBool(false);
        // A band's visivel is a plain boolean, unlike an object's visivel, which is an expression.
        def.visible = o.value(u"visivel").toBool(true);
        def.repeatOnEveryPage = o.value(u"repeteEmCadaPagina").toBool(false);
        def.newPage = o.value(u"novaPagina").toBool(false);
        if (o.contains(u"fundoAlternado"))
            def.alternateFill = color(o.value(u"fundoAlternado"), bandWhere);
        for (const QJsonValue& obj : o.value(u"objetos").toArray()) {
            const QJsonObject entry = obj.toObject();
            // An entry with "bloco" is a reference: its other keys are parameter values or "sem",
            // checked in sharedBlock rather than here.
            if (!entry.contains(u"bloco")) {
                def.objects.push_back(object(entry, baseFont, bandWhere));
                continue;
            }
            const QString blockWhere = bandWhere + u" / bloco "_s + entry.value(u"bloco").toString();
            for (const QJsonValue& shared : sharedBlock(entry, blockWhere))
                def.objects.push_back(object(shared.toObject(), baseFont, blockWhere));
        }
        return def;
    }

    // A reference {"bloco": "_arquivo#nome", parameter: value, ..., "sem": [object names]}
    // stands for the objects of block `nome` in _arquivo.json beside the template, with each
    // string "$parameter" in them replaced by the reference's value or the block's default,
    // and the objects named in "sem" left out. The page header every report prints lives
    // once that way, each template giving only what differs (its title, its width).
    QJsonArray sharedBlock(const QJsonObject& reference, const QString& where) const
    {
        const QString target = reference.value(u"bloco").toString();
        // Splits at the first '#': "_topo#titulo" gives file "_topo" and block "titulo". hash <= 0
        // rejects a missing '#' and an empty file name; slashes and a leading dot are refused so
        // the file sits directly in the blocks folder.
        const qsizetype hash = target.indexOf(u'#');
        const QString fileName = target.left(hash);
        const QString blockName = hash < 0 ? QString() : target.mid(hash + 1);
        if (hash <= 0 || blockName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') ||
            fileName.startsWith(u'.'))
            fail(where, u"referência de bloco deve ser \"arquivo#bloco\""_s);
        const QString path = QDir(m_blocksFolder).filePath(fileName + u".json"_s);
        // A file without "blocos", or without that block, yields a non-object value and fails just
        // below.
        const QJsonValue blockValue = blockFile(path, where).value(u"blocos").toObject().value(blockName);
        if (!blockValue.isObject())
            fail(where, u"bloco desconhecido \"%1\" em %2"_s.arg(blockName, path));
        const QJsonObject block = blockValue.toObject();
        checkKeys(block, {u"parametros"_s, u"objetos"_s}, where);

        // Starts from the block's declared defaults; each reference key other than bloco and sem
        // must already be declared in parametros and overrides its default, so every usable
        // parameter needs a default in the block.
        QJsonObject values = block.value(u"parametros").toObject();
        for (auto it = reference.begin(); it != reference.end(); ++it) {
            if (it.key() == u"bloco" || it.key() == u"sem")
                continue;
            if (!values.contains(it.key()))
                fail(where, u"parâmetro desconhecido \"%1\""_s.arg(it.key()));
            values.insert(it.key(), it.value());
        }
        QStringList leftOut;
        // A non-string entry in sem reads as empty, matches no object since unnamed objects are
        // never left out, and so fails below.
        for (const QJsonValue& name : reference.value(u"sem").toArray())
            leftOut << name.toString();

        QJsonArray objects;
        for (const QJsonValue& value : block.value(u"objetos").toArray()) {
            const QString name = value.toObject().value(u"nome").toString();
            // removeAll consumes the name, so whatever remains afterwards names an object the
            // block lacks; if two objects share a name, only the first is left out.
            if (!name.isEmpty() && leftOut.removeAll(name) > 0)
                continue;
            // Left-out objects are never substituted, so a $parameter used only inside them is not
            // checked.
            objects.append(substitute(value, values, where));
        }
        if (!leftOut.isEmpty())
            fail(where, u"\"sem\" nomeia objeto que o bloco não tem: %1"_s.arg(leftOut.join(u", ")));
        return objects;
    }

    // A file of blocks, read once however many references of the template name it.
    const QJsonObject& blockFile(const QString& path, const QString& where) const
    {
        // m_blockFiles is mutable so const readers can fill it; it lives as long as the Reader,
        // that is, one template load.
        const auto known = m_blockFiles.constFind(path);
        if (known != m_blockFiles.cend())
            return known.value();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(where, u"arquivo de blocos não encontrado: %1"_s.arg(path));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (doc.isNull() || !doc.isObject())
            fail(where, u"arquivo de blocos %1 ilegível na posição %2: %3"_s.arg(path)
                            .arg(error.offset)
                            .arg(error.errorString()));
        return m_blockFiles.insert(path, doc.object()).value();
    }

    // Walks values at every depth, in objects and arrays alike, but never keys. A string starting
    // with '$' is always a parameter and becomes its JSON value of whatever type: "$largura" with
    // largura 120 becomes the number 120. Inserted values are not substituted again.
    QJsonValue substitute(const QJsonValue& value, const QJsonObject& parameters, const QString& where) const
    {
        if (value.isString() && value.toString().startsWith(u'$')) {
            const QString name = value.toString().mid(1);
            if (!parameters.contains(name))
                fail(where, u"bloco usa parâmetro não declarado \"%1\""_s.arg(name));
            return parameters.value(name);
        }
        if (value.isArray()) {
            QJsonArray out;
            for (const QJsonValue& item : value.toArray())
                out.append(substitute(item, parameters, where));
            return out;
        }
        if (value.isObject()) {
            QJsonObject out;
            const QJsonObject in = value.toObject();
            for (auto it = in.begin(); it != in.end(); ++it)
                out.insert(it.key(), substitute(it.value(), parameters, where));
            return out;
        }
        return value;
    }

    std::optional<BandDef> optionalBand(const QJsonObject& parent, const char* key, BandKind kind,
                                        const QString& where, const FontStyle& font) const
    {
        const QJsonValue v = parent.value(QLatin1String(key));
        // Absent or null means no band; any other non-object throws in band().
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return band(v, kind, where, font);
    }

    // An absent pagina leaves PageSetup's defaults untouched; with pagina present, papel defaults
    // to A4.
    PageSetup page(const QJsonValue& value) const
    {
        PageSetup setup;
        if (value.isUndefined())
            return setup;
        const QJsonObject o = value.toObject();
        const QString where = u"pagina"_s;
        checkKeys(o, {u"papel"_s, u"orientacao"_s, u"largura"_s, u"altura"_s, u"margens"_s}, where);
        const QString paper = o.value(u"papel").toString(u"A4"_s);
        // A roll is printed as a page 297 mm long, as the receipt printers' drivers expect.
        if (paper == u"A4") {
            setup.paper = PageSetup::Paper::A4;
        } else if (paper == u"rolo58" || paper == u"rolo80") {
            setup.paper = PageSetup::Paper::Custom;
            setup.size = QSizeF(paper == u"rolo58" ? 58 : 80, 297);
            // Both roll widths get 2 mm margins on every side unless margens overrides them below.
            setup.left = setup.top = setup.right = setup.bottom = 2;
        } else if (paper == u"personalizado") {
            setup.paper = PageSetup::Paper::Custom;
            setup.size = QSizeF(number(o, "largura", 0, where), number(o, "altura", 0, where));
            // QSizeF::isEmpty is true when either side is 0 or less, so largura 80 with no altura
            // fails.
            if (setup.size.isEmpty())
                fail(where, u"papel personalizado sem largura e altura"_s);
        } else {
            fail(where, u"papel desconhecido \"%1\""_s.arg(paper));
        }
        const QString orientation = o.value(u"orientacao").toString(u"retrato"_s);
        if (orientation == u"paisagem") {
            setup.landscape = true;
            // Landscape swaps the sides after the paper is chosen: rolo80 becomes 297 by 80.
            setup.size = setup.size.transposed();
        } else if (orientation != u"retrato") {
            fail(where, u"orientação desconhecida \"%1\""_s.arg(orientation));
        }
        const QJsonValue margins = o.value(u"margens");
        // Exactly four values, replacing any roll margins; an element that is not a number reads
        // as 0.
        if (margins.isArray()) {
            const QJsonArray m = margins.toArray();
            if (m.size() != 4)
                fail(where, u"margens são [esquerda, topo, direita, base]"_s);
            setup.left = m[0].toDouble();
            setup.top = m[1].toDouble();
            setup.right = m[2].toDouble();
            setup.bottom = m[3].toDouble();
        } else if (!margins.isUndefined()) {
            fail(where, u"margens são [esquerda, topo, direita, base]"_s);
        }
        return setup;
    }

    // Order matters: the page is read before data bands because the default column width divides
    // its printable width, and the template font before any band because every object font starts
    // from it.
    ReportTemplate read(const QJsonObject& root) const
    {
        checkKeys(root,
                  {u"titulo"_s, u"pagina"_s, u"fonte"_s, u"tituloRelatorio"_s, u"cabecalhoPagina"_s,
                   u"dados"_s, u"resumo"_s, u"rodapePagina"_s},
                  u"raiz"_s);
        ReportTemplate t;
        t.name = m_name;
        t.title = root.value(u"titulo").toString();
        t.page = page(root.value(u"pagina"));
        t.font = font(root.value(u"fonte"), FontStyle{}, u"fonte"_s);
        t.reportTitle = optionalBand(root, "tituloRelatorio", BandKind::Title, u"tituloRelatorio"_s, t.font);
        t.pageHeader =
            optionalBand(root, "cabecalhoPagina", BandKind::PageHeader, u"cabecalhoPagina"_s, t.font);
        t.summary = optionalBand(root, "resumo", BandKind::Summary, u"resumo"_s, t.font);
        t.pageFooter = optionalBand(root, "rodapePagina", BandKind::PageFooter, u"rodapePagina"_s, t.font);
        int index = 0;
        for (const QJsonValue& value : root.value(u"dados").toArray()) {
            const QString where = u"dados[%1]"_s.arg(index++);
            DataBandDef data;
            // dataset, cabecalho, rodape, grupos, colunas and larguraColuna are allowed on data
            // bands only.
            data.band = band(
                value, BandKind::Data, where, t.font,
                {u"dataset"_s, u"cabecalho"_s, u"rodape"_s, u"grupos"_s, u"colunas"_s, u"larguraColuna"_s});
            const QJsonObject o = value.toObject();
            // Truncated to int: 2.7 gives 2, and 0.5 gives 0 and fails the check below.
            data.band.columns = static_cast<int>(number(o, "colunas", 1, where));
            if (data.band.columns < 1)
                fail(where, u"\"colunas\" deve ser ao menos 1"_s);
            // The default splits the printable width evenly: 190 wide with 3 columns gives about
            // 63.33 per column.
            data.band.columnWidth =
                number(o, "larguraColuna", t.page.printableWidth() / data.band.columns, where);
            if (data.band.columnWidth <= 0)
                fail(where, u"\"larguraColuna\" deve ser positiva"_s);
            // Both dataset and nome are required on a data band.
            data.dataset = o.value(u"dataset").toString();
            if (data.dataset.isEmpty())
                fail(where, u"banda de dados sem \"dataset\""_s);
            if (data.band.name.isEmpty())
                fail(where, u"banda de dados sem \"nome\""_s);
            data.header =
                optionalBand(o, "cabecalho", BandKind::ColumnHeader, where + u" cabecalho"_s, t.font);
            data.footer = optionalBand(o, "rodape", BandKind::ColumnFooter, where + u" rodape"_s, t.font);
            int g = 0;
            // Groups keep array order, and each one needs a condicao.
            for (const QJsonValue& groupValue : o.value(u"grupos").toArray()) {
                const QString groupWhere = where + u" grupos[%1]"_s.arg(g++);
                const QJsonObject go = groupValue.toObject();
                checkKeys(go, {u"condicao"_s, u"cabecalho"_s, u"rodape"_s}, groupWhere);
                GroupDef group;
                group.condition = expression(go.value(u"condicao"), groupWhere);
                if (!group.condition)
                    fail(groupWhere, u"grupo sem \"condicao\""_s);
                group.header = optionalBand(go, "cabecalho", BandKind::GroupHeader,
                                            groupWhere + u" cabecalho"_s, t.font);
                group.footer =
                    optionalBand(go, "rodape", BandKind::GroupFooter, groupWhere + u" rodape"_s, t.font);
                data.groups.push_back(std::move(group));
            }
            t.dataBands.push_back(std::move(data));
        }
        return t;
    }

private:
    QString m_name;
    QString m_blocksFolder;
    mutable QHash<QString, QJsonObject> m_blockFiles;
};

} // namespace

// For JSON not read from a file, shared blocks come from ReportFolder::folder().
ReportTemplate ReportTemplate::fromJson(const QByteArray& json, const QString& name)
{
    return fromJson(json, name, ReportFolder::folder());
}

// `name` prefixes every error; a top-level value that is not an object fails here before any
// Reader runs.
ReportTemplate ReportTemplate::fromJson(const QByteArray& json, const QString& name,
                                        const QString& blocksFolder)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull() || !doc.isObject())
        throw ReportError(u"Modelo de relatório %1 ilegível na posição %2: %3"_s.arg(name)
                              .arg(error.offset)
                              .arg(error.errorString()));
    return Reader(name, blocksFolder).read(doc.object());
}

// The template's own folder is its blocks folder, and the path given serves as its name in
// messages and in ReportTemplate::name.
ReportTemplate ReportTemplate::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(u"Modelo de relatório não encontrado: %1"_s.arg(path));
    return fromJson(file.readAll(), path, QFileInfo(path).absolutePath());
}

// Collects pointers to the bands that are present: title, page header, summary, page footer, then
// each data band followed by its header, footer and each group's header and footer. They point
// into this template, so adding to dataBands or groups afterwards can leave them dangling.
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

#include "ui/base/skins.h"

#include "core/recursos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>

using namespace Qt::Literals::StringLiterals;

// The skins' own pictures (spin box arrows, the greyed check mark) are compiled in; a static
// library's resources are only linked in when something names them.
static void carregaImagensDasSkins()
{
    Q_INIT_RESOURCE(skins);
}

namespace tervano::ui {

namespace {

QString g_atual;

} // namespace

QString Skins::pasta(const QString& pastaSistema)
{
    const QDir noPrograma(pastaSistema + u"skins"_s);
    if (noPrograma.exists() && !noPrograma.entryList({u"*.qss"_s}, QDir::Files).isEmpty())
        return noPrograma.absolutePath();
    return recursos::caminho(u"skins"_s);
}

QStringList Skins::disponiveis(const QString& pasta)
{
    QStringList nomes;
    for (const QString& arquivo : QDir(pasta).entryList({u"*.qss"_s}, QDir::Files, QDir::Name))
        nomes << arquivo.chopped(4);
    return nomes;
}

bool Skins::aplica(const QString& pasta, const QString& nome)
{
    carregaImagensDasSkins();
    QFile arquivo(QDir(pasta).filePath(nome + u".qss"_s));
    const bool achou = !nome.isEmpty() && arquivo.open(QIODevice::ReadOnly);
    if (QStyle* fusion = QStyleFactory::create(u"Fusion"_s))
        QApplication::setStyle(fusion);
    qApp->setStyleSheet(achou ? QString::fromUtf8(arquivo.readAll()) : QString());
    g_atual = achou ? nome : QString();
    return achou;
}

QString Skins::atual()
{
    return g_atual;
}

} // namespace tervano::ui

// Building the example bases from the compiled-in sources.
#include "host/examples/example_bases.h"

#include "host/config/configuration.h"
#include "host/config/metadata_file.h"
#include "host/config/node_text.h"
#include "host/engine/base.h"
#include "host/engine/refusal.h"
#include "host/examples/seed_loader.h"
#include "platform/storage/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace host::examples {
namespace {

using engine::Refusal;

// Builds the example bases from texts compiled into the program and puts finished bases in place
// on disk. buildExampleBase picks a recipe of configuration and seeds, has createBase write and
// open a base in a side folder, applies the seeds and closes the base. Only then does
// replaceFolder swap it in by renaming, so a fault while building leaves the target folder as it
// was. The functions report their own failures as Refusal.
QString source(const char *name)
{
    QFile file(QStringLiteral(":/examples/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(QStringLiteral("Нет исходного текста примера %1").arg(QString::fromLatin1(name)));
    return QString::fromUtf8(file.readAll());
}

// A configuration source without its comment lines: they are notes for the
// project's developers, and the stored description is what a user reads.
QString configurationSource(const char *name)
{
    QStringList lines;
    // Only whole lines are dropped; a "#" after other text stays. Split and join keep a final line
    // break, which recipeOf needs because it appends the common text with no separator.
    for (const QString &line : source(name).split(u'\n'))
        if (!line.trimmed().startsWith(u'#'))
            lines << line;
    return lines.join(u'\n');
}

// The seeds are applied to one base in list order, so a later text can refer to what an earlier
// one created.
struct Recipe {
    QString configuration;
    QStringList seeds;
};

// Reference and WithoutPersons share one configuration and differ only in their seeds; the empty
// configuration goes without the common part.
Recipe recipeOf(ExampleBase which)
{
    const QString common = configurationSource("common.config.txt");
    switch (which) {
    case ExampleBase::Reference:
        return {configurationSource("reference.config.txt") + common,
                {source("geography.seed.txt"), source("reference.seed.txt")}};
    case ExampleBase::Target:
        return {configurationSource("target.config.txt") + common,
                {source("geography.seed.txt"), source("target.seed.txt")}};
    case ExampleBase::EmptyConfiguration:
        return {configurationSource("empty.config.txt"), {}};
    case ExampleBase::WithoutPersons:
        return {configurationSource("reference.config.txt") + common, {source("geography.seed.txt")}};
    }
    return {};
}

void removeFolder(const QString &path)
{
    // A folder that is not there is no failure, so callers need not check before asking for its
    // removal.
    if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
        throw Refusal(QStringLiteral("Не удалось удалить папку %1").arg(path));
}

} // namespace

QString exampleBaseName(ExampleBase which)
{
    switch (which) {
    case ExampleBase::Reference:
        return QStringLiteral("Ostrel_example.DB");
    case ExampleBase::Target:
        return QStringLiteral("Ostrel_example.DB_synhro");
    case ExampleBase::EmptyConfiguration:
        return QStringLiteral("Ostrel_empty.DB");
    case ExampleBase::WithoutPersons:
        return QStringLiteral("Ostrel_without_persons.DB");
    }
    return {};
}

std::shared_ptr<engine::Base> createBase(const QString &folder, const QString &configurationText,
                                         const QString &globalModuleText)
{
    // The parsed result is dropped: this runs only to refuse a faulty text before a folder or file
    // is made.
    try {
        config::readConfiguration(configurationText);
    } catch (const config::FormatError &e) {
        throw Refusal(QStringLiteral("Описание конфигурации с ошибкой: %1").arg(e.message()));
    }
    if (!QDir().mkpath(folder))
        throw Refusal(QStringLiteral("Не удалось создать папку %1").arg(folder));
    const QString md = QDir(folder).filePath(QString::fromUtf16(config::kMetadataFileName));
    try {
        config::saveMetadataFile(md, {configurationText, globalModuleText});
    } catch (const platform::storage::StorageError &e) {
        throw Refusal(QStringLiteral("Не удалось записать %1: %2").arg(md, e.text()));
    }
    QString reason;
    // The base is opened from the folder alone, so the metadata file is written first. A null
    // result has its explanation in reason.
    auto base = engine::Base::create(folder, &reason);
    if (!base)
        throw Refusal(reason);
    return base;
}

QString exampleGlobalModule()
{
    return source("global_module.txt");
}

bool holdsBase(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(QString::fromUtf16(config::kMetadataFileName))).isFile();
}

void requireReplaceable(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() || holdsBase(folder))
        return;
    // A plain file is refused by the first test. Hidden and system entries count as content, so a
    // folder that merely looks empty is refused as well.
    if (!info.isDir() || !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw Refusal(QStringLiteral("%1: здесь уже есть файлы, и это не база; база не создана")
                          .arg(QDir::toNativeSeparators(folder)));
}

QString freeSibling(const QString &folder, const QString &suffix)
{
    QString candidate = folder + suffix;
    // exists() follows links and is false for a link whose target is gone, hence the separate link
    // test. If "X.old" is taken, "X.old-1" and then "X.old-2" are tried.
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = folder + suffix + QLatin1Char('-') + QString::number(n);
    return candidate;
}

// Swaps with two renames: the old base steps aside, then the new one takes its name. The old base
// is deleted only after both have succeeded, so until then there is something to put back.
void replaceFolder(const QString &build, const QString &folder)
{
    requireReplaceable(folder);
    // A free name, so that no folder of the user's is taken for a leftover.
    const QString old = freeSibling(folder, QStringLiteral(".old"));
    if (QFileInfo::exists(folder) && !QDir().rename(folder, old))
        throw Refusal(QStringLiteral("Не удалось убрать прежнюю базу %1").arg(folder));
    if (!QDir().rename(build, folder)) {
        // The old base back in its place rather than left under another name.
        if (QFileInfo::exists(old))
            QDir().rename(old, folder);
        throw Refusal(QStringLiteral("Не удалось поставить базу на место: %1").arg(folder));
    }
    removeFolder(old);
}

void buildExampleBase(ExampleBase which, const QString &folder)
{
    const QString build = folder + QStringLiteral(".building");
    // The side folder has a fixed name, so whatever an interrupted build left there is cleared
    // before createBase fills it.
    removeFolder(build);
    {
        const Recipe recipe = recipeOf(which);
        auto base = createBase(build, recipe.configuration, source("global_module.txt"));
        for (const QString &seed : recipe.seeds) {
            try {
                applySeed(*base, seed);
            } catch (const config::FormatError &e) {
                throw Refusal(QStringLiteral("Данные примера %1 с ошибкой: %2").arg(exampleBaseName(which), e.message()));
            }
        }
    }   // the base is closed here, before its folder moves
    replaceFolder(build, folder);
}

} // namespace host::examples

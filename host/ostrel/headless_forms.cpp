// Building the example bases and large bases from the command line.
#include "host/ostrel/headless_forms.h"

#include "host/config/configuration.h"
#include "host/config/node_text.h"
#include "host/engine/command_line.h"
#include "host/engine/refusal.h"
#include "host/examples/example_bases.h"
#include "host/examples/large_base.h"
#include "host/examples/seed_loader.h"
#include "platform/codepage/codepage.h"
#include "platform/file/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace host::ostrel {
namespace {

// Parses the windowless command-line forms and builds the bases they name. runHeadlessForm picks
// the form by its first argument; each form checks its arguments, calls the builders in
// host::examples and turns engine::Refusal into a message and exit code 1. Argument errors end in
// usage() with code 2, as do source texts that cannot be read. All forms share the two
// function-local streams here, which buffer, so text is flushed before returning.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage()
{
    err() << "usage: ostrel --create-example [--force]\n"
             "       ostrel --create-base FOLDER CONFIGURATION [SEED...] [--module FILE] [--force]\n"
             "       ostrel --create-large FOLDER [--catalogs N] [--attributes M] [--documents K] [--elements E]\n";
    err().flush();
    return 2;
}

// The folder a default command line of the tools opens.
QString folderOf(const char *commandLine)
{
    // The "/D" prefix makes a bare path the command-line switch that baseFolderOf takes, so bases
    // are built where such a command line would look for them.
    return engine::baseFolderOf(QString::fromLatin1("/D") + QString::fromUtf8(commandLine), nullptr);
}

// Builds the targets in order and stops at the first refusal; bases finished before it stay in
// place.
int createExamples(bool force)
{
    struct Target {
        examples::ExampleBase which;
        QString folder;
    };
    // "/DE:\..." and "/DD:\..." both open the example base; when the drive map
    // sends them to different folders, each gets one.
    QList<Target> targets = {{examples::ExampleBase::Reference, folderOf("E:\\Ostrel_example.DB")}};
    const QString onD = folderOf("D:\\Ostrel_example.DB");
    // Compared after cleaning, so that two spellings of one folder don't make the same base be
    // built twice.
    if (QDir::cleanPath(onD) != QDir::cleanPath(targets.front().folder))
        targets.append({examples::ExampleBase::Reference, onD});
    targets.append({examples::ExampleBase::Target, folderOf("D:\\Ostrel_example.DB_synhro")});
    // Only the folders of bases built now are printed: `./run` calls this on
    // every start, and a base already there is nothing to tell.
    for (const Target &t : targets) {
        // Without force an existing base is skipped silently; with it, every target is built
        // again.
        if (!force && examples::holdsBase(t.folder))
            continue;
        try {
            examples::buildExampleBase(t.which, t.folder);
        } catch (const engine::Refusal &r) {
            err() << "ostrel: " << r.text() << "\n";
            err().flush();
            return 1;
        }
        out() << QDir::toNativeSeparators(t.folder) << "\n";
    }
    out().flush();
    return 0;
}

// args[0] is the form's own name and args[1] the folder; from args[2] on come pairs of option and
// number.
int createLarge(const QStringList &args)
{
    // An option in the folder's place means the folder was left out, and must not become a folder
    // name.
    if (args.size() < 2 || args[1].startsWith(QStringLiteral("--")))
        return usage();
    // Sizes not named on the command line keep the defaults of LargeBaseSize.
    examples::LargeBaseSize size;
    for (qsizetype i = 2; i < args.size(); i += 2) {
        bool ok = false;
        // An option without a value leaves ok false: with "--catalogs" as the last argument, i + 1
        // equals args.size() and usage() follows. Zero is accepted, negative numbers are not.
        const int n = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
        if (!ok || n < 0)
            return usage();
        if (args[i] == u"--catalogs")
            size.catalogs = n;
        else if (args[i] == u"--attributes")
            size.attributes = n;
        else if (args[i] == u"--documents")
            size.documents = n;
        else if (args[i] == u"--elements")
            size.elements = n;
        else
            return usage();
    }
    const QString folder = QFileInfo(args[1]).absoluteFilePath();
    try {
        examples::buildLargeBase(folder, size);
    } catch (const engine::Refusal &r) {
        err() << "ostrel: " << r.text() << "\n";
        err().flush();
        return 1;
    }
    out() << folder << "\n";
    out().flush();
    return 0;
}

// A source text of a base: the file's text in UTF-8 or Windows-1251;
// nothing, after saying why, when the file cannot be read.
std::optional<QString> sourceText(const QString &path)
{
    QFile file(path);
    if (const std::optional<QString> refused = platform::file::openForReading(file)) {
        err() << "ostrel: " << path << ": " << *refused << "\n";
        err().flush();
        return std::nullopt;
    }
    QString mixed;
    // On failure the reason comes back in `mixed`, and the empty result goes on to the caller,
    // which ends with code 2.
    std::optional<QString> text = platform::codepage::fromUtf8OrCp1251(file.readAll(), &mixed);
    if (!text) {
        err() << "ostrel: " << path << ": " << mixed << "\n";
        err().flush();
    }
    return text;
}

// The file and the line of a text that cannot be read, and why.
int unreadable(const QString &path, const config::FormatError &error)
{
    err() << "ostrel: " << path << ": " << error.message() << "\n";
    err().flush();
    return 2;
}

// Everything that can be checked beforehand is checked before anything is built: arguments, the
// folder, the configuration, the module and the reading of the seed files. The seeds' contents are
// first parsed when they are applied to the new base.
int createBase(const QStringList &args)
{
    QStringList files;
    QString modulePath;
    bool force = false;
    // Options may stand anywhere among the plain arguments, whose order alone gives their meaning:
    // folder, configuration, then seeds.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == u"--force") {
            force = true;
        } else if (args[i] == u"--module") {
            // Steps onto the option's value, so the loop does not also take it for a plain
            // argument.
            if (++i == args.size())
                return usage();
            modulePath = args[i];
        } else if (args[i].startsWith(u"--")) {
            return usage();
        } else {
            files.append(args[i]);
        }
    }
    if (files.size() < 2)
        return usage();
    // Both takeFirst calls shorten the list, leaving only seed paths; files[i] and seeds[i] below
    // rely on that to name the right file.
    const QString folder = QFileInfo(files.takeFirst()).absoluteFilePath();
    const QString configurationPath = files.takeFirst();
    if (examples::holdsBase(folder) && !force) {
        err() << "ostrel: " << QDir::toNativeSeparators(folder)
              << ": в папке уже есть база; --force заменяет её\n";
        err().flush();
        return 1;
    }
    try {
        // Asked even with --force, which only lifts the refusal above for a folder that already
        // holds a base.
        examples::requireReplaceable(folder);
    } catch (const engine::Refusal &r) {
        err() << "ostrel: " << r.text() << "\n";
        err().flush();
        return 1;
    }

    const std::optional<QString> configuration = sourceText(configurationPath);
    if (!configuration)
        return 2;
    try {
        // The result is dropped: this parse only finds format errors early, while createBase below
        // gets the text itself.
        config::readConfiguration(*configuration);
    } catch (const config::FormatError &error) {
        return unreadable(configurationPath, error);
    }
    // The example's global module serves unless --module names a file.
    QString module = examples::exampleGlobalModule();
    if (!modulePath.isEmpty()) {
        const std::optional<QString> text = sourceText(modulePath);
        if (!text)
            return 2;
        module = *text;
    }
    QList<QString> seeds;
    for (const QString &path : files) {
        const std::optional<QString> text = sourceText(path);
        if (!text)
            return 2;
        seeds.append(*text);
    }

    // Built beside the folder and put in place only when complete, so a
    // text at fault leaves the folder as it was.
    const QString build = examples::freeSibling(folder, QStringLiteral(".building"));
    try {
        {
            // The inner block ends the life of `base` before replaceFolder moves the finished
            // folder into place.
            auto base = examples::createBase(build, *configuration, module);
            for (qsizetype i = 0; i < seeds.size(); ++i) {
                try {
                    examples::applySeed(*base, seeds[i]);
                } catch (const config::FormatError &error) {
                    // Released before its folder is deleted, since returning from here would
                    // destroy it only after the removal.
                    base.reset();
                    QDir(build).removeRecursively();
                    return unreadable(files[i], error);
                }
            }
        }
        examples::replaceFolder(build, folder);
    } catch (const engine::Refusal &r) {
        // Reached when building, seeding or the replacement itself is refused; the partial build
        // folder goes in each case.
        QDir(build).removeRecursively();
        err() << "ostrel: " << r.text() << "\n";
        err().flush();
        return 1;
    }
    out() << QDir::toNativeSeparators(folder) << "\n";
    out().flush();
    return 0;
}

} // namespace

bool isHeadlessForm(const QStringList &arguments)
{
    return !arguments.isEmpty()
        && (arguments.front() == u"--create-example" || arguments.front() == u"--create-base"
            || arguments.front() == u"--create-large");
}

// Needs arguments that isHeadlessForm has accepted: front() requires a non-empty list, and any
// first argument not matched here falls through to createLarge.
int runHeadlessForm(const QStringList &arguments)
{
    if (arguments.front() == u"--create-example") {
        if (arguments.size() == 1)
            return createExamples(false);
        if (arguments.size() == 2 && arguments[1] == u"--force")
            return createExamples(true);
        return usage();
    }
    if (arguments.front() == u"--create-base")
        return createBase(arguments);
    return createLarge(arguments);
}

} // namespace host::ostrel

// The substitute host for a test executable.
#include "testing/host_fixture.h"

#include "host/engine/refusal.h"
#include "host/examples/example_bases.h"
#include "host/ui/scripted_choice.h"
#include "platform/com/errorinfo.h"
#include "platform/com/loader.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace testing_host {
namespace {

// Sets up a temporary folder with example bases, points the host at it through environment
// variables and registers the automation server. The setup runs once, inside the first
// prepareHost() call, and the functions that hand out command lines go through it before they
// build anything. A setup step that fails ends the process, so callers get no error to check. The
// answer script lives in an environment variable rather than in an object here.
[[noreturn]] void abandon(const QString &reason)
{
    std::fprintf(stderr, "host fixture: %s\n", reason.toUtf8().constData());
    // exit() still destroys static objects, so the temporary folder is removed even when setup
    // fails halfway.
    std::exit(1);
}

void build(host::examples::ExampleBase which, const QString &folder)
{
    try {
        host::examples::buildExampleBase(which, folder);
    } catch (const host::engine::Refusal &refusal) {
        abandon(QStringLiteral("cannot build the base %1: %2").arg(folder, refusal.text()));
    }
}

void registerHost()
{
    QString failure;
    const QString library = QStringLiteral(OSTREL_AUTOMATION_LIBRARY);
    void *handle = platform::com::loadComponentLibrary(library, &failure);
    // With no handle the export lookup is skipped, which leaves the loader's reason in `failure`
    // for the message below.
    auto registerServer = handle ? reinterpret_cast<platform::com::DllRegisterServerFunction>(
                                       platform::com::componentExport(handle, library, "DllRegisterServer", &failure))
                                 : nullptr;
    if (!registerServer)
        abandon(failure);
    if (platform::com::failed(registerServer()))
        abandon(QStringLiteral("cannot register %1: %2").arg(library, platform::com::takeErrorDescription()));
}

QString commandLineOf(const QString &folder)
{
    return QStringLiteral("/D") + QDir::toNativeSeparators(folder);
}

// A base of `which` in the bases folder, built on first use.
QString extraBase(host::examples::ExampleBase which)
{
    const QString folder = QDir(prepareHost().basesFolder).filePath(host::examples::exampleBaseName(which));
    // The folder's existence is the only sign that a base was built, so later calls share it,
    // including what earlier tests wrote.
    if (!QDir(folder).exists())
        build(which, folder);
    return commandLineOf(folder);
}

} // namespace

const HostPaths &prepareHost()
{
    // Declared before `paths` because its initialiser uses the folder; it is also destroyed after
    // `paths`.
    static QTemporaryDir temporary;
    // Nothing called from this initialiser may call prepareHost(), since re-entering a static's
    // initialisation is undefined. That rules out extraBase() here.
    static const HostPaths paths = [] {
        if (!temporary.isValid())
            abandon(QStringLiteral("no temporary folder: %1").arg(temporary.errorString()));
        HostPaths p;
        p.root = temporary.path();
        p.basesFolder = QDir(p.root).filePath(QStringLiteral("bases"));
        p.registry = QDir(p.root).filePath(QStringLiteral("com-classes.json"));
        if (!QDir().mkpath(p.basesFolder))
            abandon(QStringLiteral("cannot create %1").arg(p.basesFolder));
        p.exampleBase = QDir(p.basesFolder).filePath(exampleBaseName(host::examples::ExampleBase::Reference));
        p.targetBase = QDir(p.basesFolder).filePath(exampleBaseName(host::examples::ExampleBase::Target));

        qputenv("OSTREL_DRIVES", (QStringLiteral("*=") + p.basesFolder).toUtf8());
        qputenv("OSTREL_COM_REGISTRY", p.registry.toUtf8());
        // A script already set by whoever started the executable is kept.
        if (!qEnvironmentVariableIsSet(host::ui::kChoicesVariable))
            qputenv(host::ui::kChoicesVariable, QByteArray());

        build(host::examples::ExampleBase::Reference, p.exampleBase);
        build(host::examples::ExampleBase::Target, p.targetBase);
        registerHost();
        return p;
    }();
    return paths;
}

QString emptyConfigurationBase()
{
    return extraBase(host::examples::ExampleBase::EmptyConfiguration);
}

QString baseWithoutPersons()
{
    return extraBase(host::examples::ExampleBase::WithoutPersons);
}

namespace {

QString freshCopy(host::examples::ExampleBase which)
{
    static int copies = 0;
    // Both kinds of copy share the counter, so a reference copy in fresh-1 and then a target copy
    // in fresh-2 cannot collide.
    const QString folder = QDir(prepareHost().root).filePath(QStringLiteral("fresh-%1").arg(++copies));
    build(which, folder);
    return commandLineOf(folder);
}

} // namespace

QString freshBase()
{
    return freshCopy(host::examples::ExampleBase::Reference);
}

QString freshTargetBase()
{
    return freshCopy(host::examples::ExampleBase::Target);
}

void scriptHostChoices(const QStringList &answers)
{
    prepareHost();
    // Replaces unused answers. "12" and "" become "12;", so an answer must not itself contain a
    // semicolon.
    qputenv(host::ui::kChoicesVariable, answers.join(u';').toUtf8());
}

QStringList remainingHostChoices()
{
    const QString script = qEnvironmentVariable(host::ui::kChoicesVariable);
    // Splitting an empty string would give one empty answer instead of none.
    return script.isEmpty() ? QStringList() : script.split(u';');
}

} // namespace testing_host

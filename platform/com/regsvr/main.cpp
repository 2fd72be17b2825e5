// regsvr: registers a component library in the user's class registry (by
// calling its DllRegisterServer), unregisters it (-u), or lists the
// registered classes (--list: ProgID, class identifier, library,
// description, separated by tabs).
#include "platform/com/errorinfo.h"
#include "platform/com/guidtext.h"
#include "platform/com/loader.h"
#include "platform/com/registry.h"

#include <QFileInfo>
#include <QStringList>
#include <cstdio>

using namespace platform::com;

namespace {

// Picks one action from the arguments and returns the exit status: 0 for success, 1 for a failed
// action, 2 for wrong usage. Registering and unregistering both go through callExport and differ
// only in the export it calls; the library then does its own registry work, while list reads the
// registry itself. Results go to stdout and errors to stderr, in the locale's encoding.
void say(FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
}

int usage()
{
    say(stderr, QStringLiteral("usage: regsvr LIBRARY | regsvr -u LIBRARY | regsvr --list"));
    return 2;
}

int list()
{
    QString failure;
    const std::optional<QList<ClassRecord>> classes = registeredClasses(&failure);
    if (!classes) {
        say(stderr, QStringLiteral("regsvr: ") + failure);
        return 1;
    }
    // An empty registry prints nothing and still returns 0.
    for (const ClassRecord &c : *classes)
        say(stdout, QStringList{c.progId, guidToString(c.clsid), c.library, c.description}.join(QLatin1Char('\t')));
    return 0;
}

int callExport(const QString &argument, const char *exportName)
{
    // A bare file name therefore means a file in the current directory.
    const QString path = QFileInfo(argument).absoluteFilePath();
    QString failure;
    void *library = loadComponentLibrary(path, &failure);
    // The export is looked up only after a successful load, so `failure` keeps the loader's reason
    // otherwise.
    void *address = library ? componentExport(library, path, exportName, &failure) : nullptr;
    if (!address) {
        say(stderr, QStringLiteral("regsvr: ") + failure);
        return 1;
    }
    // Clears earlier error information, so a description taken after a failure belongs to this
    // call.
    setErrorInfo(nullptr);
    const HRESULT status = reinterpret_cast<DllRegisterServerFunction>(address)();
    if (failed(status)) {
        // A library may fail without leaving a description; the text of the status code is shown
        // then.
        const QString description = takeErrorDescription();
        say(stderr, QStringLiteral("regsvr: %1 in <%2> failed: %3")
                        .arg(QLatin1String(exportName), path,
                             description.isEmpty() ? statusText(status) : description));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args == QStringList{QStringLiteral("--list")})
        return list();
    if (args.size() == 2 && args[0] == QLatin1String("-u"))
        return callExport(args[1], "DllUnregisterServer");
    // Refusing a leading dash keeps a mistyped option from being loaded as a library. Such a file
    // can still be named as "./-name".
    if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-')))
        return callExport(args[0], "DllRegisterServer");
    return usage();
}

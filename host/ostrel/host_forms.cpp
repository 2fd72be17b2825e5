// The forms of `ostrel` that open a base: the window and the language.
#include "host/ostrel/host_forms.h"

#include "host/automation/application.h"
#include "host/engine/refusal.h"
#include "host/language/dispatch_bridge.h"
#include "host/language/script_error.h"
#include "host/ui/console_output.h"
#include "host/ui/main_window.h"
#include "platform/codepage/codepage.h"
#include "platform/file/regular_file.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace host::ostrel {
namespace {

using automation::Application;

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
    err() << "usage: ostrel COMMANDLINE\n"
             "       ostrel --eval COMMANDLINE EXPRESSION\n"
             "       ostrel --batch COMMANDLINE FILE\n";
    return 2;
}

int failure(const QString &reason)
{
    // The program's messages before the error come first.
    std::fflush(stdout);
    err() << reason << "\n";
    err().flush();
    return 1;
}

// Opens the base into a new application object; null after reporting why not.
// With `output`, every message goes there from the start, the global
// module's own messages as it loads included.
platform::com::ComPtr<Application> openBase(Application::Mode mode, const QString &commandLine,
                                            ui::MessageOutput *output = nullptr)
{
    auto app = platform::com::makeObject<Application>(mode);
    if (output) {
        // A program that prints its messages shows no window of its own: the
        // main window is made only if the program comes to need it.
        app->setWindowOnDemand(true);
        app->setMessageOutput(output);
    }
    QString reason;
    if (!app->open(commandLine, &reason)) {
        failure(reason);
        return {};
    }
    return app;
}

std::optional<QString> programText(const QString &path, QString *reason)
{
    QFile file(path);
    if (const std::optional<QString> refused = platform::file::openForReading(file)) {
        *reason = QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, *refused);
        return std::nullopt;
    }
    QString mixed;
    std::optional<QString> text = platform::codepage::fromUtf8OrCp1251(file.readAll(), &mixed);
    if (!text)
        *reason = QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, mixed);
    return text;
}

int showWindow(int argc, char **argv, const QString &commandLine)
{
    QApplication qtApp(argc, argv);
    const platform::com::ComPtr<Application> app = openBase(Application::Mode::Windows, commandLine);
    if (!app)
        return 1;
    app->mainWindow()->show();
    return qtApp.exec();
}

// Whether the process can show windows: a display, or a Qt platform named.
bool windowsAvailable()
{
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    return false;
}

// The language forms print what a program reports. Where windows can be
// shown, the program's choices (`Выбрать`) open the host's selection windows
// as they do in the window form; without a display they are cancelled.
class LanguageRun {
public:
    LanguageRun(int &argc, char **argv)
    {
        if (windowsAvailable())
            m_qtApp = std::make_unique<QApplication>(argc, argv);
        else
            m_qtApp = std::make_unique<QCoreApplication>(argc, argv);
    }

    platform::com::ComPtr<Application> open(const QString &commandLine)
    {
        // The main window is never shown here: it is made only if the
        // program needs it, sparing the start of every run its making.
        return openBase(Application::defaultMode(), commandLine, &m_console);
    }

private:
    std::unique_ptr<QCoreApplication> m_qtApp;
    ui::ConsoleOutput m_console;
};

int evaluate(int argc, char **argv, const QString &commandLine, const QString &expression)
{
    LanguageRun run(argc, argv);
    const platform::com::ComPtr<Application> app = run.open(commandLine);
    if (!app)
        return 1;
    try {
        const platform::com::Variant value = language::toVariant(app->evaluate(expression));
        const std::optional<QString> text = value.toText();
        if (!text)
            return failure(QStringLiteral("Значение выражения не имеет представления в виде строки"));
        out() << *text << "\n";
        return 0;
    } catch (const language::ScriptError &error) {
        return failure(error.text());
    } catch (const engine::Refusal &refusal) {
        return failure(refusal.text());
    }
}

int runBatch(int argc, char **argv, const QString &commandLine, const QString &path)
{
    LanguageRun run(argc, argv);
    QString reason;
    const std::optional<QString> program = programText(path, &reason);
    if (!program)
        return failure(reason);
    const platform::com::ComPtr<Application> app = run.open(commandLine);
    if (!app)
        return 1;
    try {
        app->execute(*program);
        return 0;
    } catch (const language::ScriptError &error) {
        return failure(error.text());
    } catch (const engine::Refusal &refusal) {
        return failure(refusal.text());
    }
}

} // namespace

bool isHostForm(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString &first = arguments.front();
    return first == u"--eval" || first == u"--batch" || (arguments.size() == 1 && !first.startsWith(u"--"));
}

int runHostForm(int argc, char **argv, const QStringList &arguments)
{
    const QString &form = arguments.front();
    if (form == u"--eval")
        return arguments.size() == 3 ? evaluate(argc, argv, arguments[1], arguments[2]) : usage();
    if (form == u"--batch")
        return arguments.size() == 3 ? runBatch(argc, argv, arguments[1], arguments[2]) : usage();
    return showWindow(argc, argv, form);
}

} // namespace host::ostrel

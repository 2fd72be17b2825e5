// The forms of `ostrel` that open a base: the window and the language.
#include "host/ostrel/host_forms.h"

#include "host/automation/application.h"
#include "host/engine/refusal.h"
#include "host/language/dispatch_bridge.h"
#include "host/language/script_error.h"
#include "host/ui/main_window.h"
#include "platform/codepage/codepage.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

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
    err() << reason << "\n";
    err().flush();
    return 1;
}

// Opens the base into a new application object; null after reporting why not.
platform::com::ComPtr<Application> openBase(Application::Mode mode, const QString &commandLine)
{
    auto app = platform::com::makeObject<Application>(mode);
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
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar::ByteOrderMark) ? text.mid(1) : text;
    return platform::codepage::fromCp1251(bytes);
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

int evaluate(int argc, char **argv, const QString &commandLine, const QString &expression)
{
    QCoreApplication qtApp(argc, argv);
    const platform::com::ComPtr<Application> app = openBase(Application::Mode::Console, commandLine);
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
    QCoreApplication qtApp(argc, argv);
    QString reason;
    const std::optional<QString> program = programText(path, &reason);
    if (!program)
        return failure(reason);
    const platform::com::ComPtr<Application> app = openBase(Application::Mode::Console, commandLine);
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

// A helper program for the test of the window lookup across processes: it
// runs on the display its environment names and reports what the lookup and
// the show and hide calls give there.
//   window_probe find CAPTION   prints the handle FindWindowByCaption gives
//   window_probe hide HANDLE    prints 1 when the window was hidden, else 0
//   window_probe show HANDLE    the same for showing
#include "script_runners/window_lookup.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    const QString &action = arguments[1];
    QByteArray answer;
    if (action == QStringLiteral("find"))
        answer = QByteArray::number(script_runners::FindWindowByCaption(arguments[2]));
    else if (action == QStringLiteral("hide"))
        answer = platform::shell::hideWindow(arguments[2].toULongLong()) ? "1" : "0";
    else if (action == QStringLiteral("show"))
        answer = platform::shell::showWindow(arguments[2].toULongLong()) ? "1" : "0";
    else
        return 2;
    std::printf("%s\n", answer.constData());
    return 0;
}

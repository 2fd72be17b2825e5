// Running a built program in a test, as a user would from the command line:
// its exit code and everything it printed. A program that does not end
// normally within a minute is a test failure.
#pragma once

#include "testing/host_fixture.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_host {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ProgramRun runProgram(const QString &path, const QStringList &arguments,
                             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(path, arguments);
    ProgramRun result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << path.toStdString() << " did not finish normally";
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The environment of a machine on which no automation server is registered,
// so that creating "Marlo.Application" fails.
inline QProcessEnvironment environmentWithoutServers()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OSTREL_COM_REGISTRY"), QStringLiteral("/nonexistent/com-classes.json"));
    return environment;
}

// The two ways a command-line form finds no connection, each a command line
// and the environment to run it in: the host refuses the base, and no
// automation server is registered to start.
struct NoConnectionCase {
    QString commandLine;
    QProcessEnvironment environment;
};
inline QList<NoConnectionCase> noConnectionCases()
{
    return {{QStringLiteral("/DE:\\Нет_такой_базы"), QProcessEnvironment::systemEnvironment()},
            {kExampleCommandLine, environmentWithoutServers()}};
}

} // namespace testing_host

// Running a built program in a test, as a user would from the command line:
// its exit code and everything it printed. A program that does not end
// normally within a minute is a test failure.
#pragma once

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

} // namespace testing_host

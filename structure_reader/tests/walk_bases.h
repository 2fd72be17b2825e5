// Bases the walk tests open besides the example bases of the host fixture:
// a small generated base built by the host's own program. Its configuration
// has an enumeration with values but no global module, so asking the module
// for a value's system identifier fails there, as a failing host call would.
#pragma once

#include "testing/host_fixture.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace structure_reader::testing {

// The command line "/D" and the folder of the generated base.
inline QString GeneratedBase()
{
    static const QString commandLine = [] {
        const QString folder = QDir(testing_host::prepareHost().root).filePath(QStringLiteral("generated"));
        QProcess ostrel;
        ostrel.start(QStringLiteral(OSTREL_PROGRAM),
                     {QStringLiteral("--create-large"), folder, QStringLiteral("--catalogs"), QStringLiteral("2"),
                      QStringLiteral("--attributes"), QStringLiteral("2"), QStringLiteral("--documents"),
                      QStringLiteral("1"), QStringLiteral("--elements"), QStringLiteral("1")});
        if (!ostrel.waitForFinished(120000) || ostrel.exitCode() != 0)
            ADD_FAILURE() << "ostrel --create-large failed: " << ostrel.readAllStandardError().toStdString();
        return QStringLiteral("/D") + folder;
    }();
    return commandLine;
}

} // namespace structure_reader::testing

// The substitute host for a test executable: the example bases built into a
// temporary folder that every drive letter maps to, so that the tools'
// default command lines "/DE:\Ostrel_example.DB", "/DD:\Ostrel_example.DB"
// and "/DD:\Ostrel_example.DB_synhro" open them, and the host's automation
// server registered in a temporary class registry, so that "Marlo.Application"
// is created from this build. Link `ostrel_host_fixture` and call
// prepareHost() before the first host call, e.g. in SetUpTestSuite, or
// derive the test fixture from testing_host::HostTest:
//
//   class CatalogTest : public testing_host::HostTest {};
//   TEST_F(CatalogTest, OpensTheExampleBase) {
//       const common::HostValue host =
//           common::ConnectHost(u"Marlo.Application"_s, testing_host::kExampleCommandLine);
//       ...
//   }
//
// The bases are built once per executable and shared by its tests; a test
// that writes to a base should write what it checks itself, or work on a
// fresh copy from freshBase(). The host's selection windows never wait for a
// person: `Выбрать` is cancelled unless the test scripts it with
// scriptHostChoices().
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_host {

struct HostPaths {
    QString root;          // the temporary folder of this executable
    QString basesFolder;   // the root of every drive letter
    QString exampleBase;   // "Ostrel_example.DB" in it
    QString targetBase;    // "Ostrel_example.DB_synhro" in it
    QString registry;      // the class registry file
};

// Builds the bases, sets OSTREL_DRIVES and OSTREL_COM_REGISTRY and registers
// the host, the first time; later calls return the same paths. A failure
// ends the executable with the reason.
const HostPaths &prepareHost();

inline const QString kExampleCommandLine = QStringLiteral("/DE:\\Ostrel_example.DB");
inline const QString kReferenceCommandLine = QStringLiteral("/DD:\\Ostrel_example.DB");
inline const QString kTargetCommandLine = QStringLiteral("/DD:\\Ostrel_example.DB_synhro");

// Further bases, built on first use in the bases folder; each returns its
// command line ("/D" and the folder).
QString emptyConfigurationBase();  // nothing but the general information
QString baseWithoutPersons();      // the example configuration, no persons, no documents
// A new copy of the example base ("/D" and its folder), for a test that
// must start from the seed data.
QString freshBase();
// The same for the base to be synchronised.
QString freshTargetBase();

// The answers the host's next selection windows give, in order: a code of
// the element (or number of the document) to choose, or "" to cancel.
// After the last one every choice is cancelled.
void scriptHostChoices(const QStringList &answers);
// The answers not yet used.
QStringList remainingHostChoices();

// A GoogleTest fixture whose suite prepares the host.
class HostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepareHost(); }
};

} // namespace testing_host

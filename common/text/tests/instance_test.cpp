// The program's single-instance guard: its messages, in this process and
// between real processes, one of them killed with SIGKILL.
#include "common/text/instance.h"
#include "common/ui/scripted_interaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using common::CheckSingleInstance;
using common::ui::ScriptedInteraction;
using Kind = common::ui::Shown::Kind;

namespace {

// A runtime folder of this test's own, so that no other run shares its locks.
class PrivateRuntime {
public:
    // The old value is read before the body overwrites the variable. The guard is looked for in
    // the runtime folder, so a copy started elsewhere cannot make these tests fail.
    PrivateRuntime() : m_saved(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder.path()));
    }
    // The variable is restored before the members are destroyed, so it never points to the removed
    // folder.
    ~PrivateRuntime()
    {
        m_saved.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", m_saved);
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_saved;
};

// Repeats the wording of CheckSingleInstance() on purpose, so that a change there is noticed here.
QString runningMessage(const QString &fileName)
{
    return QStringLiteral("Одна копия приложения : \"") + fileName + QStringLiteral("\" - уже работает");
}

} // namespace

TEST(CheckSingleInstance, SecondCheckInTheSameProcessIsRefused)
{
    PrivateRuntime runtime;
    ScriptedInteraction script;
    // The guard taken here stays in a static pointer, so this process keeps it even after the test
    // has ended.
    ASSERT_TRUE(CheckSingleInstance(true));
    // Refused without messages, which is why the script is still empty on the next line; only the
    // third call shows one.
    EXPECT_FALSE(CheckSingleInstance(false));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(CheckSingleInstance(true));
    // The message names the file with its extension, unlike the guard itself.
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(script.texts(Kind::Message), QStringList{runningMessage(ownName)});
}

TEST(CheckSingleInstance, GuardThatCannotBeMadeReportsTheAllocationError)
{
    QTemporaryDir scratch;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), temp = qgetenv("TMPDIR");
    // Both variables name folders that do not exist, leaving the guard no place to be made.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.filePath(QStringLiteral("missing"))));
    qputenv("TMPDIR", QFile::encodeName(scratch.filePath(QStringLiteral("missing-too"))));
    ScriptedInteraction script;
    const bool quiet = CheckSingleInstance(false);
    const bool loud = CheckSingleInstance(true);
    // The environment is restored before the expectations, which look only at the stored results.
    // Two calls but one message: the quiet one showed nothing.
    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    temp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temp);
    EXPECT_FALSE(quiet);
    EXPECT_FALSE(loud);
    EXPECT_EQ(script.texts(Kind::Message), QStringList{QStringLiteral("Ошибка выделения памяти")});
}

TEST(CheckSingleInstance, SecondStartOfAProgramIsRefusedAndTheFirstKeepsRunning)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // The private runtime folder is given to the child processes alone. All three share it, so
    // they compete for the same guard, while this process keeps its own environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const auto start = [&environment](QProcess &probe) {
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(OSTREL_INSTANCE_PROBE), {});
        return probe.waitForStarted(10000);
    };

    QProcess first;
    ASSERT_TRUE(start(first));
    // The probe prints only after its check, so its first line proves that the guard is held.
    // Starting the second before that would be a race.
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(first.readLine(), QByteArray("true\n"));

    QProcess second;
    ASSERT_TRUE(start(second));
    ASSERT_TRUE(second.waitForFinished(10000));
    // The probe returns 1 when it is not alone; had it got the guard, it would wait for input and
    // the wait above would time out.
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()),
              QStringLiteral("message: ") + runningMessage(QStringLiteral("common_text_instance_probe"))
                  + QStringLiteral("\nfalse\n"));
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(pid_t(first.processId()), SIGKILL);
    // Waits until the killed process is gone. SIGKILL lets no destructor run, so the third start
    // succeeds only if the end of the process itself frees the guard.
    first.waitForFinished(10000);
    QProcess third;
    ASSERT_TRUE(start(third));
    ASSERT_TRUE(third.waitForReadyRead(10000));
    EXPECT_EQ(third.readLine(), QByteArray("true\n"));
    // Closing its input ends the probe's read loop, so it finishes by itself.
    third.closeWriteChannel();
    EXPECT_TRUE(third.waitForFinished(10000));
}

// The single-instance guard with real processes: a second start is refused
// while the first runs, and the name is free again after the owner ends, also
// when it is killed with SIGKILL and when it left a child process running.
#include "platform/shell/single_instance.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using platform::shell::SingleInstance;
using State = platform::shell::SingleInstance::State;

namespace {

// A name no other test run uses at the same time.
QString uniqueName(const char *what)
{
    // The process id keeps parallel runs apart: in process 1234, "killed" gives
    // "test-killed-1234".
    return QStringLiteral("test-%1-%2").arg(QString::fromLatin1(what)).arg(getpid());
}

// Starts the helper process for `name` and returns the first line it prints.
QString startHolder(QProcess &holder, const QString &name, const QStringList &extra = {})
{
    holder.start(QStringLiteral(OSTREL_INSTANCE_HOLDER), QStringList{name} + extra);
    // Each wait lasts up to ten seconds. The placeholder equals none of the helper's answers, so a
    // helper that fails to start shows up as a failed comparison in the calling test.
    if (!holder.waitForStarted(10000) || !holder.waitForReadyRead(10000))
        return QStringLiteral("<no answer>");
    return QString::fromLocal8Bit(holder.readLine()).trimmed();
}

// SIGKILL cannot be caught, so the helper runs no destructor and only the system can release what
// it held.
void killHard(QProcess &process)
{
    ::kill(pid_t(process.processId()), SIGKILL);
    // The wait also reaps the process, so the checks that follow run after it has really ended.
    process.waitForFinished(10000);
}

} // namespace

TEST(SingleInstance, SecondGuardIsRefusedWhileTheFirstLives)
{
    const QString name = uniqueName("in-process");
    {
        SingleInstance first(name);
        ASSERT_EQ(first.state(), State::Owned);
        // The name must be refused within one process too, not only between processes.
        SingleInstance second(name);
        EXPECT_EQ(second.state(), State::OtherRunning);
        SingleInstance other(uniqueName("another-name"));
        EXPECT_EQ(other.state(), State::Owned);
    }
    // The end of the block destroyed the first guard, which must free the name at once.
    SingleInstance afterRelease(name);
    EXPECT_EQ(afterRelease.state(), State::Owned);
}

TEST(SingleInstance, AnotherProcessIsRefusedUntilTheOwnerEnds)
{
    const QString name = uniqueName("owner-here");
    {
        SingleInstance owner(name);
        ASSERT_EQ(owner.state(), State::Owned);
        QProcess second;
        EXPECT_EQ(startHolder(second, name), QStringLiteral("running"));
        // The exit code is valid only after the process has finished; the helper returns 1 when it
        // finds the name taken.
        second.waitForFinished(10000);
        EXPECT_EQ(second.exitCode(), 1);
    }
    QProcess later;
    EXPECT_EQ(startHolder(later, name), QStringLiteral("owned"));
    // End of input ends the helper's read loop, so it leaves main normally and destroys its guard.
    later.closeWriteChannel();
    EXPECT_TRUE(later.waitForFinished(10000));
}

TEST(SingleInstance, OwnerKilledWithSigkillLeavesNoStaleLock)
{
    const QString name = uniqueName("killed");
    QProcess owner;
    ASSERT_EQ(startHolder(owner, name), QStringLiteral("owned"));
    // The temporary guard is gone at the end of the statement, so this probe cannot get in the way
    // of the one after the kill.
    EXPECT_EQ(SingleInstance(name).state(), State::OtherRunning);
    killHard(owner);
    EXPECT_EQ(owner.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(SingleInstance(name).state(), State::Owned);
}

TEST(SingleInstance, ChildOfTheOwnerDoesNotKeepTheLock)
{
    const QString name = uniqueName("with-child");
    QProcess owner;
    const QString answer = startHolder(owner, name, {QStringLiteral("--with-child")});
    ASSERT_TRUE(answer.startsWith(QStringLiteral("owned "))) << answer.toStdString();
    // For the answer "owned 4242", section 1 after splitting at the space is "4242".
    const pid_t child = pid_t(answer.section(QLatin1Char(' '), 1).toInt());
    // toInt() gives 0 for text that is no number, and kill() with 0 would signal the test's own
    // process group, so the test must stop here.
    ASSERT_GT(child, 0);
    killHard(owner);
    // Signal 0 delivers nothing and only checks that the process exists. A free name proves
    // something only if the child outlived its owner, hence this check comes first.
    EXPECT_EQ(::kill(child, 0), 0) << "the child should still run";
    EXPECT_EQ(SingleInstance(name).state(), State::Owned);
    ::kill(child, SIGKILL);
}

TEST(SingleInstance, UnusableNamesAndFoldersFail)
{
    // Empty, containing a path separator, naming the parent folder, and longer than the 255 bytes
    // that common file systems allow for a file name.
    for (const QString &name : {QString(), QStringLiteral("a/b"), QStringLiteral(".."), QString(300, QLatin1Char('x'))})
        EXPECT_EQ(SingleInstance(name).state(), State::Failed) << name.toStdString();

    // No private runtime folder and a temporary folder that does not exist.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Both values are read before either is changed. A null array means the variable was unset,
    // which differs from set but empty and is restored with qunsetenv().
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), temp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.filePath(QStringLiteral("missing"))));
    qputenv("TMPDIR", QFile::encodeName(scratch.filePath(QStringLiteral("missing-too"))));
    // The state is stored and the environment restored before the check, so later tests see the
    // original folders whatever the result.
    const State state = SingleInstance(uniqueName("no-folder")).state();
    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    temp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temp);
    EXPECT_EQ(state, State::Failed);
}

TEST(SingleInstance, RuntimeFolderOpenToOthersIsNotUsed)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString open = scratch.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    // Qt's flags have one hexadecimal digit each for owner, user, group and others, so this opens
    // the folder to everyone. Setting it after mkpath() keeps the process's umask from narrowing
    // it.
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::Permissions(0x7777)));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    const State state = SingleInstance(uniqueName("open-folder")).state();
    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    // An unsuitable runtime folder must lead to another folder, not to State::Failed.
    EXPECT_EQ(state, State::Owned);
    EXPECT_TRUE(QDir(open).isEmpty()) << "the lock went to the private fallback folder";
}

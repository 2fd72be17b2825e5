// Per-user named locks with flock() in the user's runtime folder.
#include "platform/shell/single_instance.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {
namespace {

// A folder only this user can enter: created when missing, refused when it is
// a link or belongs to someone else.
bool isPrivateFolder(const QByteArray &folder, bool create)
{
    if (create && mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (lstat(folder.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// The folder for the lock files, or nothing when none is usable.
QByteArray runtimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateFolder(runtime, false))
        return runtime;
    QByteArray temporary = qgetenv("TMPDIR");
    if (!temporary.startsWith('/'))
        temporary = "/tmp";
    const QByteArray fallback = temporary + "/ostrel-runtime-" + QByteArray::number(geteuid());
    return isPrivateFolder(fallback, true) ? fallback : QByteArray();
}

bool isUsableName(const QString &name)
{
    return !name.isEmpty() && name.size() <= 200 && !name.contains(QLatin1Char('/'))
           && !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

SingleInstance::SingleInstance(const QString &name)
{
    if (!isUsableName(name))
        return;
    const QByteArray folder = runtimeFolder();
    if (folder.isEmpty())
        return;
    const QByteArray lockFile = folder + "/ostrel-" + QFile::encodeName(name) + ".lock";
    m_fd = open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return;
    // flock() locks belong to the open file, so a second guard in the same
    // process is refused just as one in another process is.
    if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Owned;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::OtherRunning : State::Failed;
    close(m_fd);
    m_fd = -1;
}

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        close(m_fd);
}

} // namespace platform::shell

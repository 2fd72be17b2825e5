// The single-instance guard: a per-user lock named after a program. The
// first process to take a name owns it until it releases the guard or ends;
// the operating system releases it when the process ends in any way, a crash
// or kill -9 included, so no stale lock can block the next start.
//
// The lock is an flock() on the file "ostrel-NAME.lock" in the user's runtime
// folder: $XDG_RUNTIME_DIR when it is set and private to the user (mode
// 0700), otherwise a folder "ostrel-runtime-UID" of mode 0700 in the
// temporary folder, made when missing and refused when someone else owns it. The file is
// opened close-on-exec, so programs the owner starts do not hold the lock.
#pragma once

#include <QString>

namespace platform::shell {

class SingleInstance {
public:
    enum class State {
        Owned,        // this guard holds the name
        OtherRunning, // another guard, in this process or another, holds it
        Failed,       // the lock could not be made (bad name, no usable folder)
    };

    explicit SingleInstance(const QString &name);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Failed;
};

} // namespace platform::shell

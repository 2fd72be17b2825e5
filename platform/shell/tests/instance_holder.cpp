// A helper process for the single-instance tests: takes the guard named on
// its command line, reports the state on standard output, and while it owns
// the name waits until its standard input closes or it is killed. With
// "--with-child" it first starts a long-running child of its own, whose
// process id follows the state.
#include "platform/shell/single_instance.h"

#include <QString>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

int main(int argc, char **argv)
{
    if (argc < 2)
        return 3;
    platform::shell::SingleInstance guard(QString::fromLocal8Bit(argv[1]));
    using State = platform::shell::SingleInstance::State;
    switch (guard.state()) {
    case State::Owned: std::printf("owned"); break;
    case State::OtherRunning: std::printf("running\n"); return 1;
    case State::Failed: std::printf("failed\n"); return 2;
    }
    if (argc > 2 && std::strcmp(argv[2], "--with-child") == 0) {
        pid_t child = 0;
        char sleep[] = "sleep", seconds[] = "300";
        char *childArgs[] = {sleep, seconds, nullptr};
        if (posix_spawnp(&child, "sleep", nullptr, nullptr, childArgs, environ) != 0)
            return 4;
        std::printf(" %d", int(child));
    }
    std::printf("\n");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}

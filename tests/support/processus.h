// Copies of the game as real processes for the tests: a forked child running
// one piece of work, and its end.
#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `travail` in a child process; its exit status is what it returns (2 for
// an exception, 3 if it never returned).
inline pid_t enfant(const std::function<int()>& travail) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 3;
        try {
            code = travail();
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    return pid;
}

// The child's exit status, or 100 + the signal that ended it.
inline int attendre(pid_t pid) {
    int statut = 0;
    if (::waitpid(pid, &statut, 0) != pid)
        return -1;
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 100 + WTERMSIG(statut);
}

// A process number that no process has any more.
inline pid_t processusFini() {
    const pid_t pid = enfant([] { return 0; });
    attendre(pid);
    return pid;
}

// The lines of a file's bytes, without the empty one after the last newline.
inline QList<QByteArray> lignesDe(const QByteArray& octets) {
    QList<QByteArray> lignes = octets.split('\n');
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

/// Cases that each run in a process of their own, forked from a test
/// process that made once what they all start from (the application object,
/// the fonts, a window): a case costs what it does itself, and whatever it
/// breaks (a sanitizer's report, a crash, a hang) ends its own process only,
/// named by the case. A fork copies only the forking thread, so this process
/// runs no thread of its own as it forks: the thread pool is drained, the
/// settings written, and a thread still running fails the fork instead
/// (strayThreads()). A case starts its threads itself (a simulator's).
///
///     const QList<ForkedCases::Outcome> done = ForkedCases::run(cases, 2, 60000);
namespace ForkedCases {

/// What a case hands back beside its exit code: lines the parent reads.
class Report
{
public:
    explicit Report(int fd)
        : m_fd(fd)
    {
    }
    /// One line, written at once (the child may end any moment after).
    void say(const QString& line) const;

private:
    int m_fd = -1;
};

struct Case
{
    QString name;
    /// Runs in the child and returns its exit code; the child then ends
    /// without running destructors or the leak check.
    std::function<int(const Report&)> run;
};

struct Outcome
{
    QString name;
    /// The child's exit code, or -1 when a signal ended it.
    int exitCode = -1;
    /// The signal that ended it (0 for none).
    int signal = 0;
    /// Killed for running past its guard.
    bool hung = false;
    double cpuSeconds = 0;
    /// What the child wrote to its standard output and error.
    QByteArray output;
    /// The lines it said through its Report.
    QStringList lines;

    [[nodiscard]] bool passed() const { return exitCode == 0 && !hung; }
    /// "exit 3", "SIGSEGV", "hung", with the head of a sanitizer's report
    /// or the last lines of the output.
    [[nodiscard]] QString verdict() const;
};

/// The threads this process runs besides its own once the thread pool is
/// drained and the settings are written, by name: none may be left when it
/// forks (Qt Test's watchdog and the idle settings writer are no threads a
/// child ever reaches).
[[nodiscard]] QStringList strayThreads();

/// Runs every case in a child of its own, at most `parallel` at once, in
/// order; a child still running after `guardMs` (only a guard against a
/// hang) is killed. A case that could not be forked (a stray thread) is
/// failed without running. Blocks; runs no event loop meanwhile, so this
/// process stands still between the forks.
[[nodiscard]] QList<Outcome> run(const QList<Case>& cases, int parallel, qint64 guardMs);

} // namespace ForkedCases

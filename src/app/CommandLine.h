#pragma once

#include <QStringList>
#include <variant>

/// The program's command line as a desktop program reads it:
///
///     corvaneth-air [options] [files...]
///       -h, --help     the options, then exit 0
///       -v, --version  "corvaneth-air 0.1.0", then exit 0
///       files          session (.cvair) and setup (.zadezavu) files to open
///
/// An unknown option is said on standard error with a hint, and the program
/// ends with 2 before any window. Qt's own options (-platform, -style, …)
/// are QApplication's; it takes them out of the arguments before these are
/// read, and the help names them with --help-all.
namespace CommandLine {

/// Where reading left the program.
struct Open
{
    QStringList files; ///< absolute paths of the files given that exist
};
using Result = std::variant<int, Open>; ///< an exit code, or the files to open

/// Whether the arguments only ask for text (help or version), which needs
/// no display: read them then with a QCoreApplication.
[[nodiscard]] bool asksForTextOnly(int argc, char** argv);
/// Reads the arguments, the program's own name first. Prints what help,
/// version or an error asks for.
[[nodiscard]] Result read(const QStringList& arguments);

} // namespace CommandLine

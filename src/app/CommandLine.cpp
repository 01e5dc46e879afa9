/*
 * Turns the command line into an exit code or a list of files to open. asksForTextOnly() scans the
 * raw arguments and needs no Qt object; read() does the full parse, with help and version ahead of
 * errors, and errors ahead of files.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <string_view>

namespace {

void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

namespace CommandLine {

bool asksForTextOnly(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // What follows -- is a file name even when it looks like an option, so "-- --help" does
        // not ask for text.
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-v" ||
            argument == "--version" || argument == "-?")
            return true;
    }
    return false;
}

Result read(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Finds, monitors, configures and plans wireless audio systems on the local network."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QStringLiteral("Session (.cvair) or base-station setup (.zadezavu) files to open."),
        QStringLiteral("[files...]"));
    // value(0) gives an empty string for an empty list instead of failing; /usr/bin/corvaneth-air
    // becomes corvaneth-air.
    const QString program = QFileInfo(arguments.value(0)).fileName();
    // parse() only reports failure, where process() would print and exit by itself, so the exit
    // code 2 below stays this function's choice.
    const bool parsed = parser.parse(arguments);
    // Asked for, help and version are given even beside an unknown option.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments); // Qt's options too; ends the program with 0
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, program + u' ' + QCoreApplication::applicationVersion() + u'\n');
        return 0;
    }
    if (!parsed) {
        print(stderr, program + QStringLiteral(": ") + parser.errorText() + u'\n' + QStringLiteral("Try '") +
                          program + QStringLiteral(" --help' for the options.\n"));
        return 2;
    }
    Open open;
    // A name that is no file is reported and skipped without ending the start: the others still
    // open, and the list may end up empty.
    for (const QString& argument : parser.positionalArguments()) {
        const QFileInfo file(argument);
        if (file.isFile())
            open.files.append(file.absoluteFilePath());
        else
            print(stderr, program + QStringLiteral(": no such file: ") + argument + u'\n');
    }
    return open;
}

} // namespace CommandLine

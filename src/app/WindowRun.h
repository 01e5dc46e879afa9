#pragma once

#include <QStringList>

class FontconfigStart;
class SingleInstance;

namespace WindowRun {

/// The application's shared parts and its window, from their making to the
/// end of the event loop; they end with it, inside the application's life.
/// Files handed over by a later start through `instance` open as the File
/// menu would; `files` are those of the command line.
int run(SingleInstance& instance, const QStringList& files, const FontconfigStart& fontconfig);

} // namespace WindowRun

#pragma once

#include <QString>
#include <functional>

struct ShellContext;

/// The work session's commands a page or menu gives (Home's New work, Open
/// work and Save, a recent file's row, the File menu's entries, the welcome's
/// Open), bound where it is made (app/) to the tabs a work opens and closes:
/// what gives them holds these and nothing it could hand an operation that
/// replaces the work unasked. Each asks first as its SessionManager
/// operation does: New and Open before unsaved work is replaced, Save As
/// (and Save without a current file) where to write. GUI thread.
struct WorkCommands
{
    std::function<void()> newWork;
    /// The open panel.
    std::function<void()> openWork;
    /// A file named on screen (a recent file): a session replaces the work,
    /// a setup or offline station file opens beside it.
    std::function<void(const QString& path)> open;
    /// To the current file, else as saveAs.
    std::function<void()> save;
    std::function<void()> saveAs;

    /// What app/ hands a factory: the commands over the tabs of the context a
    /// page is made with.
    using Binding = std::function<WorkCommands(const ShellContext& context)>;
};

#pragma once

#include "records/session/SessionRecords.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// The dialogs of the work-session operations (and of the core models that
/// write a file, such as the coordination plan): an alert, the save and open
/// panels and the three-button "save first?" question. The core only asks;
/// the application installs the widget answers, tests script them. Without
/// an installed answer an alert is only logged, a panel is cancelled and the
/// question answers Cancel, so nothing is replaced unasked. GUI thread.
namespace SessionPrompts {

struct Alert
{
    QString message;
    QString informative;
};

struct SavePanel
{
    QString message;
    QString proposedName; ///< a file name with its extension
    QStringList nameFilters;
    /// Added to a typed name that has no extension (the work file's by default).
    QString defaultSuffix = SessionDocument::kExtension;
};

struct OpenPanel
{
    QString message;
    QStringList nameFilters;
};

enum class Answer : quint8 { save, discard, cancel };

/// Up to three buttons: an empty saveText leaves out the first one. The
/// default button (Return) is the save button unless said otherwise, so a
/// question whose first answer changes something the user may not expect
/// makes Cancel its default.
struct Question
{
    QString message;
    QString informative;
    QString saveText;
    QString discardText;
    QString cancelText;
    Answer defaultAnswer = Answer::save;
};

struct Handlers
{
    std::function<void(const Alert&)> alert;
    std::function<std::optional<QString>(const SavePanel&)> savePath;
    std::function<std::optional<QString>(const OpenPanel&)> openPath;
    std::function<Answer(const Question&)> ask;
};

/// Replaces the handlers; returns the previous ones. Empty members fall back to
/// the defaults described above.
Handlers install(Handlers handlers);

void alert(const Alert& alert);
/// The chosen file path; nothing when cancelled.
[[nodiscard]] std::optional<QString> savePath(const SavePanel& panel);
[[nodiscard]] std::optional<QString> openPath(const OpenPanel& panel);
[[nodiscard]] Answer ask(const Question& question);

} // namespace SessionPrompts

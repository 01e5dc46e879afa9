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
/// question answers Cancel, so nothing is replaced unasked. Asked with a
/// function that words it, a dialog is worded anew by a switch of the
/// language while it shows (`words` of each). GUI thread.
namespace SessionPrompts {

struct Alert
{
    QString message;
    QString informative;
    std::function<Alert()> words; ///< the same in the words of now; none: its texts stay
};

struct SavePanel
{
    QString message;
    QString proposedName; ///< a file name with its extension
    QStringList nameFilters;
    /// Added to a typed name that has no extension (the work file's by default).
    QString defaultSuffix = SessionDocument::kExtension;
    std::function<SavePanel()> words; ///< the same in the words of now; none: its texts stay
};

struct OpenPanel
{
    QString message;
    QStringList nameFilters;
    std::function<OpenPanel()> words; ///< the same in the words of now; none: its texts stay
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
    std::function<Question()> words; ///< the same in the words of now; none: its texts stay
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
/// The same, worded by `words` now and again after each switch of the language.
void alert(const std::function<Alert()>& words);
[[nodiscard]] std::optional<QString> savePath(const std::function<SavePanel()>& words);
[[nodiscard]] std::optional<QString> openPath(const std::function<OpenPanel()>& words);
[[nodiscard]] Answer ask(const std::function<Question()>& words);

} // namespace SessionPrompts

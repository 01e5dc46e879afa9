#pragma once

#include <QString>
#include <QWidget>
#include <functional>

/// A notice the user reads and closes (a file that could not be read), over
/// the window of the widget it is shown for, as a sheet. Nothing waits for
/// it: it is shown and the caller goes on; its words are asked again after
/// each switch of the language while the widget it was shown for (or the one
/// a rebuild put in its place) lives, and it goes with that widget. Goes
/// through one replaceable shower so tests read it without a box opening.
///
///     AlertNotice::show(this, [problem] { return AlertNotice{problem.title(), problem.message()}; });
struct AlertNotice
{
    QString title;
    QString message;

    using Shower = std::function<void(QWidget* parent, const AlertNotice& notice)>;

    static void show(QWidget* over, std::function<AlertNotice()> words);
    /// Replaces the shower; an empty one restores the message box. Returns the previous one.
    static Shower setShower(Shower shower);
};

#pragma once

#include <QString>

// What the station forms (connect, add, new offline station) show, in the
// same parts on each, so a sheet sets a field's or a button's texts from one
// value and the texts every form shares are written once.

/// One field of a form: the label beside it, the hint it shows while empty
/// and its tip.
struct FormFieldTexts
{
    QString label;
    QString placeholder;
    QString tip;
};

/// One button (or switch) of a form: its label and its tip.
struct FormButtonTexts
{
    QString label;
    QString tip;
};

namespace FormTexts {

/// The Cancel button's label, the same on every form; its tip says what the form leaves undone.
[[nodiscard]] FormButtonTexts cancel(const QString& tip);

} // namespace FormTexts

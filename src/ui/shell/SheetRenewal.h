#pragma once

#include <functional>

class QDialog;

/// A sheet that lies over the window outlives the pages a switch of the
/// language makes anew, and would go on in the words it was built in. Once
/// the language is another than its own, the sheet is made again: `renew`
/// builds its successor from the sheet's work (its widget-free model, what
/// was chosen) in the new words, which opens in its place with what was
/// typed into the old one and the keys in the same field, and the old sheet
/// ends (done() with Rejected: an override must not take it for the user's
/// cancel, whose callbacks the successor now holds). `renew` returns null where
/// nothing can be carried over: the sheet then stays as it is; the successor
/// follows the language in its turn. `present` shows the successor (a sheet
/// laid over its window); without it the successor opens as the old one did.
///
///     SheetRenewal::follow(sheet, [sheet] { return new Sheet(sheet->work(), sheet->parentWidget()); });
///
/// GUI thread.
namespace SheetRenewal {

void follow(QDialog* sheet, std::function<QDialog*()> renew, std::function<void(QDialog*)> present = {});

/// Whether `sheet` ends because its successor took its place: its end is no
/// answer of the user's, and what follows the answer waits for the successor's.
[[nodiscard]] bool renewed(const QDialog* sheet);

} // namespace SheetRenewal

#pragma once

#include "selfcheck/SelfCheckFamilies.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class SelfCheckTable;

/// The unattended check of the Tab chain on a real form: the add-devices
/// wizard of the receiver and network-receiver families with three sample
/// models, on its allocation step and then on its properties step, each in
/// a window of its own. The focus goes to the first text field and moves
/// through TabChain::next and the form's focus setter, as the Tab key does
/// (no key event is made); after every move the focused field is read.
/// Four report lines, then the application quits. Nothing is added to the
/// session: neither wizard is finished. GUI thread.
namespace TabTest {

inline const QString kSwitch = QStringLiteral("TELLARION_TAB_TEST");
/// How long the focus is given to settle after a move, in ms.
inline constexpr qint64 kSettleMs = 300;
/// How long a freshly opened wizard is given before its pass, in ms.
inline constexpr qint64 kOpenMs = 1000;

/// The editable text fields shown in `root`, each before what it holds.
[[nodiscard]] QList<QWidget*> fields(QWidget* root);
/// Where the focus is: the focused text field's text, "(tühi:<placeholder>)"
/// when it is empty, "-" when no text field has focus.
[[nodiscard]] QString reading();
/// The texts as a report list: ["a", "b"].
[[nodiscard]] QString quotedList(const QStringList& texts);

QCoro::Task<> run(QString reportPath, SelfCheckFamilies families, std::function<void()> quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families);

} // namespace TabTest

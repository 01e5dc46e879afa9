#pragma once

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/LayoutCheck.h"

#include <QCoroTask>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class AppModel;
class QScrollArea;
class QWidget;
class SelfCheckTable;
struct ShellContext;

/// The unattended walk over every page the sidebar leads to
/// ("TELLARION_LAYOUT_CHECK" names the folder): the welcome sheet as
/// welcome.png, then, with the offline tab of most devices active, each hub
/// page, station section, family page and frequency page in the main window
/// at the requested content size and interface scale
/// ("TELLARION_LAYOUT_SCALE", 100 % unless a number from 1 to 2), each
/// looked at after kPageMs (the station's values come in meanwhile) once
/// the window holds still (LayoutSettle: every layout it set off has run,
/// however long a loaded machine takes). With "TELLARION_LAYOUT_LIVE" naming a language, each page is
/// opened at 100 % in the language the application started in, shown
/// kLiveBuiltMs, then the scale and that language change live while it
/// shows and the walk reports on it so switched. One line per page: "OK",
/// or the scroll areas whose content is
/// wider than their view, the texts cut and the widgets that overlap, and
/// the window's size when it did not keep the requested one; beside it the page's picture
/// as "NN-<name>.png". A window that does not show within kWindowWaitMs
/// ends the report with "NO WINDOW". GUI thread.
namespace LayoutCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_LAYOUT_CHECK");
inline constexpr qint64 kStartMs = 2000;
inline constexpr qint64 kPageMs = 1500;
inline constexpr qint64 kRetryMs = 500;
/// How long a page of the live walk shows before the live change.
inline constexpr qint64 kLiveBuiltMs = 500;
/// How long the walk waits for a visible window before it gives up.
inline constexpr qint64 kWindowWaitMs = 30000;

/// One page of the walk: its report name and how the application model opens it.
struct Page
{
    QString name;
    std::function<void(AppModel&)> open;
};

/// "scroll x=… y=… w=<visible> sisu=<content>" for a scroll area wider than
/// 40 whose content is more than 2 wider than its view (positions in
/// `window`); none for any other.
[[nodiscard]] std::optional<QString> overflowEntry(const QScrollArea* area, const QWidget* window);
/// "<class>#<object name>" (the class alone without a name), for report entries.
[[nodiscard]] QString widgetName(const QWidget* widget);
/// A text for one report entry: on one line, without the "; " that parts
/// entries or a bracket a CMake list reads as its own, at most 30 characters.
[[nodiscard]] QString entryText(QString text);

/// "TELLARION_LAYOUT_WIDTH" × "TELLARION_LAYOUT_HEIGHT"; 1040 × 680 for a
/// value that is absent or no number.
[[nodiscard]] QSize requestedSize();
/// The interface scale the walk asks for: "TELLARION_LAYOUT_SCALE" when it
/// is a number from 1 to 2, else 1.
[[nodiscard]] double requestedScale();
/// The language "TELLARION_LAYOUT_LIVE" names ("et", "en"), which the walk
/// switches each page to live; none when absent or no language.
[[nodiscard]] std::optional<AppLanguage> requestedLiveLanguage();
/// The hub pages, the sidebar's sections (the technical ones only while
/// they are shown), the families and the frequency pages, in that order.
[[nodiscard]] QList<Page> pages();
/// "scroll x=… y=… w=<visible> sisu=<content>" for every shown scroll area
/// in the tree of `root` (pre-order) wider than 40 whose content is more
/// than 2 wider than its view; positions in the window of `root`.
[[nodiscard]] QStringList horizontalOverflow(QWidget* root);
/// "cut <class>#<name> '<text>' w=<shown> need=<wanted>" for every shown
/// one-line label, style-drawn button and tab in the tree of `root`
/// (pre-order) whose text is wider than the room it has, and every label
/// that shortens its own text (ElidedLabel) showing less than the whole;
/// the text at most 30 characters.
[[nodiscard]] QStringList clippedTexts(QWidget* root);
/// The same for `widget` alone, not its children.
[[nodiscard]] QStringList cutsOf(QWidget* widget);
/// "overlap <class>#<name> <class>#<name>" for every two shown widgets one
/// layout places (its nested layouts included) whose frames cross by more
/// than 1 each way, in the tree of `root` (pre-order).
[[nodiscard]] QStringList overlaps(QWidget* root);
/// The page's report line: "<name>: OK" or the overflow texts, and the size
/// the window has when it is more than 1 off the requested one.
[[nodiscard]] QString pageLine(const QString& name, const QStringList& overflow, QSize window,
                               QSize requested);

QCoro::Task<> run(ShellContext context, QString dir, std::function<void()> quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table);

} // namespace LayoutCheck

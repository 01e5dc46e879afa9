/*
 * Drives the tab chain over two wizards, one per step, and reports which field holds the focus
 * after each move. Every pass opens a wizard, waits, focuses the first field, then alternates a
 * move, a settling wait and a reading. The waits matter because showing and activating a window
 * finish in the event loop, which runs only while the coroutine is suspended. The models and kinds
 * are built once and shared by both passes.
 */
#include "selfcheck/planning/TabChainCheck.h"

#include "foundation/kit/TabChain.h"
#include "platform/Clock.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckTable.h"
#include "session/planning/OfflineModel.h"
#include "ui/planning/AddDevicesWizard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

// Depth first, a widget before its children, in the order of children(), which need not be the
// chain's order. A hidden or separate-window child is skipped with all it holds; the starting
// widget itself is not tested for either.
void tabCheckCollect(QWidget* widget, QList<QWidget*>& found)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // A spin box's own editor is part of the box, not a field of the form.
    if (edit && !edit->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
        found.append(edit);
    for (QObject* child : widget->children()) {
        auto* sub = qobject_cast<QWidget*>(child);
        if (sub && !sub->isWindow() && !sub->isHidden())
            tabCheckCollect(sub, found);
    }
}

/// The catalogue's first, fourth and second models: two families, two
/// channel counts.
QList<OfflineModel> tabCheckModels(const QList<OtherSystemKind>& kinds)
{
    const QList<OfflineModel> catalog = OfflineModel::catalog(kinds);
    QList<OfflineModel> models;
    // The order here is the order of the wizard's list. A short catalogue gives fewer models: with
    // two entries, indexes 0 and 1 are taken and 3 is passed over.
    for (const qsizetype index : {0, 3, 1}) {
        if (index < catalog.size())
            models.append(catalog.at(index));
    }
    return models;
}

QList<OtherSystemKind> tabCheckKinds(const SelfCheckFamilies& families)
{
    return {families.receivers, families.networkReceivers};
}

QPointer<AddDevicesWizard> tabCheckOpen(const QList<OtherSystemKind>& kinds,
                                        const QList<OfflineModel>& models, int step)
{
    auto* wizard = new AddDevicesWizard(
        kinds, [] {}, models, step);
    // The wizard deletes itself on closing, so callers hold it through a QPointer and never delete
    // it.
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    wizard->move(100, 100);
    wizard->show();
    wizard->activateWindow();
    return wizard;
}

/// The focus to the window's first field, as a click into it would.
void tabCheckFocusFirst(QWidget* window)
{
    if (!window)
        return;
    // The main window may have taken the activation since the wizard opened.
    window->activateWindow();
    const QList<QWidget*> found = TabTest::fields(window);
    if (!found.isEmpty())
        found.first()->setFocus(Qt::OtherFocusReason);
}

// Without a target or a setter the focus stays put, and the next reading repeats the last one.
void tabCheckMove(bool back)
{
    const std::optional<QString> target = TabChain::next(back);
    const auto setFocus = TabChain::focusSetter();
    if (target && setFocus)
        setFocus(*target);
}

/// The allocation pass: two steps forward, one back.
constexpr bool kTabCheckBackwards[] = {false, false, true};

QString tabCheckLine(const QString& head, const QStringList& readings)
{
    return head + readings.join(QStringLiteral(" → "));
}

} // namespace

namespace TabTest {

QList<QWidget*> fields(QWidget* root)
{
    QList<QWidget*> found;
    if (root)
        tabCheckCollect(root, found);
    return found;
}

// Unlike fields(), this also reads a read-only text field that holds the focus.
QString reading()
{
    const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    if (!edit)
        return QStringLiteral("-");
    if (!edit->text().isEmpty())
        return edit->text();
    return QStringLiteral("(tühi:") + edit->placeholderText() + u')';
}

QString quotedList(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted.append(u'"' + text + u'"');
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

QCoro::Task<> run(QString reportPath, SelfCheckFamilies families, std::function<void()> quit)
{
    const QList<OtherSystemKind> kinds = tabCheckKinds(families);
    const QList<OfflineModel> models = tabCheckModels(kinds);
    SelfCheckLines lines;

    QPointer<AddDevicesWizard> wizard = tabCheckOpen(kinds, models, 1);
    co_await Clock::shared().sleep(kOpenMs);
    QStringList texts;
    // The cast holds because fields() returns nothing but QLineEdit objects; widen the collector
    // and this must change too.
    for (QWidget* field : fields(wizard))
        texts.append(static_cast<QLineEdit*>(field)->text());
    lines.append(QStringLiteral("step2 fields=") + quotedList(texts));
    tabCheckFocusFirst(wizard);
    co_await Clock::shared().sleep(kSettleMs);
    lines.append(QStringLiteral("registered=") + TabChain::currentId().value_or(QStringLiteral("-")));
    QStringList readings;
    readings.append(reading());
    // Three moves make four readings: where the chain runs A, B, C, the line is A → B → C → B.
    for (const bool back : kTabCheckBackwards) {
        tabCheckMove(back);
        co_await Clock::shared().sleep(kSettleMs);
        readings.append(reading());
    }
    lines.append(tabCheckLine(QStringLiteral("step2 tab: "), readings));
    if (wizard)
        wizard->close();

    wizard = tabCheckOpen(kinds, models, 2);
    co_await Clock::shared().sleep(kOpenMs);
    tabCheckFocusFirst(wizard);
    co_await Clock::shared().sleep(kSettleMs);
    readings.clear();
    readings.append(reading());
    // Forward only: four moves, five readings.
    for (int move = 0; move < 4; ++move) {
        tabCheckMove(false);
        co_await Clock::shared().sleep(kSettleMs);
        readings.append(reading());
    }
    lines.append(tabCheckLine(QStringLiteral("step3 tab: "), readings));
    if (wizard)
        wizard->close();
    lines.finish(reportPath, quit);
}

void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families)
{
    // The families are copied into the entry, which is called after this function has returned.
    table.add(kSwitch, [families](const ShellContext&, const SelfCheckLaunch& launch,
                                  const SelfCheckTable::Quit& quit) { run(launch.value, families, quit); });
}

} // namespace TabTest

#include "ui/shell/KeptWork.h"

#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/WidgetPath.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>

namespace {

struct KeptOffer
{
    KeptWork::Key key;
    QPointer<QWidget> page;
    QPointer<QObject> work;
    bool withWork = false;
    std::function<QVariantMap()> state;
    QVariantMap told;           ///< what `state` said as the rebuild began
    QVariantMap view;           ///< where the page stood then
    bool beforeRebuild = false; ///< offered before the rebuild began, not yet taken

    [[nodiscard]] bool lives() const { return page && (work || !withWork); }
};

struct KeptRegistry
{
    QHash<QString, KeptOffer> offers;
    int rebuilds = 0;
    QList<KeptWork::Key> untaken; ///< of the last rebuild
    /// What runs as the rebuild ends, each while its context lives.
    QList<std::pair<QPointer<QObject>, std::function<void()>>> atEnd;
};

QString keptKeyText(const KeptWork::Key& key)
{
    return QString::number(int(key.page)) + QLatin1Char('/') + key.of;
}

KeptRegistry& keptRegistry()
{
    static KeptRegistry registry;
    return registry;
}

/// Keeps a page's work alive for as long as the page lives. Work handed on
/// is held by the old page until its deferred delete and by the new one, in
/// either order, and goes with the last of them: neither page ever meets it
/// gone.
class KeptHolder final : public QObject
{
public:
    KeptHolder(QObject* work, QObject* page)
        : QObject(page)
        , m_work(work)
    {
        ++holders()[work];
    }
    ~KeptHolder() override
    {
        if (!m_work)
            return;
        QHash<const QObject*, int>& all = holders();
        if (--all[m_work] > 0)
            return;
        all.remove(m_work);
        delete m_work.data();
    }
    KeptHolder(const KeptHolder&) = delete;
    KeptHolder& operator=(const KeptHolder&) = delete;

    [[nodiscard]] const QObject* work() const { return m_work; }

private:
    static QHash<const QObject*, int>& holders()
    {
        static QHash<const QObject*, int> counts;
        return counts;
    }

    QPointer<QObject> m_work;
};

/// The page holds the work from now on (once), and the work has no parent:
/// only its holders decide when it goes.
void keptHold(QWidget* page, QObject* work)
{
    for (const QObject* child : page->children()) {
        if (const auto* holder = dynamic_cast<const KeptHolder*>(child); holder && holder->work() == work)
            return;
    }
    work->setParent(nullptr);
    new KeptHolder(work, page);
}

void keptPrune(KeptRegistry& registry)
{
    registry.offers.removeIf([](const auto& entry) { return !entry.value().lives(); });
}

QString keptPath(const QWidget* widget, const QWidget* page)
{
    return WidgetPath::of(widget, page);
}

QWidget* keptFind(QWidget* page, const QString& path)
{
    return WidgetPath::find(page, path);
}

constexpr char kKeptScroll[] = "scroll";
constexpr char kKeptTyped[] = "typed";
constexpr char kKeptTabs[] = "tabs";
constexpr char kKeptFocus[] = "focus";
constexpr char kKeptCursor[] = "cursor";

/// Adds `widget` and every widget below it, in the order findChildren()
/// gives them: one walk, passing over the objects that are no widget (a
/// row's layouts and trackers outnumber its widgets).
void keptWidgetsOf(QWidget* widget, QList<QWidget*>& into)
{
    into.append(widget);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            keptWidgetsOf(static_cast<QWidget*>(child), into);
    }
}

QVariantMap keptViewOf(QWidget* page)
{
    QVariantMap scrolled;
    QVariantMap tabs;
    QVariantMap typed; // what the user typed into a field and nothing has taken yet
    QList<QWidget*> widgets;
    keptWidgetsOf(page, widgets);
    for (QWidget* widget : std::as_const(widgets)) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) {
            const QScrollBar* h = area->horizontalScrollBar();
            const QScrollBar* v = area->verticalScrollBar();
            if (h->value() != h->minimum() || v->value() != v->minimum())
                scrolled.insert(keptPath(area, page), QVariantList{h->value(), v->value()});
            if (const auto* field = qobject_cast<const QPlainTextEdit*>(area);
                field && widget != page && field->document()->isModified() && !field->isReadOnly())
                typed.insert(keptPath(field, page), field->toPlainText());
        } else if (const auto* tab = qobject_cast<const QTabWidget*>(widget)) {
            if (widget != page && tab->currentIndex() > 0)
                tabs.insert(keptPath(tab, page), tab->currentIndex());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            if (widget != page && field->isModified() && !field->isReadOnly() && field->isEnabled())
                typed.insert(keptPath(field, page), field->text());
        }
    }
    QVariantMap view;
    if (!scrolled.isEmpty())
        view.insert(QString::fromLatin1(kKeptScroll), scrolled);
    if (!tabs.isEmpty())
        view.insert(QString::fromLatin1(kKeptTabs), tabs);
    if (!typed.isEmpty())
        view.insert(QString::fromLatin1(kKeptTyped), typed);
    QWidget* focused = page->window() ? page->window()->focusWidget() : nullptr;
    if (focused && page->isAncestorOf(focused)) {
        view.insert(QString::fromLatin1(kKeptFocus), keptPath(focused, page));
        if (const auto* field = qobject_cast<const QLineEdit*>(focused))
            view.insert(QString::fromLatin1(kKeptCursor), field->cursorPosition());
    }
    return view;
}

/// Brings one scroll bar back to where the old page's stood as its range
/// grows back to it; the user's own scrolling first ends the wait.
void keptScrollBack(QScrollBar* bar, int wanted)
{
    if (wanted == bar->minimum())
        return;
    auto* waiting = new QObject(bar);
    const auto apply = [bar, wanted, waiting] {
        bar->setValue(std::min(wanted, bar->maximum()));
        if (bar->value() == wanted)
            waiting->deleteLater();
    };
    QObject::connect(bar, &QScrollBar::rangeChanged, waiting, apply);
    QObject::connect(bar, &QScrollBar::actionTriggered, waiting, [waiting] { waiting->deleteLater(); });
    apply();
}

/// Gives the keys to the field once it shows (it may not yet).
class KeptFocus final : public QObject
{
public:
    KeptFocus(QWidget* target, std::optional<int> cursor, QWidget* from)
        : QObject(target)
        , m_target(target)
        , m_cursor(cursor)
        , m_from(from)
    {
        if (target->isVisible()) {
            give();
            return;
        }
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::Show)
            give();
        return false;
    }

private:
    void give()
    {
        // Keys the user has given elsewhere since stay there; the old page's
        // field holds them until it goes.
        const QWidget* now = m_target->window()->focusWidget();
        if (!now || now == m_target->window() || !now->isVisible() || (m_from && m_from->isAncestorOf(now)))
            m_target->setFocus(Qt::OtherFocusReason);
        if (auto* field = qobject_cast<QLineEdit*>(m_target.data()); field && m_cursor)
            field->setCursorPosition(*m_cursor);
        deleteLater();
    }

    QPointer<QWidget> m_target;
    std::optional<int> m_cursor;
    QPointer<QWidget> m_from;
};

constexpr char kKeptSelection[] = "selection";
constexpr char kKeptSheets[] = "sheets";
constexpr char kKeptSheetView[] = "view";
constexpr char kKeptSheetWith[] = "with";
constexpr char kKeptSheetInPage[] = "inPage";

/// The sheets a page keeps across a rebuild, for the page made in its place
/// to end.
class KeptSheets final : public QObject
{
public:
    KeptSheets(QWidget* page, std::shared_ptr<const KeptWork::PageWork> work)
        : QObject(page)
        , m_work(std::move(work))
    {
    }

    void end() const
    {
        QList<QPointer<QDialog>> open;
        for (const KeptWork::Sheet& sheet : m_work->sheets) {
            if (QDialog* dialog = sheet.shown())
                open.append(dialog);
        }
        for (const QPointer<QDialog>& dialog : std::as_const(open)) {
            if (dialog)
                dialog->reject();
        }
    }

    [[nodiscard]] static const KeptSheets* of(const QWidget* page)
    {
        for (const QObject* child : page->children()) {
            if (const auto* kept = dynamic_cast<const KeptSheets*>(child))
                return kept;
        }
        return nullptr;
    }

private:
    std::shared_ptr<const KeptWork::PageWork> m_work;
};

QVariantMap keptPageState(const QWidget* page, const KeptWork::PageWork& work)
{
    QVariantMap state;
    if (work.selected) {
        const QSet<QString> ids = work.selected();
        state.insert(QString::fromLatin1(kKeptSelection), QStringList(ids.cbegin(), ids.cend()));
    }
    QVariantMap sheets;
    for (const KeptWork::Sheet& sheet : work.sheets) {
        QDialog* dialog = sheet.shown();
        if (!dialog)
            continue;
        QVariantMap kept{{QString::fromLatin1(kKeptSheetView), KeptWork::viewOf(dialog)},
                         {QString::fromLatin1(kKeptSheetInPage), page->isAncestorOf(dialog)}};
        if (const QVariant with = sheet.openedWith ? sheet.openedWith() : QVariant(); with.isValid())
            kept.insert(QString::fromLatin1(kKeptSheetWith), with);
        sheets.insert(sheet.name, kept);
    }
    if (!sheets.isEmpty())
        state.insert(QString::fromLatin1(kKeptSheets), sheets);
    return state;
}

/// Opens again those of the page's sheets the old page showed that lie in
/// the page (`inPage`) or over the window (not).
void keptReopen(const KeptWork::PageWork& work, const QVariantMap& shown, bool inPage)
{
    for (const KeptWork::Sheet& sheet : work.sheets) {
        const QVariantMap was = shown.value(sheet.name).toMap();
        if (was.isEmpty() || was.value(QString::fromLatin1(kKeptSheetInPage)).toBool() != inPage)
            continue;
        KeptWork::restoreView(sheet.reopen(was.value(QString::fromLatin1(kKeptSheetWith))),
                              was.value(QString::fromLatin1(kKeptSheetView)).toMap());
    }
}

} // namespace

namespace KeptWork {

Rebuild::Rebuild()
{
    KeptRegistry& registry = keptRegistry();
    if (registry.rebuilds++ > 0)
        return;
    keptPrune(registry);
    registry.untaken.clear();
    for (KeptOffer& offer : registry.offers) {
        offer.beforeRebuild = true;
        offer.view = keptViewOf(offer.page);
        if (offer.state)
            offer.told = offer.state();
    }
}

Rebuild::~Rebuild()
{
    KeptRegistry& registry = keptRegistry();
    if (--registry.rebuilds > 0)
        return;
    for (KeptOffer& offer : registry.offers) {
        if (offer.beforeRebuild && offer.lives())
            registry.untaken.append(offer.key);
        offer.beforeRebuild = false;
        offer.view.clear();
        offer.told.clear();
    }
    // One may ask for more (it runs at once: the rebuild is over).
    const auto atEnd = std::exchange(registry.atEnd, {});
    for (const auto& [context, then] : atEnd) {
        if (context)
            then();
    }
}

void offer(QWidget* page, const Key& key, QObject* work, std::function<QVariantMap()> state)
{
    if (!page || (!work && !state))
        return;
    if (work)
        keptHold(page, work);
    KeptRegistry& registry = keptRegistry();
    keptPrune(registry);
    const QString text = keptKeyText(key);
    if (const auto it = registry.offers.constFind(text); it != registry.offers.cend() && it->beforeRebuild)
        registry.untaken.append(key); // offered over, never taken
    registry.offers.insert(text, KeptOffer{key, page, work, work != nullptr, std::move(state), {}, {}});
}

Handed take(const Key& key)
{
    KeptRegistry& registry = keptRegistry();
    if (registry.rebuilds == 0)
        return {};
    const auto it = registry.offers.find(keptKeyText(key));
    if (it == registry.offers.end())
        return {};
    const KeptOffer offer = *it;
    registry.offers.erase(it);
    if (!offer.lives())
        return {};
    return {offer.work.data(), offer.told, offer.view, offer.page};
}

void restoreView(QWidget* page, const Handed& handed)
{
    // A question the old page asked stays open for this one.
    if (handed.from && page)
        AskerLink::succeed(handed.from, page);
    const QVariantMap& view = handed.view;
    if (!page || view.isEmpty())
        return;
    // The tab first: what the scroll positions and the fields below it find lies on it.
    const QVariantMap tabs = view.value(QString::fromLatin1(kKeptTabs)).toMap();
    for (auto it = tabs.cbegin(); it != tabs.cend(); ++it) {
        if (auto* tab = qobject_cast<QTabWidget*>(keptFind(page, it.key()));
            tab && it.value().toInt() < tab->count())
            tab->setCurrentIndex(it.value().toInt());
    }
    const QVariantMap scrolled = view.value(QString::fromLatin1(kKeptScroll)).toMap();
    for (auto it = scrolled.cbegin(); it != scrolled.cend(); ++it) {
        auto* area = qobject_cast<QAbstractScrollArea*>(keptFind(page, it.key()));
        const QVariantList values = it.value().toList();
        if (!area || values.size() != 2)
            continue;
        keptScrollBack(area->horizontalScrollBar(), values[0].toInt());
        keptScrollBack(area->verticalScrollBar(), values[1].toInt());
    }
    const QVariantMap typed = view.value(QString::fromLatin1(kKeptTyped)).toMap();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        QWidget* found = keptFind(page, it.key());
        if (auto* field = qobject_cast<QLineEdit*>(found); field && !field->isModified()) {
            if (field->text() != it.value().toString())
                field->setText(it.value().toString());
            field->setModified(true);
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(found);
                   edit && !edit->document()->isModified()) {
            if (edit->toPlainText() != it.value().toString())
                edit->setPlainText(it.value().toString());
            edit->document()->setModified(true);
        }
    }
    // The field with the keys is looked for once every page stands: it may
    // lie in a part the page takes over from its old self only then.
    const QString focusPath = view.value(QString::fromLatin1(kKeptFocus)).toString();
    if (focusPath.isEmpty())
        return;
    const QVariant cursor = view.value(QString::fromLatin1(kKeptCursor));
    afterRebuild(page, [page, focusPath, cursor, from = handed.from] {
        if (QWidget* focus = keptFind(page, focusPath); focus && focus != page)
            new KeptFocus(focus, cursor.isValid() ? std::optional(cursor.toInt()) : std::nullopt, from);
    });
}

QVariantMap viewOf(QWidget* widget)
{
    return widget ? keptViewOf(widget) : QVariantMap();
}

void restoreView(QWidget* widget, const QVariantMap& view)
{
    restoreView(widget, Handed{nullptr, {}, view, nullptr});
}

QSet<QString> keepSelection(QWidget* page, const Key& key, std::function<QSet<QString>()> selected)
{
    static const QString name = QStringLiteral("selection");
    const Handed handed = take(key);
    offer(page, key, nullptr, [selected = std::move(selected)] {
        const QSet<QString> ids = selected();
        return QVariantMap{{name, QStringList(ids.cbegin(), ids.cend())}};
    });
    restoreView(page, handed);
    const QStringList ids = handed.state.value(name).toStringList();
    return QSet<QString>(ids.cbegin(), ids.cend());
}

void keepPage(QWidget* page, const Key& key, PageWork work)
{
    if (!page)
        return;
    const auto kept = std::make_shared<const PageWork>(std::move(work));
    const Handed handed = take(key);
    offer(page, key, nullptr, [page, kept] { return keptPageState(page, *kept); });
    new KeptSheets(page, kept);
    restoreView(page, handed);
    if (kept->select) {
        const QStringList ids = handed.state.value(QString::fromLatin1(kKeptSelection)).toStringList();
        kept->select(QSet<QString>(ids.cbegin(), ids.cend()));
    }
    if (const KeptSheets* old = handed.from && handed.from != page ? KeptSheets::of(handed.from) : nullptr)
        old->end();
    const QVariantMap shown = handed.state.value(QString::fromLatin1(kKeptSheets)).toMap();
    if (shown.isEmpty())
        return;
    keptReopen(*kept, shown, true);
    // Next turn: the page is in its window by then.
    QTimer::singleShot(0, page, [kept, shown] { keptReopen(*kept, shown, false); });
}

bool rebuilding()
{
    return keptRegistry().rebuilds > 0;
}

void afterRebuild(QObject* context, std::function<void()> then)
{
    if (!context || !then)
        return;
    if (!rebuilding()) {
        then();
        return;
    }
    keptRegistry().atEnd.append({context, std::move(then)});
}

QList<Key> untaken()
{
    return keptRegistry().untaken;
}

} // namespace KeptWork

#include "ui/kit/scale/UIScale.h"

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "ui/kit/scale/CheckedButtonStyle.h"
#include "ui/kit/scale/DisabledPictureStyle.h"

#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace {
constexpr const char* kFactorProperty = "cvair.uiScale";

constexpr const char* kTrackerName = "cvair.uiScaleTracker";
constexpr const char* kHubName = "cvair.uiScaleTrackers";

// A widget that sets a font of its own no longer hears its root's font
// change, so scaling a root also refreshes the trackers below it.
class ScaleTracker final : public QObject
{
public:
    // Lives as long as `owner` (a layout's tracker goes with the layout) and
    // hears `w`, whose scale it applies. A keyed tracker replaces an earlier
    // one of `w` with the same key.
    ScaleTracker(QObject* owner, QWidget* w, QByteArray key, std::function<void()> apply)
        : QObject(owner)
        , m_widget(w)
        , m_key(std::move(key))
        , m_apply(std::move(apply))
    {
        setObjectName(QLatin1String(kTrackerName));
    }
    [[nodiscard]] const QByteArray& key() const { return m_key; }
    [[nodiscard]] bool stale() const
    {
        return m_widget && std::abs(UIScale::factorFor(m_widget) - m_applied) > 1e-9;
    }
    void retire()
    {
        m_retired = true;
        deleteLater(); // it may be the one running now
    }
    void refresh()
    {
        if (!m_widget || m_retired)
            return;
        m_applied = UIScale::factorFor(m_widget);
        m_apply();
    }

private:
    QPointer<QWidget> m_widget;
    QByteArray m_key;
    std::function<void()> m_apply;
    double m_applied = 1.0;
    bool m_retired = false;
};

// The trackers that hear one widget, run in the order they were made, so the
// later of two that set the same thing wins after a live change as it does
// in a fresh build (filters of their own would run newest first).
class TrackerHub final : public QObject
{
public:
    static TrackerHub* of(QWidget* w)
    {
        QHash<const QWidget*, TrackerHub*>& hubs = all();
        if (const auto it = hubs.constFind(w); it != hubs.cend())
            return *it;
        auto* hub = new TrackerHub(w);
        hubs.insert(w, hub);
        return hub;
    }
    ~TrackerHub() override { all().remove(m_widget); }

    void add(ScaleTracker* tracker)
    {
        if (!tracker->key().isEmpty()) {
            for (QPointer<ScaleTracker>& earlier : m_trackers) {
                if (earlier && earlier->key() == tracker->key()) {
                    earlier->retire();
                    earlier = nullptr;
                }
            }
        }
        m_trackers.removeAll(nullptr);
        m_trackers.append(tracker);
    }

    // Runs every tracker (or those whose widget's scale moved since they
    // ran). A tracker that sets the widget's font makes the others hear a
    // font change: they run again after the pass, a bounded number of
    // times, so two that set different fonts cannot set each other off.
    void run(bool onlyStale = false)
    {
        if (m_running) {
            m_again = true;
            return;
        }
        m_running = true;
        // A tracker may delete the widget, and this with it.
        const QPointer<TrackerHub> self(this);
        for (int pass = 0; pass < kPasses; ++pass) {
            m_again = false;
            const QList<QPointer<ScaleTracker>> trackers = m_trackers;
            for (const QPointer<ScaleTracker>& t : trackers) {
                if (t && (!onlyStale || t->stale()))
                    t->refresh();
                if (!self)
                    return;
            }
            if (!m_again)
                break;
            onlyStale = false;
        }
        m_running = false;
        m_trackers.removeAll(nullptr);
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        // Polish as well (before the first layout on screen): a widget built
        // before its tree was placed under a root hears no font change then.
        case QEvent::FontChange:
        case QEvent::ParentChange:
        case QEvent::Polish: run(); break;
        // A part built and polished on its own (a section another page embeds)
        // hears neither when it joins a scaled tree: only its top widget is
        // re-parented, and an own font stays as it is. It is shown there,
        // though, and shows again after every move.
        case QEvent::Show: run(true); break;
        case QEvent::ChildPolished: handDownFont(static_cast<QChildEvent*>(e)->child()); break;
        default: break;
        }
        return false;
    }

private:
    static constexpr int kPasses = 3;

    // While style sheets propagate into widget styles, Qt gives a child made
    // under a widget with a font of its own the application's font, until a
    // font change reaches it from above: a row built under a text-sized part
    // would keep the body size until the next scale change. Its first polish
    // comes once it and what it holds are built, so the font is handed down
    // then, to it and to everything made under the widget since.
    void handDownFont(QObject* child)
    {
        auto* widget = static_cast<QWidget*>(parent());
        auto* c = qobject_cast<QWidget*>(child);
        if (!c || c->isWindow() || c->testAttribute(Qt::WA_SetFont) ||
            !widget->testAttribute(Qt::WA_SetFont) || c->font() == widget->font())
            return;
        const QFont own = widget->font();
        QFont other = own;
        if (own.pointSizeF() > 0)
            other.setPointSizeF(own.pointSizeF() + 1);
        else
            other.setPixelSize(own.pixelSize() + 1);
        widget->setFont(other); // a tracker of its font may set it back, which hands it down too
        widget->setFont(own);
    }

    explicit TrackerHub(QWidget* w)
        : QObject(w)
        , m_widget(w)
    {
        setObjectName(QLatin1String(kHubName));
        w->installEventFilter(this);
    }
    static QHash<const QWidget*, TrackerHub*>& all()
    {
        // Never freed: a hub may go after the statics at exit.
        static auto* hubs = new QHash<const QWidget*, TrackerHub*>;
        return *hubs;
    }

    const QWidget* m_widget; // the key it is kept under
    QList<QPointer<ScaleTracker>> m_trackers;
    bool m_running = false;
    bool m_again = false;
};

void addTracker(QObject* owner, QWidget* widget, QByteArray key, std::function<void()> apply)
{
    auto* tracker = new ScaleTracker(owner, widget, std::move(key), std::move(apply));
    TrackerHub::of(widget)->add(tracker);
    tracker->refresh();
}

// What the ancestor walk found for each widget asked, kept until the tree or a
// root's factor changes: meters ask on every paint, and reading a property of
// every ancestor each time took a fifth of an idle metering page's time.
// Every new widget (one may take the address of a deleted one), every moved
// one and every font or style handed down starts a new generation, which
// makes all entries stale at once. QWidget's own constructor sends Create
// through the application's filters before any subclass code can ask, so a
// window of its own, whose birth and end no parent hears, is caught too.
class FactorCache final : public QObject
{
public:
    struct Entry
    {
        quint64 generation = 0;
        double factor = 1.0;
        bool inRoot = false;
    };

    /// The application's cache; nothing off its thread or without one.
    static FactorCache* get()
    {
        static QPointer<FactorCache> cache;
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        if (!cache) {
            cache = new FactorCache(app);
            app->installEventFilter(cache);
        }
        return cache;
    }

    static void invalidate()
    {
        if (FactorCache* c = get())
            ++c->m_generation;
    }

    [[nodiscard]] const Entry* find(const QWidget* widget) const
    {
        const auto it = m_entries.constFind(widget);
        return it != m_entries.cend() && it->generation == m_generation ? &*it : nullptr;
    }

    void store(const QWidget* widget, double factor, bool inRoot)
    {
        // Entries of deleted widgets are dropped now and then rather than tracked.
        if (m_entries.size() >= kMaxEntries && !m_entries.contains(widget))
            m_entries.clear();
        m_entries.insert(widget, Entry{m_generation, factor, inRoot});
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        // A moved widget and everything below it hear of their new
        // ancestors (fonts and palettes passed down, the new parent's child)
        // before the widget hears ParentChange.
        case QEvent::Create:
        case QEvent::ParentChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange: ++m_generation; break;
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            if (static_cast<QChildEvent*>(event)->child()->isWidgetType())
                ++m_generation;
            break;
        default: break;
        }
        return false;
    }

private:
    static constexpr qsizetype kMaxEntries = 8192;
    using QObject::QObject;

    quint64 m_generation = 1;
    QHash<const QWidget*, Entry> m_entries;
};

/// The scaled roots and their own factors, beside the property each carries:
/// the walk below asks every ancestor, and looking a property up by name
/// compares it with every property of the widget's classes. GUI thread.
QHash<const QObject*, double>& rootFactors()
{
    // Never freed: a root may go after the statics at exit.
    static auto* roots = new QHash<const QObject*, double>;
    return *roots;
}

void markRoot(QWidget* root, double own)
{
    root->setProperty(kFactorProperty, own);
    QHash<const QObject*, double>& roots = rootFactors();
    if (!roots.contains(root))
        QObject::connect(root, &QObject::destroyed, [](QObject* gone) { rootFactors().remove(gone); });
    roots.insert(root, own);
}

/// The product of the roots above the widget (itself included), and whether there is one.
FactorCache::Entry walkFactor(const QWidget* widget)
{
    FactorCache::Entry e;
    const QHash<const QObject*, double>& roots = rootFactors();
    if (roots.isEmpty())
        return e;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto it = roots.constFind(w); it != roots.cend()) {
            e.factor *= *it;
            e.inRoot = true;
        }
    }
    return e;
}

FactorCache::Entry cachedFactor(const QWidget* widget)
{
    FactorCache* cache = widget ? FactorCache::get() : nullptr;
    if (!cache)
        return walkFactor(widget);
    if (const FactorCache::Entry* e = cache->find(widget))
        return *e;
    const FactorCache::Entry e = walkFactor(widget);
    cache->store(widget, e.factor, e.inRoot);
    return e;
}

// A combo box forgets its size hint when its font changes but keeps the
// least size it measured until its style changes, so a layout went on giving
// it the room of the old font after a live scale change. It hears of a style
// change before it hears the font change (the fonts are already the new ones).
class ComboHintReset final : public QObject
{
public:
    static void install()
    {
        static QPointer<ComboHintReset> reset;
        QCoreApplication* app = QCoreApplication::instance();
        if (reset || !app || QThread::currentThread() != app->thread())
            return;
        reset = new ComboHintReset(app);
        app->installEventFilter(reset);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange) {
            if (auto* box = qobject_cast<QComboBox*>(watched)) {
                QEvent style(QEvent::StyleChange);
                QCoreApplication::sendEvent(box, &style);
            }
        }
        return false;
    }

private:
    using QObject::QObject;
};

/// Sends the event to each widget of the list still alive when its turn
/// comes: a handler may rebuild part of the tree and delete later ones.
void sendToLiving(const QList<QWidget*>& widgets, QEvent::Type type)
{
    QList<QPointer<QWidget>> living;
    living.reserve(widgets.size());
    for (QWidget* w : widgets)
        living.append(w);
    for (const QPointer<QWidget>& w : std::as_const(living)) {
        if (!w)
            continue;
        QEvent e(type);
        QApplication::sendEvent(w, &e);
    }
}

/// The factor UIScaleStyle gives the widget's metrics: its roots' product, or the window factor outside them.
double styleFactor(const QWidget* widget)
{
    const auto* style = qobject_cast<const UIScaleStyle*>(QApplication::style());
    return UIScale::rootFactor(widget).value_or(style ? style->factor() : 1.0);
}

/// Runs the trackers of every widget under root, skipping any a previous one deleted.
void refreshTrackers(QWidget* root)
{
    QList<QPointer<QObject>> hubs;
    for (QObject* hub : root->findChildren<QObject*>(QLatin1String(kHubName)))
        hubs.append(hub);
    for (const QPointer<QObject>& hub : std::as_const(hubs)) {
        if (hub)
            static_cast<TrackerHub*>(hub.data())->run();
    }
}

/// Every widget under root measures itself again. One built at the window's factor before its tree
/// joined the root hears no font change there (its inherited font already had the size), and the
/// layouts above it would keep the sizes they measured of it at its old factor until a pass each.
void remeasure(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        w->updateGeometry();
}

} // namespace

namespace UIScale {

double factorFor(const QWidget* widget)
{
    return cachedFactor(widget).factor;
}

double pt(const QWidget* widget, double points)
{
    return points * factorFor(widget);
}

int px(const QWidget* widget, double points)
{
    return int(std::lround(pt(widget, points)));
}

QFont baseFont()
{
    static const QFont base = QApplication::font();
    return base;
}

std::optional<double> rootFactor(const QWidget* widget)
{
    const FactorCache::Entry e = cachedFactor(widget);
    return e.inRoot ? std::optional(e.factor) : std::nullopt;
}

QFont font(const QWidget* widget, double points, QFont::Weight weight)
{
    QFont f = baseFont();
    f.setPointSizeF(std::max(points, kMinTextPoints) * factorFor(widget));
    f.setWeight(weight);
    return f;
}

QFont textFont(const QWidget* widget, double relative, QFont::Weight weight)
{
    const double body = baseFont().pointSizeF();
    return font(widget, (body > 0 ? body : 10.0) * relative, weight);
}

void track(QWidget* widget, std::function<void()> apply)
{
    addTracker(widget, widget, {}, std::move(apply));
}

void track(QWidget* widget, const char* what, std::function<void()> apply)
{
    addTracker(widget, widget, QByteArray(what), std::move(apply));
}

void track(QObject* owner, QWidget* widget, std::function<void()> apply)
{
    addTracker(owner, widget, {}, std::move(apply));
}

void trackLayout(QWidget* owner, QLayout* layout, double spacing, std::optional<QMarginsF> margins)
{
    // Keyed by the layout and what is set: the same call made again (a page
    // built anew into the same layout) replaces the earlier one.
    QByteArray key = "layout:" + QByteArray::number(quintptr(layout), 16);
    key += spacing >= 0 ? ":spacing" : "";
    key += margins ? ":margins" : "";
    addTracker(layout, owner, std::move(key), [owner, layout, spacing, margins] {
        if (spacing >= 0)
            layout->setSpacing(px(owner, spacing));
        if (margins)
            layout->setContentsMargins(px(owner, margins->left()), px(owner, margins->top()),
                                       px(owner, margins->right()), px(owner, margins->bottom()));
    });
}

void measureInItsFont(QLabel* label)
{
    if (!label || !label->text().isEmpty() || !label->pixmap().isNull())
        return;
    // An equal text is not taken: only a different one makes it a text label.
    label->setText(QStringLiteral(" "));
    label->setText(QString());
}

void followText(QWidget* widget, double relative, QFont::Weight weight)
{
    measureInItsFont(qobject_cast<QLabel*>(widget));
    track(widget, "font",
          [widget, relative, weight] { widget->setFont(textFont(widget, relative, weight)); });
}

void setRootFactor(QWidget* root, double factor)
{
    if (!root || !(factor > 0) || !std::isfinite(factor))
        return;
    const QVariant old = root->property(kFactorProperty);
    const double above = root->parentWidget() ? factorFor(root->parentWidget()) : 1.0;
    const double points = baseFont().pointSizeF() * factor * above;
    // The same own factor under a new window factor still needs a new font.
    if (old.isValid() && std::abs(old.toDouble() - factor) < 1e-9 &&
        std::abs(root->font().pointSizeF() - points) < 1e-6)
        return;
    // What the style's metrics were for each widget before: a page zoomed at
    // 100 % has its window's metrics, and a style change to every one of its
    // widgets would only make them measure again.
    QList<QWidget*> before = root->findChildren<QWidget*>();
    before.prepend(root);
    QList<QPointer<QWidget>> known;
    QList<double> knownFactors;
    known.reserve(before.size());
    knownFactors.reserve(before.size());
    for (QWidget* w : std::as_const(before)) {
        known.append(w);
        knownFactors.append(styleFactor(w));
    }
    markRoot(root, factor);
    FactorCache::invalidate();
    QFont f = root->font();
    f.setPointSizeF(points);
    root->setFont(f);
    refreshTrackers(root);
    remeasure(root);
    // The style's metrics (indicators, handles, scroll bars) follow this
    // root's factor too; size hints cached from them are stale now.
    // Those whose factor stayed keep theirs; one a tracker made or moved in meanwhile is told.
    QHash<const QWidget*, double> kept;
    for (qsizetype i = 0; i < known.size(); ++i) {
        if (known[i])
            kept.insert(known[i], knownFactors[i]);
    }
    QList<QWidget*> changed = root->findChildren<QWidget*>();
    changed.prepend(root);
    changed.removeIf([&kept](const QWidget* w) {
        const auto it = kept.constFind(w);
        return it != kept.cend() && std::abs(*it - styleFactor(w)) < 1e-9;
    });
    sendToLiving(changed, QEvent::StyleChange);
    if (root->layout())
        root->layout()->invalidate();
    root->updateGeometry();
}

std::optional<QSizeF> mainScreenVisible()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return std::nullopt;
    return QSizeF(s->availableGeometry().size());
}

} // namespace UIScale

UIScaleStyle::UIScaleStyle(QStyle* base)
    : QProxyStyle(base)
{
}

int UIScaleStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int v = QProxyStyle::pixelMetric(metric, option, widget);
    // Inside a scaled root (the window, a sheet, a zoomed page) the root's
    // own factor; elsewhere (menus, alerts) the window factor.
    const double factor = UIScale::rootFactor(widget).value_or(m_factor);
    switch (metric) {
    case PM_ButtonIconSize:
    case PM_SmallIconSize:
    case PM_LargeIconSize:
    case PM_ToolBarIconSize:
    case PM_ListViewIconSize:
    case PM_IconViewIconSize:
    case PM_TabBarIconSize:
    case PM_MessageBoxIconSize:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_SliderControlThickness:
    case PM_MenuButtonIndicator:
    case PM_HeaderMarkSize:
    case PM_ButtonMargin:
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
    case PM_ToolBarItemSpacing:
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace: return v > 0 ? int(std::lround(v * factor)) : v;
    default: return v;
    }
}

int UIScaleStyle::layoutSpacing(QSizePolicy::ControlType c1, QSizePolicy::ControlType c2, Qt::Orientation o,
                                const QStyleOption* option, const QWidget* widget) const
{
    const int v = QProxyStyle::layoutSpacing(c1, c2, o, option, widget);
    return v > 0 ? int(std::lround(v * UIScale::rootFactor(widget).value_or(m_factor))) : v;
}

UIScaleController::UIScaleController(QObject* parent)
    : QObject(parent)
{
}

UIScaleController::~UIScaleController() = default;

UIScaleController& UIScaleController::shared()
{
    return SharedInstance<UIScaleController>::get();
}

void UIScaleController::install()
{
    ComboHintReset::install();
    (void)UIScale::baseFont(); // taken before anything is scaled
    // Widgets with a style sheet otherwise keep their font when a root's
    // font changes, and so would not follow the scale.
    QApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, true);
    if (!m_style) {
        auto* style = new UIScaleStyle(new CheckedButtonStyle(
            new DisabledPictureStyle(QStyleFactory::create(QApplication::style()->name()))));
        m_style = style;
        QApplication::setStyle(style);
    }
    auto& settings = AppSettings::shared();
    connect(&settings, &AppSettings::changed, this, [this, &settings](const QString& key) {
        if (key == QLatin1String("set.uiScale"))
            setFactor(settings.uiScale());
    });
    setFactor(settings.uiScale());
}

void UIScaleController::setFactor(double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const bool changed = std::abs(factor - m_factor) > 1e-9;
    m_factor = factor;
    if (m_style && std::abs(m_style->factor() - factor) > 1e-9) {
        // The application font carries the window factor: a widget created
        // later under a scaled root starts from it (Qt hands a new child the
        // application font, not its parent's explicitly set one).
        QFont app = UIScale::baseFont();
        app.setPointSizeF(UIScale::baseFont().pointSizeF() * factor);
        QApplication::setFont(app);
        m_style->setFactor(factor);
        // Cached size hints depend on the metrics: tell every widget.
        sendToLiving(QApplication::allWidgets(), QEvent::StyleChange);
    }
    for (Root& r : m_roots) {
        if (changed)
            r.tooLarge = std::numeric_limits<double>::infinity();
        applyRoot(r);
    }
    for (const auto& w : std::as_const(m_minWindows)) {
        if (w)
            applyMinWindow(w);
    }
    if (changed)
        Q_EMIT factorChanged(factor);
}

void UIScaleController::addRoot(QWidget* root, bool fitScreen)
{
    if (!root || findRoot(root))
        return;
    ComboHintReset::install();
    // A sheet made for each opening is a new root each time: the ones gone
    // would otherwise pile up for as long as the application runs, each
    // looked at on every scale change and layout request.
    m_roots.removeIf([](const Root& r) { return !r.widget; });
    m_roots.append(Root{root, fitScreen, {}});
    if (fitScreen)
        root->installEventFilter(this);
    applyRoot(m_roots.last());
}

void UIScaleController::addMinWindow(QWidget* window)
{
    if (!window)
        return;
    m_minWindows.removeIf([](const QPointer<QWidget>& w) { return !w; });
    m_minWindows.append(window);
    applyMinWindow(window);
}

void UIScaleController::setRoom(QWidget* root, std::optional<QSizeF> room)
{
    Root* r = findRoot(root);
    if (!r || !r->fitScreen)
        return;
    const QSizeF before = roomOf(*r);
    r->room = room;
    if (roomOf(*r) == before)
        return;
    // More room may hold a factor once measured too large for the old one.
    r->tooLarge = std::numeric_limits<double>::infinity();
    applyRoot(*r);
}

double UIScaleController::effectiveFactor(const QWidget* root) const
{
    for (const Root& r : m_roots) {
        if (r.widget == root)
            return fitFor(r, r.natural);
    }
    return m_factor;
}

QSizeF UIScaleController::roomOf(const Root& root)
{
    const QSizeF screen = UIScale::screenRoom(UIScale::mainScreenVisible());
    return root.room ? screen.boundedTo(*root.room) : screen;
}

double UIScaleController::fitFor(const Root& root, QSizeF natural) const
{
    return UIScale::effectiveFactor(m_factor, root.fitScreen, natural, roomOf(root));
}

UIScaleController::Root* UIScaleController::findRoot(const QWidget* widget)
{
    for (Root& r : m_roots) {
        if (r.widget == widget)
            return &r;
    }
    return nullptr;
}

void UIScaleController::applyRoot(Root& root)
{
    QWidget* w = root.widget;
    if (!w)
        return;
    const double e = fitFor(root, root.natural);
    // A sheet shown inside a scaled window already has the window's factor
    // from above: its own is the rest, so the two are not multiplied twice.
    const double above = w->parentWidget() ? UIScale::factorFor(w->parentWidget()) : 1.0;
    const double own = above > 0 ? e / above : e;
    const QVariant old = w->property(kFactorProperty);
    const double points = UIScale::baseFont().pointSizeF() * own * above;
    if (old.isValid() && std::abs(old.toDouble() - own) < 1e-9 &&
        std::abs(w->font().pointSizeF() - points) < 1e-6)
        return;
    markRoot(w, own);
    FactorCache::invalidate();
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
    refreshTrackers(w);
    remeasure(w);
    if (w->layout())
        w->layout()->invalidate();
    w->updateGeometry();
}

void UIScaleController::applyMinWindow(QWidget* window)
{
    const QSizeF m = UIScale::minWindow(m_factor, UIScale::mainScreenVisible());
    window->setMinimumSize(int(std::ceil(m.width())), int(std::ceil(m.height())));
}

bool UIScaleController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        if (Root* r = findRoot(qobject_cast<QWidget*>(watched)))
            applyRoot(*r);
        return false;
    }
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
        // Measured outside the layout pass that asked for it; once a turn for each root, as two sheets
        // (or a sheet and a popover) may ask in the same turn.
        Root* r = findRoot(qobject_cast<QWidget*>(watched));
        if (!r || r->measureQueued)
            return false;
        r->measureQueued = true;
        QPointer<QWidget> w = r->widget;
        QTimer::singleShot(0, this, [this, w] {
            if (Root* queued = w ? findRoot(w) : nullptr) {
                queued->measureQueued = false;
                measureNatural(w);
            }
        });
    }
    return false;
}

void UIScaleController::measureNatural(QWidget* widget)
{
    Root* r = findRoot(widget);
    if (!r)
        return;
    const double e = UIScale::factorFor(widget);
    // What it takes within its bounds: a fixed width caps a hint that its wrapped texts make wider, and a
    // fixed or least size holds however little its parts ask for.
    const QSize takes = widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
    const QSizeF natural = QSizeF(takes) / (e > 0 ? e : 1.0);
    if (!UIScale::naturalSizeChanged(r->natural, natural))
        return;
    const QSizeF room = roomOf(*r);
    if (room != r->measuredIn) {
        r->measuredIn = room;
        r->tooLarge = std::numeric_limits<double>::infinity();
    }
    // Wrapped texts break their lines anew at each factor, so the size at factor 1 read off another factor
    // moves with it: growing back to a factor once measured too large would shrink it again, and so on for
    // as long as the root is open, each time with new fonts. It keeps the factor it fits at instead.
    const double wanted = fitFor(*r, natural);
    if (wanted < e - 1e-9)
        r->tooLarge = std::min(r->tooLarge, e);
    else if (wanted > e + 1e-9 && wanted >= r->tooLarge - 1e-9)
        return;
    r->natural = natural;
    applyRoot(*r);
}

/*
 * Fills one horizontal row with temperatures: the base station, antennas a to d, the items other
 * device families supply, and the hottest mobile device. Each relevant change of station data,
 * settings, family access or scale leads to refresh(), which empties the row and builds it again
 * from the model. The strip's own items are thrown away each time, while family widgets are only
 * taken out and put back. The static functions at the end read one of the strip's own items or run
 * its click action.
 */
#include "ui/zadezavu/tiles/TemperatureStrip.h"

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/meters/ThermometerView.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/tiles/TemperatureStripModel.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationRead.h"

#include <QColor>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

using TemperatureStripModel::Item;
using TemperatureStripModel::Tone;

/// One item: thermometer, title and value; a click runs its action.
class StripItem : public QWidget
{
public:
    // The item is copied, so the caller may pass a temporary. An empty action makes an item that
    // only displays.
    StripItem(const Item& item, QColor color, std::function<void()> action, QWidget* parent)
        : QWidget(parent)
        , m_item(item)
        , m_color(color)
        , m_action(std::move(action))
    {
        setObjectName(QStringLiteral("tempItem"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(this, row, 5);
        auto* thermometer = new ThermometerView(0.6, this);
        thermometer->setReading(item.celsius, item.warnAt);
        row->addWidget(thermometer, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        UIScale::trackLayout(this, texts, 1);
        auto* title = new QLabel(item.title, this);
        title->setTextFormat(Qt::PlainText);
        UIScale::followText(title, UIScale::kCaption);
        KitLook::followSecondary(title);
        auto* value = new QLabel(item.value, this);
        value->setTextFormat(Qt::PlainText);
        value->setObjectName(QStringLiteral("tempValue"));
        // The font is set through a tracked function because it needs the fixed-width digit step
        // on top of the scaled font; the steady digits keep the value from shifting as it changes.
        UIScale::track(value, [value] {
            value->setFont(KitText::steadyDigits(UIScale::textFont(value, 12.0 / 13.0, QFont::DemiBold)));
        });
        KitLook::setSignalColor(value, color);
        texts->addWidget(title);
        texts->addWidget(value);
        row->addLayout(texts);
        // The text goes to exactly one of the two kinds of tip and the other gets an empty string,
        // so an alert does not show the same words twice.
        WarningTip::attach(this, item.alert ? item.tip : QString());
        KitLook::setTip(this, item.alert ? QString() : item.tip);
        if (item.dimmed) {
            auto* fade = new QGraphicsOpacityEffect(this);
            fade->setOpacity(0.55);
            setGraphicsEffect(fade);
        }
        // The hand cursor appears only where a click does something; the base station's item has
        // no action.
        if (m_action)
            setCursor(Qt::PointingHandCursor);
    }

    const Item& item() const { return m_item; }
    QColor color() const { return m_color; }
    void run() const
    {
        // Calling an empty std::function throws, so items without an action must stop here.
        if (m_action)
            m_action();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must happen inside the item: pressing and then dragging off it cancels the
        // click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            run();
        QWidget::mouseReleaseEvent(event);
    }

private:
    Item m_item;
    QColor m_color;
    std::function<void()> m_action;
};

// A fixed tone decides the colour alone. Only the heat tone goes on to the second switch, where a
// warm reading gives orange, for example, and no heat level gives the secondary colour.
QColor stripColor(const Item& item, const QWidget* w)
{
    switch (item.tone) {
    case Tone::red: return KitColors::red();
    case Tone::green: return KitColors::green();
    case Tone::secondary: return KitLook::secondary(w);
    case Tone::heat: break;
    }
    switch (item.heat()) {
    case ThermometerScale::Heat::hot: return KitColors::red();
    case ThermometerScale::Heat::warm: return KitColors::orange();
    case ThermometerScale::Heat::ok: return KitColors::green();
    case ThermometerScale::Heat::none: break;
    }
    return KitLook::secondary(w);
}

} // namespace

TemperatureStrip::TemperatureStrip(StationRead* store, StationManager* manager, QWidget* parent)
    : QScrollArea(parent)
    , m_store(store)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("temperatureStrip"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the row widget grow to the width of the strip, which gives the stretch at its end room
    // to work.
    setWidgetResizable(true);
    m_row = new QWidget(this);
    m_layout = new QHBoxLayout(m_row);
    setWidget(m_row);
    if (m_store) {
        StationChanges::hear(*m_store,
                             {ResourcePaths::kTemperature, ResourcePaths::kAntennas, ResourcePaths::kPaired},
                             this, [this] { refresh(); });
    }
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        // Titles and tips are fixed when an item is made, so a change of language or of the
        // tooltip setting needs new items.
        if (key == QLatin1String("language") || key == QLatin1String("set.tooltips"))
            refresh();
    });
    // The family sources are created once, as children of the strip, and outlast every refresh().
    // Only the widgets they return are asked for again.
    for (const OtherSystemKind kind : FamilyViewRegistry::shared().temperatureKinds()) {
        FamilyTemperatureItems* items = FamilyViewRegistry::shared().views(kind)->temperatures(
            m_manager ? &m_manager->app() : nullptr, this);
        connect(items, &FamilyTemperatureItems::changed, this, &TemperatureStrip::refresh);
        m_families.append(items);
    }
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &TemperatureStrip::refresh);
    // Made before it sits in its scaled page, and again when the scale changes while shown.
    UIScale::track(this, [this] {
        m_layout->setContentsMargins(UIScale::px(this, 16), UIScale::px(this, 6), UIScale::px(this, 16),
                                     UIScale::px(this, 6));
        m_layout->setSpacing(UIScale::px(this, 18));
        // This is the constructor's only call of refresh(), so the first fill comes from here as
        // well.
        refresh();
    });
}

void TemperatureStrip::refresh()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        // A family's item is its family's to keep: it may be renaming or waiting for a second click.
        if (!m_familyItems.contains(item->widget()))
            delete item->widget();
        delete item;
    }
    auto* caption = new QLabel(L("Temperatuurid", "Temperatures"), m_row);
    // Unlike the item texts, this font is set once and does not follow the scale; a scale change
    // reaches it because the whole row is made again.
    caption->setFont(UIScale::textFont(this, 12.0 / 13.0, QFont::DemiBold));
    KitLook::followSecondary(caption);
    KitLook::setTip(caption, L("Baasjaama, antennide ja laadijate temperatuurid (Settings → Device View → "
                               "Temperatuuride riba)",
                               "Base station, antenna and charger temperatures (Settings → Device View → "
                               "Temperatures strip)"));
    m_layout->addWidget(caption, 0, Qt::AlignVCenter);
    const auto add = [this](const Item& item, std::function<void()> action) {
        m_layout->addWidget(new StripItem(item, stripColor(item, this), std::move(action), m_row), 0,
                            Qt::AlignVCenter);
    };
    // The click actions copy this guarded pointer and not the strip, so they do nothing to a
    // manager that is gone.
    QPointer<StationManager> manager = m_manager;
    if (m_store) {
        add(TemperatureStripModel::baseStation(TemperatureReading::baseStation(*m_store)), {});
        const QList<Antenna> antennas = m_store->antennas();
        // Four items are added in this order whenever there is a store, whichever antennas the
        // station reports.
        for (const char* letter : {"a", "b", "c", "d"}) {
            add(TemperatureStripModel::antenna(antennas, QString::fromLatin1(letter)), [manager] {
                if (manager)
                    manager->app().setSection(AppSection::rf);
            });
        }
    }
    m_familyItems.clear();
    for (FamilyTemperatureItems* family : std::as_const(m_families)) {
        for (QWidget* item : family->items(m_row)) {
            // Remembered so that the next refresh() leaves the widget alive and familyItems() can
            // find it.
            m_familyItems.append(item);
            m_layout->addWidget(item, 0, Qt::AlignVCenter);
        }
    }
    if (const std::optional<Item> hottest =
            m_store ? TemperatureStripModel::hottestDevice(m_store->devices()) : std::nullopt) {
        // The id is copied for the action, which runs long after the item is gone. The model must
        // set deviceId on every item it returns here, as it is read without a check.
        const qint64 id = *hottest->deviceId;
        add(*hottest, [manager, id] {
            // Written before the section changes, so the id is there when the devices section
            // comes up.
            UserDefaults::standard().set(QString::fromLatin1(MobileDevicesRules::kOpenDeviceKey), id);
            if (manager)
                manager->app().setSection(AppSection::devices);
        });
    }
    // Takes up the spare width and keeps the items at the left. It is a layout entry without a
    // widget, which is why the loops below test for null.
    m_layout->addStretch(1);
}

// Finds the strip's own items by object name, in row order: none without a store, otherwise five,
// or six with a hottest device. The pointers hold only until the next refresh(), which deletes
// these widgets.
QList<QWidget*> TemperatureStrip::items() const
{
    QList<QWidget*> out;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget* w = m_layout->itemAt(i)->widget(); w && w->objectName() == QLatin1String("tempItem"))
            out.append(w);
    }
    return out;
}

// Goes through the layout and not through m_familyItems, so only widgets now in the row are
// returned.
QList<QWidget*> TemperatureStrip::familyItems() const
{
    QList<QWidget*> out;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget* w = m_layout->itemAt(i)->widget(); w && m_familyItems.contains(w))
            out.append(w);
    }
    return out;
}

// The cast is unchecked, here and in the functions below, so the argument must come from items();
// a widget from familyItems() is another type.
QString TemperatureStrip::titleOf(const QWidget* item)
{
    return static_cast<const StripItem*>(item)->item().title;
}

QString TemperatureStrip::valueOf(const QWidget* item)
{
    return static_cast<const StripItem*>(item)->item().value;
}

// Gives the text whether it is shown as a warning or as a plain tip; alertOf() tells which.
QString TemperatureStrip::tipOf(const QWidget* item)
{
    return static_cast<const StripItem*>(item)->item().tip;
}

bool TemperatureStrip::alertOf(const QWidget* item)
{
    return static_cast<const StripItem*>(item)->item().alert;
}

QColor TemperatureStrip::colorOf(const QWidget* item)
{
    return static_cast<const StripItem*>(item)->color();
}

// Runs the action without a mouse event; an item without one does nothing.
void TemperatureStrip::click(QWidget* item)
{
    static_cast<StripItem*>(item)->run();
}

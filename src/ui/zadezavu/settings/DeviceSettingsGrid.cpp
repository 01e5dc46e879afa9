/*
 * Lays out one device's settings as a column: title, lock line, captioned rows, a generic grid for
 * the remaining keys, then the footers. setDevice() is the way in for changes: it stores the
 * device, rebuilds the rows if the subclass reports a different shape, runs the registered
 * refreshers and feeds the generic grid last. The grid's contents, m_rowControls and m_refreshers
 * belong to one build and are emptied together before the next. Without a writer there is no store
 * either, and the block counts as read-only.
 */
#include "ui/zadezavu/settings/DeviceSettingsGrid.h"

#include "foundation/params/Params.h"
#include "ui/kit/controls/LiveParamGrid.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/settings/DSNumberControls.h"
#include "ui/zadezavu/settings/SettingsLook.h"
#include "zadezavu/records/DeviceKeys.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/settings/DSStepping.h"
#include "zadezavu/store/DeviceFieldWrites.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuResourceWriter.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

// Calls none of the pure virtual methods, since the subclass part is not constructed yet; title
// and rows stay empty until the first setDevice().
DeviceSettingsGrid::DeviceSettingsGrid(StationWrites* writes, const QString& symbol, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this] { m_column->setSpacing(UIScale::px(this, 8)); });

    auto* header = new QHBoxLayout;
    UIScale::trackLayout(this, header, 4);
    auto* glyph = new QLabel(this);
    // Drawn again in a new look and at a new scale.
    const auto drawGlyph = [glyph, symbol] {
        const int side = UIScale::px(glyph, 14);
        glyph->setPixmap(SymbolGlyph::icon(symbol, glyph->palette().color(QPalette::WindowText), side,
                                           glyph->devicePixelRatioF())
                             .pixmap(side, side));
    };
    KitLook::followPalette(glyph, drawGlyph);
    UIScale::track(glyph, "glyph", drawGlyph);
    header->addWidget(glyph);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    UIScale::followText(m_title, SettingsLook::kHeadline, QFont::DemiBold);
    header->addWidget(m_title);
    header->addStretch(1);
    m_column->addLayout(header);

    const SettingsLook::LockLine lock = SettingsLook::lockLine(this, SettingsLook::kCaption);
    m_lockRow = lock.row;
    m_lock = lock.text;
    m_column->addWidget(m_lockRow);

    m_rows = new QWidget(this);
    m_grid = new QGridLayout(m_rows);
    m_grid->setContentsMargins(0, 0, 0, 0);
    UIScale::track(m_rows, [this] {
        m_grid->setHorizontalSpacing(UIScale::px(m_rows, 10));
        m_grid->setVerticalSpacing(UIScale::px(m_rows, 6));
    });
    UIScale::followText(m_rows, SettingsLook::kCallout);
    m_column->addWidget(m_rows, 0, Qt::AlignLeft);

    m_other = new LiveParamGrid(ZadezavuResourceWriter::of(writes), this);
    m_other->setObjectName(QStringLiteral("otherKeys"));
    m_other->setCompact(true);
    m_other->hide();
    m_column->addWidget(m_other, 0, Qt::AlignLeft);
}

DeviceSettingsGrid::~DeviceSettingsGrid() = default;

// The order matters. The device is stored first because the subclass reads it through device().
// The rebuild comes before the refreshers, so none runs for a row that is no longer due, and new
// rows get their first values in the same pass. The argument may be the device already held, which
// simply refreshes the block.
void DeviceSettingsGrid::setDevice(const MobileDevice& device)
{
    m_device = device;
    m_title->setText(title());
    const std::optional<QString> reason = readOnly();
    m_lockRow->setVisible(reason.has_value());
    m_lock->setText(reason ? DSStepping::lockLine(*reason) : QString());
    const QStringList next = shape();
    // m_built covers the first call: an empty shape would equal the initial m_shape, and build()
    // would not run.
    if (!m_built || next != m_shape) {
        m_shape = next;
        rebuild();
    }
    for (const std::function<void()>& refresh : std::as_const(m_refreshers))
        refresh();

    const QStringList keys = otherKeys();
    m_other->setVisible(!keys.isEmpty());
    QSet<QString> locked;
    // A lock on the station covers each of these keys; otherwise only those named by
    // DeviceKeys::readOnly() are locked.
    for (const QString& key : keys)
        if (reason || DeviceKeys::readOnly().contains(key))
            locked.insert(key);
    // The record's path ends in the device id: id 7 gives kPaired followed by "/7".
    m_other->setRecord(ResourcePaths::kPaired + u'/' + QString::number(device.id),
                       keys.isEmpty() ? JSONValue::Object{}
                                      : device.json.objectValue().value_or(JSONValue::Object{}),
                       keys, {QStringLiteral("mtUid"), QStringLiteral("type")}, locked);
}

void DeviceSettingsGrid::rebuild()
{
    // Deleted later: a row's own signal may be what brought this change about.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden and detached at once, so the old row does not show beside the new one while
            // it waits for the event loop to delete it.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and deleting it leaves the widget alone.
        delete item;
    }
    m_rowControls.clear();
    // The old refreshers hold pointers to the controls just discarded, so they have to go before
    // build() registers new ones.
    m_refreshers.clear();
    m_built = true;
    build();
}

void DeviceSettingsGrid::addRow(const QString& caption, const std::optional<QString>& tip, QWidget* control)
{
    // rowCount() does not fall when items are taken out, so rows built again land at higher
    // indices. Only their order counts, not the number.
    const int row = m_grid->rowCount();
    m_grid->addWidget(new DSLabel(caption, tip, m_rows), row, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_rowControls.append({caption, control});
}

// Not entered in m_rowControls, so captions() and rowControl() pass over it.
void DeviceSettingsGrid::addDivider()
{
    auto* line = new QFrame(m_rows);
    line->setFrameShape(QFrame::HLine);
    line->setForegroundRole(QPalette::Mid);
    m_grid->addWidget(line, m_grid->rowCount(), 0, 1, 2);
}

void DeviceSettingsGrid::addFooter(QWidget* widget)
{
    m_column->addWidget(widget, 0, Qt::AlignLeft);
}

// Meant for calls from build(): the next rebuild clears the list, and a function registered
// elsewhere would then stop running. A refresher must not call this itself, because setDevice() is
// iterating over the list.
void DeviceSettingsGrid::onRefresh(std::function<void()> refresh)
{
    m_refreshers.append(std::move(refresh));
}

QStringList DeviceSettingsGrid::captions() const
{
    QStringList list;
    for (const auto& [caption, control] : m_rowControls)
        list.append(caption);
    return list;
}

// If two rows share a caption, the first one added is returned.
QWidget* DeviceSettingsGrid::rowControl(const QString& caption) const
{
    for (const auto& [text, control] : m_rowControls)
        if (text == caption)
            return control;
    return nullptr;
}

// A result that holds a value means locked, and its text is the reason. Without a store that text
// is empty, so callers must test the optional and not the string.
std::optional<QString> DeviceSettingsGrid::readOnly() const
{
    return m_store ? StationNotices::readOnlyReason(*m_store) : std::optional<QString>(QString());
}

QString DeviceSettingsGrid::lockTip(const QString& text) const
{
    return DSStepping::lockTip(text, readOnly());
}

void DeviceSettingsGrid::set(const QString& key, const JSONValue& value)
{
    if (!m_writes || readOnly())
        return;
    DeviceFieldWrites::of(m_writes)->write(m_device, key, value);
}

// The functions are copied into the refresher and called on each refresh, so choices that depend
// on the device follow it. They must capture only what lives as long as the rows.
QToolButton* DeviceSettingsGrid::choiceMenu(const QString& key, std::function<QList<Choice>()> choices,
                                            std::function<QString(const QString&)> tip,
                                            std::function<bool()> enabled)
{
    QToolButton* button = SettingsLook::menuButton(m_rows, key);
    onRefresh([this, button, key, choices, tip, enabled] {
        const QList<Choice> list = choices();
        const std::optional<JSONValue> value = m_device.json[key];
        const QString label = Params::choiceLabel(list, value);
        QList<Entry> entries;
        for (const Choice& choice : list)
            entries.append(
                {choice.label, value && *value == choice.value, true, [this, key, v = choice.value] {
                     if (!readOnly())
                         set(key, v);
                 }});
        SettingsLook::fillMenu(button, label, entries);
        // An empty enabled function adds no condition; it has to be tested first, because calling
        // an empty std::function throws.
        button->setEnabled(!readOnly() && (!enabled || enabled()));
        KitLook::setTip(button, lockTip(tip(label)));
    });
    return button;
}

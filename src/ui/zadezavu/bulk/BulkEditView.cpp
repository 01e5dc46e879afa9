/*
 * Shows one row per parameter that the picked devices can be given together, each with a tick, a
 * caption and a control, and sends the ticked ones in one go. What the user ticked and chose is
 * kept by parameter key in m_enabled and m_values, apart from the widgets, so rows can be thrown
 * away and rebuilt without losing it. refresh reads the devices into m_context, works out the
 * keys, rebuilds the rows if the keys differ and fills them through showRow. apply passes the
 * result of payload to a coroutine that reports a summary back if the view still exists.
 */
#include "ui/zadezavu/bulk/BulkEditView.h"

#include "foundation/params/FieldLabels.h"
#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/FieldControl.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/settings/SettingsLook.h"
#include "zadezavu/records/DeviceKeys.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/shell/bulk/CommonSettingsLogic.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationWrites.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's temporaries would dangle after the first suspension.
QCoro::Task<> bulkEditApply(QPointer<BulkEditView> view, QPointer<StationWrites> writes, QList<qint64> ids,
                            JSONValue::Object values, std::function<void(const QString&)> done)
{
    if (!writes)
        co_return;
    const BulkApply::Outcome outcome = co_await writes->applyToDevices(std::move(ids), std::move(values));
    // The view may have been destroyed during the wait, for example by closing the sheet. `done`
    // uses it without a check of its own, so this test must stay before the call.
    if (view)
        done(outcome.summary);
}

// Works through the devices one at a time, starting the next call when the previous one has
// finished. The list is the coroutine's own copy, so its entries can be moved out.
QCoro::Task<> identifyEach(QPointer<StationWrites> writes, QList<MobileDevice> devices)
{
    for (MobileDevice& device : devices) {
        // Checked in every round, since the writes object can go away during any of the waits.
        if (!writes)
            co_return;
        co_await writes->identify(std::move(device));
    }
}

// A missing type or one that is not a string gives "?", which matches neither SEK nor SKM, so such
// a device neither brings in the SEK-only rows nor counts towards the mixed note.
QString typeOf(const MobileDevice& device)
{
    const std::optional<JSONValue> type = device.json["type"];
    return (type ? type->stringValue() : std::nullopt).value_or(QStringLiteral("?"));
}

/// A label with a symbol before it.
QWidget* symbolLine(const QString& symbol, QLabel* text, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* glyph = new QLabel(line);
    // Drawn again in a new palette and at a new scale.
    const auto draw = [glyph, symbol] {
        const int side = UIScale::px(glyph, 13);
        glyph->setPixmap(SymbolGlyph::icon(symbol, glyph->palette().color(QPalette::WindowText), side,
                                           glyph->devicePixelRatioF())
                             .pixmap(side, side));
    };
    KitLook::followPalette(glyph, draw);
    UIScale::track(glyph, "symbol", draw);
    // Keeps the symbol beside the first line when the text wraps to several.
    row->addWidget(glyph, 0, Qt::AlignTop);
    // The label comes in with another parent. Inside the line it is shown and hidden together with
    // the symbol, which the mixed note and the result row rely on.
    text->setParent(line);
    row->addWidget(text, 1);
    return line;
}

QLabel* plainLabel(QWidget* parent, double relative, bool secondary)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // device names inside
    label->setWordWrap(true);
    UIScale::followText(label, relative);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

} // namespace

// Builds the fixed frame only; the parameter rows and the texts that depend on the devices come
// from the refresh at the end. With null writes there are no devices to read and apply does
// nothing.
BulkEditView::BulkEditView(StationWrites* writes, const QList<qint64>& ids, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_ids(ids)
{
    setObjectName(QStringLiteral("bulkEditView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A bar that is there from the start keeps the width for the rows the same when their number
    // changes.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);

    auto* header = new QVBoxLayout;
    m_header = new QLabel(content);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setTextFormat(Qt::PlainText);
    UIScale::followText(m_header, 17.0 / 13.0, QFont::Bold);
    header->addWidget(m_header);
    m_names = plainLabel(content, 1.0, true);
    m_names->setObjectName(QStringLiteral("names"));
    header->addWidget(m_names);
    column->addLayout(header);

    m_hint = plainLabel(content, SettingsLook::kCallout, true);
    column->addWidget(m_hint);

    m_mixedText = plainLabel(content, SettingsLook::kCallout, false);
    m_mixed = symbolLine(QStringLiteral("info.circle"), m_mixedText, content);
    m_mixed->setObjectName(QStringLiteral("mixedNote"));
    column->addWidget(m_mixed);

    auto* box = new QGroupBox(content);
    m_grid = new QGridLayout(box);
    // Column 2 holds the controls, after the ticks and captions, and takes the spare width.
    m_grid->setColumnStretch(2, 1);
    column->addWidget(box);

    auto* footer = new QHBoxLayout;
    m_result = plainLabel(content, 1.0, true);
    m_result->setObjectName(QStringLiteral("result"));
    m_resultRow = symbolLine(QStringLiteral("checkmark.circle"), m_result, content);
    // Stays hidden until an apply has finished; result() treats a hidden row as no result.
    m_resultRow->hide();
    footer->addWidget(m_resultRow, 1);
    footer->addStretch();
    m_identify = new QPushButton(content);
    m_identify->setObjectName(QStringLiteral("identifyAll"));
    connect(m_identify, &QPushButton::clicked, this, &BulkEditView::identifyAll);
    footer->addWidget(m_identify);
    m_apply = new QPushButton(content);
    m_apply->setObjectName(QStringLiteral("apply"));
    m_apply->setDefault(true);
    // The button paints its own text and the spinner lies centred over it, so updateApply empties
    // the text while the spinner shows.
    auto* inside = new QHBoxLayout(m_apply);
    inside->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new ActivitySpinner(10, m_apply);
    spinner->setObjectName(QStringLiteral("applying"));
    spinner->hide();
    inside->addWidget(spinner, 0, Qt::AlignCenter);
    connect(m_apply, &QPushButton::clicked, this, &BulkEditView::apply);
    footer->addWidget(m_apply);
    column->addLayout(footer);
    column->addStretch(1);

    UIScale::track(this, [this, column, header] {
        const int margin = UIScale::px(this, 20);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(UIScale::px(this, 16));
        header->setSpacing(UIScale::px(this, 4));
        const int inner = UIScale::px(this, 8);
        m_grid->setContentsMargins(inner, inner, inner, inner);
        m_grid->setHorizontalSpacing(UIScale::px(this, 14));
        m_grid->setVerticalSpacing(UIScale::px(this, 8));
        // Two lines of names at most.
        m_names->setMaximumHeight(2 * m_names->fontMetrics().lineSpacing());
    });

    applyTexts();
    // The devices' own values may have changed too, so the whole view is read again; ticks and
    // chosen values are not touched by that.
    if (m_store)
        StationChanges::hear(*m_store, {ResourcePaths::kPaired}, {}, this, [this] { refresh(); });
    refresh();
}

// Covers only wording that does not depend on the picked devices. The header, the row captions and
// the apply button are worded in refresh and the methods it calls.
void BulkEditView::applyTexts()
{
    m_hint->setText(
        L("Märgi parameetrid, mida soovid muuta, vali väärtus ja vajuta „Rakenda“. Märkimata parameetrid "
          "jäävad igal seadmel samaks.",
          "Tick the parameters you want to change, choose a value and click “Apply”. Unticked parameters "
          "stay unchanged on each device."));
    m_mixedText->setText(
        L("Valikus on nii SEK-e kui SKM-e. Kõrvaklappide seaded rakenduvad ainult SEK-idele; low-cut "
          "väärtus, mida SKM ei toeta, jäetakse SKM-il vahele.",
          "The selection contains both SEKs and SKMs. Headphone settings apply to SEKs only; a low-cut "
          "value the SKM does not support is skipped on SKMs."));
    m_identify->setText(L("Identifitseeri kõik", "Identify all"));
    KitLook::setTip(m_identify, L("Paneb kõigi valitud seadmete LED-id vilkuma",
                                  "Makes the LEDs of all selected devices blink"));
}

void BulkEditView::changeEvent(QEvent* event)
{
    // Open across a language change: the rows' labels and choices are worded
    // again; ticks and values picked stay.
    if (event->type() == QEvent::LanguageChange && m_identify) {
        applyTexts();
        // Has to be called directly, because refresh rebuilds rows only when the keys differ, and
        // a language change leaves them the same. The refresh after it fills the new rows.
        rebuildRows();
        refresh();
    }
    QWidget::changeEvent(event);
}

// Looked up in the store at each call instead of being kept, so callers work with its present
// records.
QList<MobileDevice> BulkEditView::devices() const
{
    return m_store ? CommonSettingsLogic::devices(*m_store, m_ids) : QList<MobileDevice>();
}

// The shown summary belongs to the earlier devices and is removed. Ticks and chosen values stay,
// so the user can set up a change and then adjust the picks.
void BulkEditView::setIds(const QList<qint64>& ids)
{
    m_ids = ids;
    m_result->clear();
    m_resultRow->hide();
    refresh();
}

// The order matters: m_context decides which keys get a row and supplies the values showRow falls
// back on, and the rows must exist before they are filled.
void BulkEditView::refresh()
{
    const QList<MobileDevice> list = devices();
    const bool anySEK = std::any_of(list.cbegin(), list.cend(),
                                    [](const MobileDevice& d) { return typeOf(d) == QLatin1String("SEK"); });
    const bool anySKM = std::any_of(list.cbegin(), list.cend(),
                                    [](const MobileDevice& d) { return typeOf(d) == QLatin1String("SKM"); });
    m_context = CommonSettingsLogic::context(list);

    m_header->setText(QString::number(m_ids.size()) + L(" seadet valitud", " devices selected"));
    QStringList names;
    for (const MobileDevice& device : list)
        names.append(device.name());
    m_names->setText(names.join(QStringLiteral(", ")));
    m_mixed->setVisible(anySEK && anySKM);

    QStringList keys;
    // A key the user has chosen a value for keeps its row even when the new devices' context lacks
    // it. Keys only a SEK takes are left out while no SEK is picked, chosen value or not.
    for (const QString& key : DeviceKeys::bulk())
        if ((anySEK || !BulkApply::sekOnly(key)) && (m_context.contains(key) || m_values.contains(key)))
            keys.append(key);
    // With the same keys the widgets stay and only get new data, so a store change does not
    // replace a control while the user is working in it.
    if (keys != m_keys) {
        m_keys = keys;
        rebuildRows();
    }
    for (const QString& key : std::as_const(m_keys))
        showRow(key);
    updateApply();
}

// Leaves the new rows without captions and values; showRow must follow for each key, as it does in
// refresh.
void BulkEditView::rebuildRows()
{
    for (QWidget* widget : std::as_const(m_rowWidgets))
        FieldControl::retire(widget);
    // The maps hold plain pointers to the widgets just retired, so they are emptied along with
    // them.
    m_rowWidgets.clear();
    m_ticks.clear();
    m_labels.clear();
    m_controls.clear();
    QWidget* box = m_grid->parentWidget();
    int row = 0;
    for (const QString& key : std::as_const(m_keys)) {
        auto* tick = new QCheckBox(box);
        tick->setObjectName(key);
        // Set before toggled is connected, so restoring a tick does not count as the user ticking
        // it.
        tick->setChecked(m_enabled.contains(key));
        auto* label = new QLabel(box);
        label->setTextFormat(Qt::PlainText);
        auto* control = new FieldControl(key, box);
        // The control owns the effect; showRow fetches it from there to dim the row.
        control->setGraphicsEffect(new QGraphicsOpacityEffect(control));
        connect(tick, &QCheckBox::toggled, this, [this, key](bool on) {
            // Unticking leaves the entry in m_values, so ticking the row again brings back the
            // value chosen before.
            if (on)
                m_enabled.insert(key);
            else
                m_enabled.remove(key);
            showRow(key);
            updateApply();
        });
        // Setting a value ticks its row.
        connect(control, &FieldControl::edited, this, [this, key](const JSONValue& value) {
            m_values.insert(key, value);
            m_enabled.insert(key);
            showRow(key);
            updateApply();
        });
        m_grid->addWidget(tick, row, 0);
        m_grid->addWidget(label, row, 1, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(control, row, 2);
        m_ticks.insert(key, tick);
        m_labels.insert(key, label);
        m_controls.insert(key, control);
        m_rowWidgets << tick << label << control;
        ++row;
    }
}

// Brings one row in line with m_enabled, m_values and m_context. A key without a row is ignored.
void BulkEditView::showRow(const QString& key)
{
    QCheckBox* tick = m_ticks.value(key);
    if (!tick)
        return;
    const bool on = m_enabled.contains(key);
    const std::optional<ParamSpec> spec = Params::spec(key, m_context);
    const QString label = spec ? spec->label : FieldLabels::label(key);
    {
        // After an edit the key is already in m_enabled, so this check would emit toggled and its
        // handler would run showRow and updateApply a second time from within this call.
        const QSignalBlocker quiet(tick);
        tick->setChecked(on);
    }
    const QString tip =
        on ? QString(label + L(" rakendatakse kõigile valitud seadmetele – klõps jätab välja",
                               " will be applied to all selected devices – click to leave it out"))
           : QString(L("Märgi, et ", "Tick to apply ") + label +
                     L(" kõigile valitud seadmetele rakendada", " to all selected devices"));
    KitLook::setTip(tick, tip);
    QLabel* caption = m_labels.value(key);
    caption->setText(label);
    QPalette pal = caption->palette();
    // The normal colour is taken from the view, since the caption's own palette may still hold the
    // secondary colour from an earlier run.
    pal.setColor(QPalette::WindowText, on ? palette().color(QPalette::WindowText) : KitLook::secondary(this));
    caption->setPalette(pal);
    FieldControl* control = m_controls.value(key);
    // While the control is reporting an edit it already shows the new value, and writing data back
    // would disturb it in the middle of its own signal. Otherwise a chosen value goes before the
    // one from the devices: with 2 chosen and 1 in m_context, it shows 2.
    if (!control->isEmitting())
        control->setData(m_values.value(key, m_context.value(key)), false, m_context);
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(control->graphicsEffect()))
        effect->setOpacity(on ? 1.0 : 0.5);
}

// Collects the ticked parameters, a chosen value going before the context's. With a and b ticked,
// a chosen as 3, and a context of a = 1 and b = 4, the result is a = 3 and b = 4. Ticking a row
// without editing it therefore sends the value it shows; a ticked key found in neither place is
// left out.
JSONValue::Object BulkEditView::payload() const
{
    JSONValue::Object picked;
    for (const QString& key : DeviceKeys::bulk()) {
        if (!m_enabled.contains(key))
            continue;
        if (m_values.contains(key))
            picked.insert(key, m_values.value(key));
        else if (m_context.contains(key))
            picked.insert(key, m_context.value(key));
    }
    return picked;
}

// Must follow each change of the ticks, the ids or m_applying. Two ticked rows and five ids read
// "Apply 2 parameters to 5 devices"; with no tick the button is disabled and its tip says why.
void BulkEditView::updateApply()
{
    const QString n = QString::number(m_ids.size());
    const qsizetype ticked = std::count_if(m_keys.cbegin(), m_keys.cend(),
                                           [this](const QString& key) { return m_enabled.contains(key); });
    m_apply->setEnabled(ticked > 0 && !m_applying);
    m_apply->setText(m_applying ? QString()
                                : L("Rakenda ", "Apply ") + QString::number(ticked) +
                                      L(" parameetrit ", " parameters to ") + n + L(" seadmele", " devices"));
    // No member is kept for the spinner, so it is found by the object name given in the
    // constructor; the two names must match.
    if (auto* spinner = m_apply->findChild<ActivitySpinner*>(QStringLiteral("applying")))
        spinner->setVisible(m_applying);
    KitLook::setTip(m_apply, m_applying   ? L("Rakendamine käib…", "Applying…")
                             : ticked > 0 ? L("Saadab märgitud parameetrid kõigile ",
                                              "Sends the ticked parameters to all ") +
                                                n + L(" valitud seadmele", " selected devices")
                                          : L("Pole saadaval – märgi enne vähemalt üks parameeter",
                                              "Unavailable – tick at least one parameter first"));
}

QString BulkEditView::headerText() const
{
    return m_header->text();
}

QString BulkEditView::namesText() const
{
    return m_names->text();
}

bool BulkEditView::showsMixedNote() const
{
    // isHidden tells whether the note itself was hidden, so the answer also holds before the view
    // is on screen, where isVisible would be false.
    return !m_mixed->isHidden();
}

QString BulkEditView::result() const
{
    return m_resultRow->isHidden() ? QString() : m_result->text();
}

// Can be called without the button, hence the test of its enabled state, which stands for at least
// one tick. A call during a running apply is ignored.
void BulkEditView::apply()
{
    if (m_applying || !m_writes || !m_apply->isEnabled())
        return;
    // Set before the coroutine starts, because a QCoro task runs at once up to its first
    // suspension. If it finished without suspending, setting the flag afterwards would leave the
    // view applying for good.
    m_applying = true;
    updateApply();
    QPointer<BulkEditView> self(this);
    // The ids and values are copied here, so ticks or picks changed during the wait do not alter
    // what is being sent. The returned task can be dropped, as the coroutine runs on without it.
    bulkEditApply(self, m_writes, m_ids, payload(), [self](const QString& summary) {
        self->m_applying = false;
        self->m_result->setText(summary);
        self->m_resultRow->show();
        self->updateApply();
    });
}

// The devices are collected at the click; picks changed while the calls are running do not affect
// them.
void BulkEditView::identifyAll()
{
    identifyEach(m_writes, devices());
}

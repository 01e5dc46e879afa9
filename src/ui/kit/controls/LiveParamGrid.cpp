/*
 * Each record handed in goes to the shared LiveParamWrites object, which the rows then read their
 * values from. Rows are rebuilt only when the list of shown keys changes; otherwise the existing
 * controls just get fresh data. An edit travels from its control to write(), and pendingChanged
 * brings it back to refreshRow(), which updates that one row's value and spinner.
 */
#include "ui/kit/controls/LiveParamGrid.h"

#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/FieldControl.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

LiveParamGrid::LiveParamGrid(ResourceWriter* writer, QWidget* parent)
    : QWidget(parent)
    , m_writes(new LiveParamWrites(writer, this))
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    setCompact(false);
    connect(m_writes, &LiveParamWrites::pendingChanged, this, &LiveParamGrid::refreshRow);
}

// The constructor calls this too, after making the grid, because the spacing callback needs it.
void LiveParamGrid::setCompact(bool compact)
{
    m_compact = compact;
    // Made again on every call: the later one replaces the earlier.
    UIScale::track(this, "spacing", [this, compact] {
        m_grid->setHorizontalSpacing(UIScale::px(this, compact ? 10 : 16));
        m_grid->setVerticalSpacing(UIScale::px(this, compact ? 4 : 8));
    });
    // The font callback is registered once and reads m_compact, so it follows later changes by
    // itself; further calls only set the font for the present scale. With a base of 10 points,
    // compact gives 9.2.
    if (!m_fontTracked) {
        m_fontTracked = true;
        // Through the scale, so a compact grid grows with the window too.
        UIScale::track(this, [this] {
            setFont(UIScale::font(this, UIScale::baseFont().pointSizeF() * (m_compact ? 0.92 : 1.0)));
        });
    } else {
        setFont(UIScale::font(this, UIScale::baseFont().pointSizeF() * (compact ? 0.92 : 1.0)));
    }
}

bool LiveParamGrid::isSpinning(const QString& key) const
{
    const auto* spinner = m_spinners.value(key);
    // Asks for the spinner's own hidden flag, so the answer is right even while the grid or its
    // window is not on screen.
    return spinner && !spinner->isHidden();
}

void LiveParamGrid::setRecord(const QString& path, const JSONValue::Object& json, const QStringList& keys,
                              const QStringList& identityKeys, const QSet<QString>& readOnly)
{
    m_writes->setPath(path);
    m_writes->setJson(json);
    m_writes->setIdentityKeys(identityKeys);
    m_readOnly = readOnly;
    m_keys = keys;
    QStringList rows;
    // A key listed twice gets one row, at its first place: keys a, b, a with a record holding only
    // a give the single row a.
    for (const QString& key : keys)
        if (json.contains(key) && !rows.contains(key))
            rows.append(key);
    // With the same rows the controls survive the update, so one being edited is not torn down by
    // each fresh record.
    if (rows != m_rowKeys) {
        m_rowKeys = rows;
        rebuild();
    }
    for (const QString& key : std::as_const(m_rowKeys))
        refreshRow(key);
}

void LiveParamGrid::rebuild()
{
    // A control whose edit led here is still delivering it: its row goes later.
    const bool editing = std::any_of(m_controls.cbegin(), m_controls.cend(),
                                     [](const FieldControl* c) { return c->isEmitting(); });
    // One delivering control is enough to retire the whole old set, labels and spinners included.
    // Deleting it here would destroy an object whose signal is still on the call stack.
    if (editing)
        std::for_each(m_cells.cbegin(), m_cells.cend(), &FieldControl::retire);
    else
        qDeleteAll(m_cells);
    // The old pointers must go before the new rows are entered, or a key that lost its row would
    // still find its old control.
    m_cells.clear();
    m_controls.clear();
    m_spinners.clear();
    const JSONValue::Object& json = m_writes->json();
    int row = 0;
    for (const QString& key : std::as_const(m_rowKeys)) {
        auto* label = new QLabel(FieldControlLogic::label(key, json), this);
        label->setTextFormat(Qt::PlainText);
        KitLook::followSecondary(label);
        KitLook::setTip(label, FieldControlLogic::apiFieldTip(key));
        auto* control = new FieldControl(key, this);
        connect(control, &FieldControl::edited, this,
                [this, key](const JSONValue& v) { m_writes->write(key, v); });
        auto* spinner = new ActivitySpinner(12, this);
        m_grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        m_grid->addWidget(spinner, row, 2, Qt::AlignCenter);
        // The spinner keeps its column even while hidden.
        QSizePolicy keep = spinner->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        spinner->setSizePolicy(keep);
        m_cells << label << control << spinner;
        m_controls.insert(key, control);
        m_spinners.insert(key, spinner);
        ++row;
    }
    // Spare width goes after the activity column, so each mark stays next
    // to the controls instead of at the far edge.
    m_grid->setColumnStretch(1, 0);
    // Column 3 holds no widget; it exists only to take the stretch.
    m_grid->setColumnStretch(3, 1);
}

void LiveParamGrid::refreshRow(const QString& key)
{
    auto* control = m_controls.value(key);
    // A pending change can concern a key that has no row. Controls and spinners are entered
    // together, so a found control means that its spinner exists too.
    if (!control)
        return;
    control->setData(m_writes->value(key), m_readOnly.contains(key), m_writes->json());
    m_spinners.value(key)->setVisible(m_writes->isPending(key));
}

#include "ui/zadezavu/bulk/BulkEditView.h"

#include "foundation/params/FieldLabels.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/FieldControl.h"
#include "ui/kit/scale/KitPoints.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCoro::Task<> bulkEditApply(QPointer<BulkEditView> view, QPointer<ZadezavuStore> store, QList<qint64> ids,
                            JSONValue::Object values, std::function<void(const QString&)> done)
{
    if (!store)
        co_return;
    const BulkApply::Outcome outcome = co_await store->applyToDevices(std::move(ids), std::move(values));
    if (view)
        done(outcome.summary);
}

} // namespace

BulkEditView::BulkEditView(ZadezavuStore* store, const QList<qint64>& ids, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_ids(ids)
{
    setObjectName(QStringLiteral("bulkEditView"));
    auto* column = new QVBoxLayout(this);
    const int pad = KitPoints::px(this, 16);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(KitPoints::px(this, 10));
    auto* hint = new QLabel(
        L("Märgi seaded, mida muuta, ja vajuta „Rakenda“.", "Tick the settings to change and press “Apply”."),
        this);
    hint->setWordWrap(true);
    column->addWidget(hint);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(KitPoints::px(this, 10));
    grid->setVerticalSpacing(KitPoints::px(this, 6));
    int row = 0;
    for (const QString& key : keys()) {
        auto* tick = new QCheckBox(FieldLabels::label(key), this);
        tick->setObjectName(key);
        auto* control = new FieldControl(key, this);
        m_ticks.insert(key, tick);
        m_controls.insert(key, control);
        // Setting a value ticks its setting.
        connect(control, &FieldControl::edited, this, [this, key, tick, control](const JSONValue& value) {
            m_values.insert(key, value);
            tick->setChecked(true);
            control->setData(value, false, {});
            refresh();
        });
        connect(tick, &QCheckBox::toggled, this, &BulkEditView::refresh);
        grid->addWidget(tick, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setTextFormat(Qt::PlainText); // device names inside
    m_result->setWordWrap(true);
    bottom->addWidget(m_result, 1);
    m_apply = new QPushButton(L("Rakenda", "Apply"), this);
    m_apply->setObjectName(QStringLiteral("apply"));
    connect(m_apply, &QPushButton::clicked, this, &BulkEditView::apply);
    bottom->addWidget(m_apply);
    column->addLayout(bottom);
    column->addStretch(1);
    setIds(ids);
}

QStringList BulkEditView::keys()
{
    return {QStringLiteral("micPreampGain"),    QStringLiteral("micLowCutHz"),
            QStringLiteral("micLineSelection"), QStringLiteral("cableEmulation"),
            QStringLiteral("commandBehavior"),  QStringLiteral("headphoneVolume"),
            QStringLiteral("headphoneBalance")};
}

void BulkEditView::setIds(const QList<qint64>& ids)
{
    m_ids = ids;
    // Ranges and choices from the first device's record (its type).
    JSONValue::Object context;
    if (m_store && !ids.isEmpty())
        if (const std::optional<MobileDevice> first = m_store->device(ids.first()))
            context = first->json.objectValue().value_or(JSONValue::Object());
    const bool readOnly = m_store && m_store->readOnlyReason();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const JSONValue shown = m_values.value(it.key(), context.value(it.key()));
        it.value()->setData(shown, readOnly, context);
    }
    refresh();
}

JSONValue::Object BulkEditView::values() const
{
    JSONValue::Object picked;
    for (auto it = m_ticks.cbegin(); it != m_ticks.cend(); ++it) {
        if (!it.value()->isChecked())
            continue;
        const JSONValue value =
            m_values.contains(it.key()) ? m_values.value(it.key()) : m_controls[it.key()]->value();
        if (!value.isNull())
            picked.insert(it.key(), value);
    }
    return picked;
}

QString BulkEditView::result() const
{
    return m_result->text();
}

void BulkEditView::refresh()
{
    const std::optional<QString> readOnly = m_store ? m_store->readOnlyReason() : std::nullopt;
    m_apply->setEnabled(!m_applying && !readOnly && !m_ids.isEmpty() && !values().isEmpty());
    KitPoints::setTip(m_apply, readOnly ? L("Pole saadaval: ", "Unavailable: ") + *readOnly : QString());
}

void BulkEditView::apply()
{
    const JSONValue::Object picked = values();
    if (m_applying || !m_store || picked.isEmpty() || m_ids.isEmpty() || m_store->readOnlyReason())
        return;
    m_applying = true;
    m_result->setText(L("Rakendan…", "Applying…"));
    refresh();
    QPointer<BulkEditView> self(this);
    bulkEditApply(self, m_store, m_ids, picked, [self](const QString& summary) {
        self->m_applying = false;
        self->m_result->setText(summary);
        self->refresh();
    });
}

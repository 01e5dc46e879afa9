#include "ui/main/status/StatusDetails.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/TakeControlButton.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/status/DisplayStatus.h"
#include "zadezavu/shell/status/StatusPillText.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StoreDiagnostics.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QColor StatusDetails::kindColor(DisplayStatus::Kind kind)
{
    switch (kind) {
    case DisplayStatus::Kind::fullAccess: return KitColors::green();
    case DisplayStatus::Kind::readOnly: return KitColors::yellow();
    case DisplayStatus::Kind::updatesDelayed: return KitColors::orange();
    case DisplayStatus::Kind::connectionLost: return KitColors::red();
    case DisplayStatus::Kind::notConnected: break;
    }
    return KitColors::grey();
}

StatusDetails::StatusDetails(WriteTab tab, QWidget* parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
{
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    m_dot = new ShellSymbol(QStringLiteral("circle.fill"), Qt::gray, 10, this);
    m_headline = new QLabel(this);
    m_headline->setTextFormat(Qt::PlainText);
    QFont bold = m_headline->font();
    bold.setBold(true);
    m_headline->setFont(bold);
    head->addWidget(m_dot, 0, Qt::AlignVCenter);
    head->addWidget(m_headline, 1);
    layout->addLayout(head);

    m_reasonRow = new QWidget(this);
    auto* reasonLayout = new QHBoxLayout(m_reasonRow);
    reasonLayout->setContentsMargins(0, 0, 0, 0);
    reasonLayout->addWidget(new ShellSymbol(QStringLiteral("lock"), KitColors::orange(), 12, m_reasonRow), 0,
                            Qt::AlignTop);
    m_reason = new QLabel(m_reasonRow);
    m_reason->setTextFormat(Qt::PlainText);
    m_reason->setWordWrap(true);
    KitLook::setSignalColor(m_reason, KitColors::orange());
    reasonLayout->addWidget(m_reason, 1);
    layout->addWidget(m_reasonRow);

    m_grid = new QGridLayout;
    for (const auto& [label, value] :
         StatusPillText::detailRows(*m_tab.read, *m_tab.connection, *m_tab.usage)) {
        auto* l = new QLabel(label, this);
        l->setTextFormat(Qt::PlainText);
        KitLook::followSecondary(l);
        auto* v = new QLabel(value, this);
        v->setTextFormat(Qt::PlainText);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->setWordWrap(true);
        const int row = m_grid->rowCount();
        m_grid->addWidget(l, row, 0, Qt::AlignRight | Qt::AlignTop);
        m_grid->addWidget(v, row, 1, Qt::AlignLeft | Qt::AlignTop);
        m_rows.append(std::pair<QLabel*, QLabel*>(l, v));
    }
    m_grid->setColumnStretch(1, 1);
    layout->addLayout(m_grid);

    m_lock = new QCheckBox(StatusPillText::lockToggleLabel(), this);
    connect(m_lock, &QCheckBox::toggled, this, [this](bool on) { m_tab.usage->setUserLock(on); });
    layout->addWidget(m_lock);

    m_take = new TakeControlButton(*m_tab.usage, QString(), this);
    m_release = new QPushButton(StatusPillText::releaseControlLabel(), this);
    KitLook::setTip(m_release, StatusPillText::releaseControlTip());
    connect(m_release, &QPushButton::clicked, this, [this] { m_tab.usage->releaseControl(); });
    auto* action = new QHBoxLayout;
    action->addWidget(m_take);
    action->addWidget(m_release);
    action->addStretch(1);
    layout->addLayout(action);

    auto* buttons = new QHBoxLayout;
    m_refresh = new QPushButton(StatusPillText::refreshAllLabel(), this);
    KitLook::setTip(m_refresh, StatusPillText::refreshAllTip());
    connect(m_refresh, &QPushButton::clicked, this, [this] { m_tab.connection->refreshAll(); });
    m_save = new QPushButton(StatusPillText::saveDiagnosticsLabel(), this);
    KitLook::setTip(m_save, StatusPillText::saveDiagnosticsTip());
    connect(m_save, &QPushButton::clicked, this,
            [this] { (void)StoreDiagnostics::write(*m_tab.connection, m_diagnosticsWriter); });
    buttons->addWidget(m_refresh);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    UIScale::track(this, [this, layout] {
        layout->setSpacing(UIScale::px(this, 10));
        m_grid->setHorizontalSpacing(UIScale::px(this, 12));
        m_grid->setVerticalSpacing(UIScale::px(this, 5));
        setFixedWidth(UIScale::px(this, 360));
    });
    StationChanges::hear(*m_tab.read,
                         {ResourcePaths::kIdentity, ResourcePaths::kSite, ResourcePaths::kFirmwareState,
                          ResourcePaths::kDeviceState, ResourcePaths::kPsu, ResourcePaths::kTemperature,
                          ResourcePaths::kSscVersion, ResourcePaths::kUsagemark},
                         StationNotices::statusFacts() + StationIdentity::nameFacts() +
                             QList{StationFact::ConnectedSince},
                         this, [this] { refresh(); });
    refresh();
}

void StatusDetails::refresh()
{
    const StationRead& store = *m_tab.read;
    const StationState& connection = *m_tab.connection;
    const StationUsage& usage = *m_tab.usage;
    const DisplayStatus::Kind kind = DisplayStatus::kind(store, connection);
    m_dot->setSymbol(QStringLiteral("circle.fill"), kindColor(kind));
    m_headline->setText(DisplayStatus::text(store, connection, usage));
    const std::optional<QString> reason = StationNotices::readOnlyReason(store);
    m_reason->setText(reason.value_or(QString()));
    m_reasonRow->setVisible(reason.has_value());
    const auto rows = StatusPillText::detailRows(store, connection, usage);
    for (qsizetype i = 0; i < rows.size() && i < m_rows.size(); ++i) {
        m_rows[i].first->setText(rows[i].first);
        m_rows[i].second->setText(rows[i].second);
    }
    {
        const QSignalBlocker block(m_lock);
        m_lock->setChecked(usage.userLock());
    }
    KitLook::setTip(m_lock, StatusPillText::lockToggleTip(usage.userLock()));
    // The take-over is offered even under the user's own lock.
    const std::optional<QString> other = usage.otherUser();
    const bool offerTake = other && !usage.overrideUsagemark();
    if (offerTake)
        m_take->setOther(*other);
    m_take->setVisible(offerTake);
    m_release->setVisible(!offerTake && usage.holdingControl());
}

QString StatusDetails::headline() const
{
    return m_headline->text();
}

QString StatusDetails::rowValue(const QString& label) const
{
    for (const auto& [l, v] : m_rows) {
        if (l->text() == label)
            return v->text();
    }
    return {};
}

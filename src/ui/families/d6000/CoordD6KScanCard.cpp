#include "ui/families/d6000/CoordD6KScanCard.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KSectionRules.h"
#include "platform/Clock.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString d6kMHz(qint64 kHz)
{
    return QString::asprintf("%.3f", double(kHz) / 1000.0);
}

QLabel* d6kCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, UIScale::kCaption);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

// ---- the scan question -----------------------------------------------------------------------

QString D6KScanConfirm::title()
{
    return L("Alustada RF-skaneerimist?", "Start the RF scan?");
}

QString D6KScanConfirm::message(const D6KScanRequest& request)
{
    const std::optional<D6KReceiver> receiver = D6000Manager::shared().receiver(request.receiverId);
    const QString name = receiver ? receiver->name : request.receiverId;
    const QString channel = QString::number(request.channel);
    const QString range =
        d6kMHz(request.fromKHz) + QStringLiteral("–") + d6kMHz(request.toKHz) + QStringLiteral(" MHz");
    return L(
        name + QStringLiteral(" RX") + channel + QStringLiteral(" ei võta skaneerimise ajal (") + range +
            QStringLiteral(") saatjat vastu – heli katkeb. Pärast skaneerimist taastatakse sagedus ja Mute."),
        name + QStringLiteral(" RX") + channel +
            QStringLiteral(" does not receive its transmitter during the scan (") + range +
            QStringLiteral(") – audio drops. Frequency and mute are restored afterwards."));
}

QString D6KScanConfirm::confirmText(const D6KScanRequest& request)
{
    const QString channel = QString::number(request.channel);
    return L(QStringLiteral("Skaneeri (RX") + channel + QStringLiteral(" ei võta heli)"),
             QStringLiteral("Scan (RX") + channel + QStringLiteral(" receives no audio)"));
}

ConfirmPrompt D6KScanConfirm::prompt(const D6KScanRequest& request)
{
    ConfirmPrompt prompt{title(), message(request), L("Tühista", "Cancel"), confirmText(request)};
    prompt.destructive = true;
    return prompt;
}

void D6KScanConfirm::start(const D6KScanRequest& request)
{
    D6000Manager::shared().scans().start(request.receiverId, request.fromKHz, request.toKHz, request.channel);
}

// ---- card ------------------------------------------------------------------------------------

CoordD6KScanCard::CoordD6KScanCard(QWidget* parent)
    : FamilyScanCard(QStringLiteral("Digital 6000"), parent)
{
    setObjectName(QStringLiteral("d6kScanCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    m_offlineNote =
        d6kCaption(L("Digital 6000 skaneerimiseks vali Digital 6000 lehel Online (View only režiimis "
                     "skaneerida ei saa).",
                     "To scan with Digital 6000, choose Online on the Digital 6000 page (scanning is "
                     "not possible in View only)."),
                   this);
    m_offlineNote->setObjectName(QStringLiteral("onlineNote"));
    column->addWidget(m_offlineNote);
    m_none =
        d6kCaption(L("Võrgus pole Digital 6000 vastuvõtjaid.", "No Digital 6000 receivers online."), this);
    m_none->setObjectName(QStringLiteral("noReceivers"));
    column->addWidget(m_none);

    m_controls = new QWidget(this);
    auto* controls = new QVBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    auto* pick = new QHBoxLayout;
    pick->addWidget(new QLabel(L("Kanal", "Channel"), m_controls));
    m_channel = new NameComboBox(m_controls);
    m_channel->setObjectName(QStringLiteral("channel"));
    m_channel->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ShellTip::set(m_channel,
                  L("Milline vastuvõtja kanal skaneerib – selle kanali heli katkeb skaneerimise ajaks "
                    "(nagu WSM-is)",
                    "Which receiver channel scans – that channel's audio drops during the scan (as in "
                    "WSM)"));
    connect(m_channel, &QComboBox::activated, this,
            [this] { setChannelId(m_channel->currentData().toString()); });
    pick->addWidget(m_channel, 1);
    controls->addLayout(pick);
    auto* range = new QHBoxLayout;
    m_from = new QLineEdit(m_controls);
    m_from->setObjectName(QStringLiteral("from"));
    m_to = new QLineEdit(m_controls);
    m_to->setObjectName(QStringLiteral("to"));
    range->addWidget(m_from);
    range->addWidget(new QLabel(QStringLiteral("–"), m_controls));
    range->addWidget(m_to);
    auto* unit = new QLabel(QStringLiteral("MHz"), m_controls);
    unit->setForegroundRole(QPalette::PlaceholderText);
    range->addWidget(unit);
    range->addStretch(1);
    m_scan = new QPushButton(L("Skaneeri…", "Scan…"), m_controls);
    m_scan->setObjectName(QStringLiteral("scan"));
    connect(m_scan, &QPushButton::clicked, this, [this] { ask(); });
    range->addWidget(m_scan);
    m_stop = new QPushButton(L("Peata", "Stop"), m_controls);
    m_stop->setObjectName(QStringLiteral("stop"));
    connect(m_stop, &QPushButton::clicked, this, [] { D6000Manager::shared().scans().stop(); });
    range->addWidget(m_stop);
    controls->addLayout(range);
    column->addWidget(m_controls);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    column->addWidget(m_progress);
    m_progressText = d6kCaption(QString(), this);
    m_progressText->setObjectName(QStringLiteral("progressText"));
    column->addWidget(m_progressText);

    UIScale::track(this, [this, column, controls, range] {
        column->setSpacing(UIScale::px(this, 8));
        column->setContentsMargins(UIScale::px(this, 8), UIScale::px(this, 4), UIScale::px(this, 8),
                                   UIScale::px(this, 8));
        controls->setSpacing(UIScale::px(this, 8));
        range->setSpacing(UIScale::px(this, 6));
        m_from->setFixedWidth(UIScale::px(this, 70));
        m_to->setFixedWidth(UIScale::px(this, 70));
    });

    D6000Manager& d6k = D6000Manager::shared();
    const auto first = [] {
        const QList<D6KScanResult>& results = D6000Manager::shared().scans().results();
        return results.isEmpty() ? std::nullopt : std::optional<QString>(results.first().id);
    };
    m_newestResult = first();
    connect(&d6k, &D6000Manager::receiversChanged, this, [this] {
        rebuildOptions();
        sync();
    });
    connect(&d6k, &D6000Manager::scanStateChanged, this, [this] {
        const D6000Manager& m = D6000Manager::shared();
        std::optional<KHzRange> range;
        if (const auto r = m.scans().liveRangeKHz())
            range = KHzRange{r->first, r->second};
        Q_EMIT liveScan({m.scans().livePoints(), range, m.scans().livePositionKHz()});
        sync();
    });
    connect(&d6k, &D6000Manager::scanResultsChanged, this, [this, first] {
        const std::optional<QString> newest = first();
        if (newest == m_newestResult)
            return;
        m_newestResult = newest;
        if (newest)
            Q_EMIT finished(*newest);
    });
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &CoordD6KScanCard::sync);
    rebuildOptions();
    pickDefault();
    sync();
}

QList<D6KStripItem> CoordD6KScanCard::options() const
{
    const QDateTime now = Clock::shared().now();
    QList<D6KStripItem> out;
    for (const D6KStripItem& item : D6000Manager::shared().strips().stripItems()) {
        if (item.receiver.lastSeen && item.receiver.lastSeen->msecsTo(now) < 10000)
            out << item;
    }
    return out;
}

std::optional<D6KStripItem> CoordD6KScanCard::selected() const
{
    for (const D6KStripItem& item : options()) {
        if (item.channel.id == m_channelId)
            return item;
    }
    return std::nullopt;
}

void CoordD6KScanCard::setChannelId(const QString& id)
{
    if (id == m_channelId)
        return;
    m_channelId = id;
    fillRange();
    sync();
}

QString CoordD6KScanCard::fromText() const
{
    return m_from->text();
}

QString CoordD6KScanCard::toText() const
{
    return m_to->text();
}

void CoordD6KScanCard::pickDefault()
{
    if (m_channelId.isEmpty() || !selected()) {
        const QList<D6KStripItem> list = options();
        m_channelId = list.isEmpty() ? QString() : list.first().channel.id;
    }
    fillRange();
    sync();
}

void CoordD6KScanCard::fillRange()
{
    const std::optional<D6KStripItem> item = selected();
    if (!item)
        return;
    const D6000Manager::CarrierRange range = D6000Manager::shared().writes().carrierRange(
        item->receiver.id, QStringLiteral("rx") + QString::number(item->channel.index));
    m_from->setText(d6kMHz(range.lowKHz));
    m_to->setText(d6kMHz(range.highKHz));
}

std::optional<D6KScanRequest> CoordD6KScanCard::ask()
{
    const std::optional<D6KStripItem> item = selected();
    if (!item)
        return std::nullopt;
    const std::optional<qint64> from = D6KScanRules::parseKHz(m_from->text());
    const std::optional<qint64> to = D6KScanRules::parseKHz(m_to->text());
    if (!from || !to)
        return std::nullopt;
    const D6KScanRequest request{QUuid::createUuid(), item->receiver.id, item->channel.index, *from, *to};
    D6KScanConfirm::ask(this, request);
    return request;
}

QString CoordD6KScanCard::scanningText()
{
    const D6000Manager& m = D6000Manager::shared();
    QString name;
    if (m.scans().receiverId()) {
        if (const std::optional<D6KReceiver> receiver = m.receiver(*m.scans().receiverId()))
            name = receiver->name;
    }
    const qint64 percent = std::llround(std::clamp(m.scans().progress().value_or(0.0), 0.0, 1.0) * 100.0);
    return L("Skaneerin: ", "Scanning: ") + name + QStringLiteral(" RX") +
           QString::number(m.scans().channel()) + QStringLiteral(" – ") + QString::number(percent) +
           QStringLiteral(" %");
}

bool CoordD6KScanCard::canScan()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::d6000) &&
           systems.access(OtherSystemKind::d6000) == SystemAccess::online;
}

void CoordD6KScanCard::rebuildOptions()
{
    const QSignalBlocker block(m_channel);
    m_channel->clear();
    for (const D6KStripItem& item : options())
        m_channel->addItem(item.receiver.name + QStringLiteral(" · RX") +
                               QString::number(item.channel.index) + QStringLiteral(" (") +
                               item.channel.displayName() + u')',
                           item.channel.id);
    m_channel->setCurrentIndex(m_channel->findData(m_channelId));
}

void CoordD6KScanCard::sync()
{
    const D6000Manager& m = D6000Manager::shared();
    const bool scanning = m.scans().receiverId().has_value();
    const bool any = !options().isEmpty();
    {
        const QSignalBlocker block(m_channel);
        m_channel->setCurrentIndex(m_channel->findData(m_channelId));
    }
    m_offlineNote->setVisible(!canScan());
    m_none->setVisible(!any);
    m_controls->setVisible(any);
    m_scan->setVisible(!scanning);
    m_stop->setVisible(scanning);
    m_scan->setEnabled(canScan() && selected().has_value());
    m_progress->setVisible(scanning);
    m_progressText->setVisible(scanning);
    if (scanning) {
        m_progress->setValue(
            int(std::lround(std::clamp(m.scans().progress().value_or(0.0), 0.0, 1.0) * 1000)));
        m_progressText->setText(scanningText());
    }
}

#include "ui/zadezavu/ExpandedDeviceDetail.h"

#include "ui/kit/controls/LiveParamGrid.h"
#include "ui/kit/meters/DeviceAntennaInfo.h"
#include "ui/kit/meters/DeviceTexts.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/DeviceRowTexts.h"
#include "zadezavu/store/ZadezavuResourceWriter.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* detailHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(UIScale::font(parent, 11, QFont::Bold));
    return label;
}

} // namespace

const QStringList& ExpandedDeviceDetail::micKeys()
{
    static const QStringList keys{QStringLiteral("micLineSelection"), QStringLiteral("micLowCutHz"),
                                  QStringLiteral("micPreampGain"),    QStringLiteral("cableEmulation"),
                                  QStringLiteral("commandBehavior"),  QStringLiteral("micTestToneEnabled"),
                                  QStringLiteral("micTestToneLevel")};
    return keys;
}

const QStringList& ExpandedDeviceDetail::iemKeys()
{
    static const QStringList keys{
        QStringLiteral("headphoneVolume"),      QStringLiteral("headphoneBalance"),
        QStringLiteral("headphoneVolumeMin"),   QStringLiteral("headphoneVolumeMax"),
        QStringLiteral("headphoneVolumeLimit"), QStringLiteral("headphoneMonoBalanced")};
    return keys;
}

ExpandedDeviceDetail::ExpandedDeviceDetail(ZadezavuStore* store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("deviceDetail"));
    auto* panel = new QHBoxLayout(this);
    // 40 points in from the row's leading edge, 10 above and below.
    panel->setContentsMargins(KitPoints::px(this, 40), KitPoints::px(this, 10), 0, KitPoints::px(this, 10));
    panel->setSpacing(KitPoints::px(this, 14));

    auto* radio = new QVBoxLayout;
    radio->setSpacing(KitPoints::px(this, 8));
    m_antenna = new DeviceAntennaInfo(this);
    radio->addWidget(m_antenna);
    m_rssi = new QLabel(this);
    m_rssi->setTextFormat(Qt::PlainText);
    radio->addWidget(m_rssi);
    auto* lqiLine = new QHBoxLayout;
    auto* lqiTitle = new QLabel(QStringLiteral("LQI"), this);
    lqiTitle->setFont(UIScale::font(this, 9));
    lqiTitle->setForegroundRole(QPalette::PlaceholderText);
    lqiLine->addWidget(lqiTitle);
    m_lqi = new LQIBars(4, this);
    lqiLine->addWidget(m_lqi);
    lqiLine->addStretch(1);
    radio->addLayout(lqiLine);
    radio->addStretch(1);
    panel->addLayout(radio);

    ResourceWriter* writer = ZadezavuResourceWriter::of(store);
    auto* mic = new QVBoxLayout;
    mic->addWidget(detailHeading(QStringLiteral("MIC"), this));
    m_mic = new LiveParamGrid(writer, this);
    m_mic->setCompact(true);
    mic->addWidget(m_mic);
    mic->addStretch(1);
    panel->addLayout(mic);

    auto* iem = new QVBoxLayout;
    m_iemTitle = detailHeading(QStringLiteral("IEM"), this);
    iem->addWidget(m_iemTitle);
    m_iem = new LiveParamGrid(writer, this);
    m_iem->setCompact(true);
    iem->addWidget(m_iem);
    iem->addStretch(1);
    panel->addLayout(iem);
    panel->addStretch(1);
}

void ExpandedDeviceDetail::setDevice(const MobileDevice& device)
{
    if (m_store)
        m_antenna->setData(device, *m_store);
    const std::optional<qint64> rssi = device.hasRadioContact() ? device.rssi() : std::nullopt;
    m_rssi->setText(rssi ? QStringLiteral("RSSI %1 dBm").arg(*rssi) : QStringLiteral("RSSI –"));
    KitPoints::setTip(m_rssi, DeviceTexts::deviceRSSITip(rssi));
    const std::optional<qint64> lqi = DeviceRowTexts::micLqiValue(device);
    m_lqi->setValue(lqi);
    KitPoints::setTip(m_lqi, DeviceTexts::deviceLQITip(QStringLiteral("MIC"), lqi, 4));

    const QString path = ResourcePaths::kPaired + u'/' + QString::number(device.id);
    const JSONValue::Object record = device.json.objectValue().value_or(JSONValue::Object{});
    const QStringList identity{QStringLiteral("mtUid"), QStringLiteral("type")};
    m_mic->setRecord(path, record, micKeys(), identity);
    const bool sek = device.type() == QLatin1String("SEK");
    m_iemTitle->setVisible(sek);
    m_iem->setVisible(sek);
    m_iem->setRecord(path, sek ? record : JSONValue::Object{}, sek ? iemKeys() : QStringList(), identity);
}

#include "links/dante/network/DanteDeviceTableModel.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "links/dante/network/DanteDeviceRules.h"

DanteDeviceTableModel::DanteDeviceTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DanteDeviceTableModel::setRows(QList<Row> rows)
{
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    m_rows = std::move(rows);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount_ - 1));
}

int DanteDeviceTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DanteDeviceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QString DanteDeviceTableModel::text(const DanteDevice& device, Column column)
{
    switch (column) {
    case name: return device.id;
    case model: return DanteDeviceRules::cellText(device.modelText());
    case maker: return DanteDeviceRules::cellText(device.manufacturer);
    case addresses: return DanteDeviceRules::cellText(device.ips.join(QStringLiteral(", ")));
    case sampleRate: return device.sampleRateText();
    case latency: return device.latencyText();
    case tx:
        return DanteDeviceRules::cellText(
            device.txChannels.isEmpty() ? QString() : QString::number(device.txChannels.size()));
    case state: return DanteDeviceRules::isOnline(device) ? QStringLiteral("Online") : L("Kadunud", "Lost");
    case columnCount_: break;
    }
    return {};
}

QString DanteDeviceTableModel::badgeTip(Badge badge, const QString& stationName)
{
    switch (badge) {
    case Badge::filled:
        return L("Zadezavu baasjaam ", "Zadezavu base station ") + stationName +
               L(" – klõps avab selle baasjaama vaate", " – click to open that base station");
    case Badge::outlined:
        return L("Tõenäoliselt Zadezavu baasjaam (sobivat ühendatud baasjaama ei leitud)",
                 "Probably a Zadezavu base station (no matching connected base station found)");
    case Badge::none: break;
    }
    return {};
}

QVariant DanteDeviceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= columnCount_)
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(row.device, Column(index.column()));
    case Qt::ToolTipRole:
        return AppSettings::tooltipsOn() ? DanteDeviceRules::versionTip(row.device) : QString();
    case OnlineRole: return DanteDeviceRules::isOnline(row.device);
    case BadgeRole: return int(row.badge);
    case BadgeTipRole: return AppSettings::tooltipsOn() ? badgeTip(row.badge, row.stationName) : QString();
    default: return {};
    }
}

QVariant DanteDeviceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_)
        return {};
    if (role == Qt::ToolTipRole) {
        if (section != tx || !AppSettings::tooltipsOn())
            return {};
        return L("Saatekanalite arv (mDNS _netaudio-chan teenustest)",
                 "Number of transmit channels (from mDNS _netaudio-chan services)");
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (Column(section)) {
    case name: return L("Seade", "Device");
    case model: return L("Mudel", "Model");
    case maker: return L("Tootja", "Manufacturer");
    case addresses: return L("IP-aadress", "IP address");
    case sampleRate: return L("Sagedus", "Sample rate");
    case latency: return L("Latentsus", "Latency");
    case tx: return QStringLiteral("TX");
    case state: return L("Olek", "Status");
    case columnCount_: break;
    }
    return {};
}

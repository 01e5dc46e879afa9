#include "devices/LevelHistoryPanelModel.h"

#include "foundation/settings/AppLanguage.h"

namespace LevelHistorySelectionMemory {

QSet<QString>& refs()
{
    static QSet<QString> selection;
    return selection;
}

} // namespace LevelHistorySelectionMemory

const std::array<QColor, 10>& LevelHistoryPanelModel::palette()
{
    static const std::array<QColor, 10> colors{
        QColor::fromRgbF(0.3f, 0.6f, 1.0f),   QColor::fromRgbF(1.0f, 0.55f, 0.15f),
        QColor::fromRgbF(0.35f, 0.8f, 0.35f), QColor::fromRgbF(0.95f, 0.3f, 0.35f),
        QColor::fromRgbF(0.7f, 0.45f, 0.95f), QColor::fromRgbF(0.95f, 0.85f, 0.2f),
        QColor::fromRgbF(0.2f, 0.85f, 0.85f), QColor::fromRgbF(1.0f, 0.45f, 0.75f),
        QColor::fromRgbF(0.65f, 0.5f, 0.3f),  QColor::fromRgbF(0.75f, 0.75f, 0.75f)};
    return colors;
}

QColor LevelHistoryPanelModel::colorAt(qsizetype index)
{
    return palette()[std::size_t(index % qsizetype(palette().size()))];
}

LevelHistoryPanelModel::LevelHistoryPanelModel(const LevelHistory& history, QUuid storeId)
    : m_history(history)
    , m_storeKey(LevelHistory::storeKey(storeId))
{
}

QString LevelHistoryPanelModel::ref(const MobileDevice& device) const
{
    return m_storeKey + QLatin1Char('/') + QString::number(device.id);
}

QList<LevelHistoryTrack> LevelHistoryPanelModel::tracksFor(const MobileDevice& device,
                                                           const QColor& color) const
{
    QList<LevelHistoryTrack> list;
    const QString name = device.name();
    for (const QString& key : LevelHistory::deviceKeys(m_storeKey, device.id)) {
        const auto info = m_history.trackInfo().constFind(key);
        if (info == m_history.trackInfo().cend())
            continue;
        list.append(LevelHistoryTrack{key, name + QStringLiteral(" · ") + info->kind, color, ref(device),
                                      name, info->kind});
    }
    return list;
}

QList<LevelHistoryTrack> LevelHistoryPanelModel::tracks(const QList<MobileDevice>& devices) const
{
    QList<LevelHistoryTrack> list;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (m_selected.contains(ref(devices[i])))
            list.append(tracksFor(devices[i], colorAt(i)));
    }
    return list;
}

QStringList LevelHistoryPanelModel::kinds(const MobileDevice& device) const
{
    QStringList list;
    for (const QString& key : LevelHistory::deviceKeys(m_storeKey, device.id)) {
        if (const auto info = m_history.trackInfo().constFind(key); info != m_history.trackInfo().cend())
            list.append(info->kind);
    }
    return list;
}

QString LevelHistoryPanelModel::kindsText(const MobileDevice& device) const
{
    const QStringList list = kinds(device);
    return list.isEmpty() ? L("andmeid pole", "no data") : list.join(QStringLiteral(" · "));
}

QString LevelHistoryPanelModel::rowTip(const MobileDevice& device) const
{
    if (kinds(device).isEmpty())
        return device.name() +
               L(": tasemeid pole veel salvestatud (seade pole ühendatud või audio pole suunatud)",
                 ": no levels recorded yet (device not connected or audio not routed)");
    return device.name() + L(": näita ajalugu (", ": show history (") + kindsText(device) + QLatin1Char(')');
}

QString LevelHistoryPanelModel::allTip(qsizetype count)
{
    return L("Näita kõigi ", "Show the history of all ") + QString::number(count) +
           L(" seadme ajalugu", " devices");
}

void LevelHistoryPanelModel::remember()
{
    LevelHistorySelectionMemory::refs() = m_selected;
}

void LevelHistoryPanelModel::setSelected(const MobileDevice& device, bool on)
{
    if (on)
        m_selected.insert(ref(device));
    else
        m_selected.remove(ref(device));
    remember();
}

void LevelHistoryPanelModel::selectAll(const QList<MobileDevice>& devices)
{
    m_selected.clear();
    for (const MobileDevice& device : devices)
        m_selected.insert(ref(device));
    remember();
}

void LevelHistoryPanelModel::clear()
{
    m_selected.clear();
    remember();
}

void LevelHistoryPanelModel::shown()
{
    m_selected = LevelHistorySelectionMemory::refs();
    applyRequest();
}

bool LevelHistoryPanelModel::applyRequest()
{
    const QSet<QString>& keys = m_history.requestedKeys();
    if (keys.isEmpty())
        return false;
    QSet<QString> refs;
    for (const QString& key : keys) {
        if (const std::optional<QString> device = LevelHistory::deviceRef(key))
            refs.insert(*device);
    }
    m_selected = refs;
    remember();
    return true;
}

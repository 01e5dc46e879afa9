#include "links/shure/psm1000/screen/PSMAddDevicesModel.h"

#include "foundation/net/IPv4Check.h"
#include "foundation/settings/AppLanguage.h"

void PSMAddDevicesModel::appeared(const QStringList& hosts)
{
    m_existing = QSet<QString>(hosts.cbegin(), hosts.cend());
}

void PSMAddDevicesModel::setChecked(const QString& host, bool checked)
{
    if (checked)
        m_checked.insert(host);
    else
        m_checked.remove(host);
}

QList<PSMAddDevicesModel::Row> PSMAddDevicesModel::rows(const QList<PSMFound>& visible,
                                                        const QStringList& hosts,
                                                        const QSet<QString>& removed) const
{
    QList<Row> out;
    for (const PSMFound& found : visible) {
        Row row;
        row.found = found;
        row.isAdded = hosts.contains(found.host);
        row.wasBefore = m_existing.contains(found.host) && !m_addedHere.contains(found.host);
        row.removed = !row.isAdded && removed.contains(found.host);
        row.checked = m_checked.contains(found.host);
        row.source = (found.viaSLP ? QStringLiteral("SLP") : QStringLiteral("TCP")) + QStringLiteral(" · ") +
                     checkText(found.check);
        if (row.isAdded)
            row.trailing = row.wasBefore ? L("✓ Juba lisatud", "✓ Already added") : L("✓ Lisatud", "✓ Added");
        out.append(row);
    }
    return out;
}

QStringList PSMAddDevicesModel::checkedAddable(const QList<PSMFound>& visible, const QStringList& hosts) const
{
    QStringList out;
    for (const PSMFound& found : visible)
        if (!hosts.contains(found.host) && m_checked.contains(found.host))
            out.append(found.host);
    return out;
}

QStringList PSMAddDevicesModel::addableAll(const QList<PSMFound>& visible, const QStringList& hosts,
                                           const QSet<QString>& removed)
{
    QStringList out;
    for (const PSMFound& found : visible)
        if (!hosts.contains(found.host) && !removed.contains(found.host))
            out.append(found.host);
    return out;
}

std::optional<QString> PSMAddDevicesModel::add(const QStringList& hosts,
                                               const std::function<bool(const QString&)>& addHost)
{
    int count = 0;
    for (const QString& host : hosts) {
        if (!addHost(host))
            continue;
        m_addedHere.insert(host);
        m_checked.remove(host);
        ++count;
    }
    if (count < 2)
        return std::nullopt;
    return L("Lisatud %1 saatjat", "Added %1 transmitters").arg(count);
}

std::optional<QString> PSMAddDevicesModel::ManualResult::toast() const
{
    if (kind != Manual::alreadyAdded)
        return std::nullopt;
    return host + L(" on juba lisatud", " is already added");
}

PSMAddDevicesModel::ManualResult
PSMAddDevicesModel::addTyped(const QString& text, const QStringList& hosts,
                             const std::function<bool(const QString&)>& addManual)
{
    const QString host = text.trimmed();
    if (host.isEmpty())
        return {Manual::nothing, host};
    if (!IPv4Check::octets(host) && host.contains(u' '))
        return {Manual::beep, host};
    if (hosts.contains(host))
        return {Manual::alreadyAdded, host};
    if (!addManual(host))
        return {Manual::beep, host};
    m_addedHere.insert(host);
    return {Manual::added, host};
}

QString PSMAddDevicesModel::checkText(PSMFoundCheck check)
{
    switch (check) {
    case PSMFoundCheck::checking: return L("TCP 2202 kontroll…", "Checking TCP 2202…");
    case PSMFoundCheck::ok: return QStringLiteral("TCP 2202 ✓");
    case PSMFoundCheck::failed: return L("TCP 2202 ei vasta", "TCP 2202 not answering");
    }
    return {};
}

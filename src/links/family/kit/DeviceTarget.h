#pragma once

#include "platform/ServiceBrowser.h"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

/// Where a family reaches one device: an address the user typed, or a
/// service a DNS-SD browse found (resolved to an address when it is used).
struct DeviceTarget
{
    /// "ip:" + the typed text, or "svc:" + the service's instance name.
    QString key;
    /// The address or host name; for a found service empty (resolve it)
    /// until the family notes where it answered.
    QString host;
    /// The port; 0: the family's own.
    quint16 port = 0;
    /// The service a browse found; nothing for a typed address.
    std::optional<ServiceEndpoint> service;
    /// The text shown for the device until it names itself.
    QString display;
    /// Typed in by the user (else found by browsing).
    bool typed = false;

    [[nodiscard]] static QString typedKey(const QString& text) { return QStringLiteral("ip:") + text; }
    [[nodiscard]] static QString foundKey(const QString& serviceName)
    {
        return QStringLiteral("svc:") + serviceName;
    }

    friend bool operator==(const DeviceTarget&, const DeviceTarget&) = default;
};

/// The family's reading of a typed address ("host", "host:port") into the
/// target's host and port (and a display text, if the family shows another
/// than the host); nothing refuses the text. The manager base fills in the
/// key and marks it typed.
using TypedTargetReader = std::function<std::optional<DeviceTarget>(const QString& text)>;

/// Brings the found targets in line with a browse's current services: each
/// service is keyed "svc:" + its name (the first of a name wins), a found
/// target no longer seen leaves `targets` (after `dropped` is told its
/// key), a new one joins. Typed targets stay. True when a target joined.
bool mergeFoundTargets(const QList<ServiceEndpoint>& found, QMap<QString, DeviceTarget>& targets,
                       const std::function<void(const QString& key)>& dropped);

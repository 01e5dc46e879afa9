#pragma once

#include <QMetaType>
#include <QString>

/// One base station found on the network by the station search.
struct DiscoveredStation
{
    QString id;       ///< the probed address; equal to ip
    QString ip;       ///< IPv4 address in dotted form
    QString name;     ///< device name, else the DNS-SD instance name; may be empty
    QString serial;   ///< as the station sent it; may be empty
    QString product;  ///< may be empty
    QString source;   ///< "mDNS" when DNS-SD found it at any time in the run, else "scan"
    QString firmware; ///< firmware version, else the protocol version; may be empty
    /// SHA-256 fingerprint of the certificate the station showed to the probe
    /// (CertificateTrust form), empty when none was seen. Everything above
    /// comes from requests without login and proves nothing by itself.
    QString certificate;

    friend bool operator==(const DiscoveredStation&, const DiscoveredStation&) = default;
};

Q_DECLARE_METATYPE(DiscoveredStation)

#pragma once

#include "foundation/net/SSC.h"

#include <QCoroTask>
#include <QString>

/// What one address answered when asked who it is: name, identity and the
/// first Ethernet MAC address, which names the receiver (separators removed,
/// upper case). The probe does not judge whether the device is an EM 6000.
///
///     const D6KProbe probe = co_await D6KProbe::run(SSCEndpoint::hostPort("10.0.0.7"));
///     if (probe.reachable) … probe.id == "0A1B2C3D4E5F"
struct D6KProbe
{
    bool reachable = false;
    QString id; ///< the first MAC without ":" and "-", upper case; empty when not reported
    QString host;
    QString name;
    QString product;
    QString firmware;

    /// The four paths asked, in order: name, product, firmware, MAC list.
    [[nodiscard]] static const QList<QStringList>& paths();
    /// Reads an answered (or unanswered) question.
    [[nodiscard]] static D6KProbe fromResult(const SSC::GetResult& result);
    /// Asks the endpoint (resolved: host and port) once, with the exchange's
    /// one retry; traffic counts under "Digital 6000".
    [[nodiscard]] static QCoro::Task<D6KProbe> run(SSCEndpoint endpoint);

    friend bool operator==(const D6KProbe&, const D6KProbe&) = default;
};

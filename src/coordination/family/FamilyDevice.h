#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

/// One channel of a device as its family's link holds it.
struct FamilyChannel
{
    /// The link's channel key ("<device id>/rx1" for Digital 6000,
    /// "<device id>/1" for the other families).
    QString id;
    /// The channel's number as the family counts it (EW-DX from 0).
    qint64 index = 0;
    QString name;
    std::optional<qint64> frequencyKHz;

    friend bool operator==(const FamilyChannel&, const FamilyChannel&) = default;
};

/// One device a family's link holds, planned placeholders ("offline-…")
/// included, with what the plan sync reads of it. Which of `connected` and
/// `lastSeen` decide whether it is live is the reader's per-family rule.
struct FamilyDevice
{
    /// The link's device id: the receiver id for Digital 6000, the host for
    /// every other family.
    QString id;
    QString host;
    /// The device's name as it reports it (may be empty).
    QString name;
    /// The model text (may be empty).
    QString model;
    /// Connected (PSM 1000, Axient Digital, ULX-D) or online (EW-DX).
    bool connected = false;
    /// When the device last answered; none when it never did.
    std::optional<QDateTime> lastSeen;
    /// Why the device cannot be written now, as the link words it.
    std::optional<QString> error;
    /// In the link's own order.
    QList<FamilyChannel> channels;

    friend bool operator==(const FamilyDevice&, const FamilyDevice&) = default;
};

/// A device the link found on the network, whether or not it is added.
struct FamilyFound
{
    /// The id the link would hold it under (Digital 6000); else the host.
    QString id;
    /// The host name or address the link found; may be empty when only
    /// `address` is known.
    QString host;
    /// The found IP address.
    QString address;
    /// The found name (a service name for EW-DX); may be empty.
    QString name;
    /// The model as the link words it.
    QString product;
    /// The device speaks its family's older protocol (no password).
    bool legacy = false;
    /// The link holds it already or the user removed it.
    bool held = false;

    friend bool operator==(const FamilyFound&, const FamilyFound&) = default;
};

#pragma once

#include <QString>

/// State of the TCP 2202 check of a found host, in this order.
enum class PSMFoundCheck : quint8 {
    checking, ///< probe running
    ok,       ///< accepted a connection and named a model of the asking family
    failed,
};

/// A host a Shure family found by the SLP search, the subnet scan or by hand.
struct PSMFound
{
    QString host; ///< IPv4 address
    QString name; ///< the DEVICE_NAME the probe read, empty when none
    bool viaSLP = false;
    bool shureHint = false; ///< the SLP answer mentioned Shure
    PSMFoundCheck check = PSMFoundCheck::checking;

    friend bool operator==(const PSMFound&, const PSMFound&) = default;
};

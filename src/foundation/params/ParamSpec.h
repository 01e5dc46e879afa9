#pragma once

#include "foundation/params/ParamKind.h"

#include <QString>

/// How one editable member of a device, RF-channel or audio-port object is
/// edited: its key, the label shown (in the language current when this
/// description was made) and the control with its range or choices. Made by Params::spec().
struct ParamSpec
{
    QString key;
    QString label;
    ParamKind kind;

    friend bool operator==(const ParamSpec&, const ParamSpec&) = default;
};

#pragma once

#include "foundation/families/OtherSystemKind.h"

/// The families the self-checks work with, chosen by the composition root
/// (the checks name none): a two-channel receiver family, a two-channel
/// transmitter family and a four-channel network receiver family, which
/// also answers the checks of its own link (FamilySelfCheckRole). The
/// reports call them "d6000"/"d6k", "psm" and "ewdx".
struct SelfCheckFamilies
{
    OtherSystemKind receivers;
    OtherSystemKind transmitters;
    OtherSystemKind networkReceivers;
};

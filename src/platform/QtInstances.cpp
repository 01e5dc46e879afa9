#include "platform/QtInstances.h"

CVAIR_QT_INSTANCES();

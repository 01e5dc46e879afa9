// Compiled on its own: with the switch below, the header's declaration lines
// are the definitions.
#define CVAIR_UI_INSTANCES

#include "ui/kit/WidgetInstances.h"

// The lists of the family contract's records, compiled here once (see
// platform/QtInstances.h): with the switch below, each header's declaration
// line is the definition.
#define CVAIR_FAMILIES_INSTANCES

#include "links/family/FamilyRecords.h"

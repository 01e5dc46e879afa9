#include "support/FamilyTestBase.h"

#include "app/compose/AppCore.h"
#include "session/records/PlanWrites.h"

FamilyTestBase::FamilyTestBase()
{
    AppCore::wirePlanWrites();
}

FamilyTestBase::~FamilyTestBase()
{
    PlanWrites::setWriter({});
}

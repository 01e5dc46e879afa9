#include "support/FamilyTestBase.h"

#include "app/compose/AppCore.h"
#include "records/session/PlanWrites.h"

FamilyTestBase::FamilyTestBase()
{
    AppCore::wirePlanWrites();
}

FamilyTestBase::~FamilyTestBase()
{
    PlanWrites::setWriter({});
}

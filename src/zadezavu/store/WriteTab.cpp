#include "zadezavu/store/WriteTab.h"

#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/ZadezavuStore.h"

WriteTab WriteTab::of(const std::shared_ptr<ZadezavuStore>& handle)
{
    if (!handle)
        return {};
    return {StationFaces::shared(handle), &handle->writes(), &handle->connection(), &handle->usage()};
}

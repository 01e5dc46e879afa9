/*
 * Keeps the window's navigation, sheet flags and page zoom keys, and signals when they change. The
 * setters for sections and pages all end in navigate(), the one place that stores the target and
 * emits navigationChanged(). The zoom key is worked out from that stored target: an open page
 * decides it, otherwise the section does.
 */
#include "shell/AppModel.h"

AppModel::AppModel(QObject* parent)
    : QObject(parent)
{
    connect(&m_zoom, &PageZoomMemory::changed, this, &AppModel::zoomChanged);
}

AppModel::~AppModel() = default;

// ---- navigation ------------------------------------------------------------------------------

void AppModel::navigate(const Navigation& to)
{
    // Going where one already is emits nothing, so views are not rebuilt for it.
    if (m_navigation == to)
        return;
    m_navigation = to;
    // The manual is not remembered, so m_stationSection still holds the last other section while
    // it is open.
    if (to.section != AppSection::manual)
        m_stationSection = to.section;
    Q_EMIT navigationChanged();
}

void AppModel::setSection(AppSection section)
{
    navigate(Navigation{section, std::nullopt});
}

void AppModel::closePage()
{
    navigate(Navigation{m_navigation.section, std::nullopt});
}

void AppModel::setOtherSystem(std::optional<OtherSystemKind> kind)
{
    if (kind)
        navigate(Navigation{m_navigation.section, Navigation::Page(*kind)});
    else if (m_navigation.otherSystem())
        closePage();
}

void AppModel::setFreqPage(std::optional<FreqPage> page)
{
    if (page)
        navigate(Navigation{m_navigation.section, Navigation::Page(*page)});
    else if (m_navigation.freqPage())
        closePage();
}

void AppModel::setHubPage(std::optional<HubPage> page)
{
    if (page)
        navigate(Navigation{m_navigation.section, Navigation::Page(*page)});
    else if (m_navigation.hubPage())
        closePage();
}

// ---- sheets ----------------------------------------------------------------------------------

void AppModel::setFlag(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    Q_EMIT sheetsChanged();
}

void AppModel::setSyncRequest(std::optional<OfflineSyncRequest> request)
{
    // Unlike setFlag(), this does not compare first: setting an equal request signals again.
    m_syncRequest = std::move(request);
    Q_EMIT sheetsChanged();
}

// ---- page zoom -------------------------------------------------------------------------------

QString AppModel::zoomKey(AppSection section) const
{
    // The host is asked for at each call, so the key follows what m_stationHost answers at that
    // moment.
    return PageZoomMemory::stationKey(m_stationHost ? m_stationHost() : QString(), section);
}

QString AppModel::currentZoomKey() const
{
    if (const std::optional<HubPage> page = hubPage())
        return PageZoomMemory::hubKey(*page);
    if (const std::optional<FreqPage> page = freqPage())
        return PageZoomMemory::freqKey(*page);
    if (const std::optional<OtherSystemKind> kind = otherSystem())
        return PageZoomMemory::otherKey(*kind);
    return zoomKey(m_navigation.section);
}

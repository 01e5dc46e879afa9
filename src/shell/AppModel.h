#pragma once

#include "shell/Navigation.h"
#include "shell/PageZoomMemory.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class StationRead;

/// A request to send an offline station's plan to a real one (the sheet's
/// identity and the source tab's read face).
struct OfflineSyncRequest
{
    QUuid id = QUuid::createUuid();
    std::shared_ptr<StationRead> source; ///< held while the request stands
};

/// The application model: where the main window is (one Navigation value),
/// the sheets the shell shows over it (network search, planned devices,
/// session sync, offline sync) and the remembered page zoom. Pages, the
/// sidebar, the menus, tips and self-checks navigate through it; the station
/// manager keeps the base-station tabs and forwards its navigation names here.
///
/// Navigation rules: at most one of the family, hub and frequency pages is
/// open; opening one closes the other two, closing one ("none") closes
/// nothing else, and setting the section (even to the one shown) closes
/// whichever is open. navigationChanged is told once per change of the value.
///
///     AppModel& app = manager.app();
///     app.setFreqPage(FreqPage::coordination);  // closes a family or hub page
///     app.setSection(AppSection::rf);           // closes the frequency page
///
/// Made by the composition root (or by a station manager made without one)
/// and outliving everything that holds a reference to it. GUI thread.
class AppModel : public QObject
{
    Q_OBJECT
public:
    /// Loads the remembered page zoom ("zoomLevels").
    explicit AppModel(QObject* parent = nullptr);
    ~AppModel() override;

    // ---- navigation -------------------------------------------------------------------------
    [[nodiscard]] const Navigation& navigation() const { return m_navigation; }
    [[nodiscard]] AppSection section() const { return m_navigation.section; }
    [[nodiscard]] std::optional<OtherSystemKind> otherSystem() const { return m_navigation.otherSystem(); }
    [[nodiscard]] std::optional<FreqPage> freqPage() const { return m_navigation.freqPage(); }
    [[nodiscard]] std::optional<HubPage> hubPage() const { return m_navigation.hubPage(); }

    /// A page of the active base station; closes a family, hub or frequency page (even for the same section).
    void setSection(AppSection section);
    /// A family's page, which closes a hub or frequency page; none closes only a family page.
    void setOtherSystem(std::optional<OtherSystemKind> kind);
    /// A frequency page, which closes a family or hub page; none closes only a frequency page.
    void setFreqPage(std::optional<FreqPage> page);
    /// A hub page, which closes a family or frequency page; none closes only a hub page.
    void setHubPage(std::optional<HubPage> page);
    /// Back to the base station's own page: closes whichever page is open; the section stays.
    void closePage();
    /// The base station's page shown last other than the manual (the page
    /// the context help over the manual stands for); overview at first.
    [[nodiscard]] AppSection stationSection() const { return m_stationSection; }

    // ---- sheets ---------------------------------------------------------------------------
    [[nodiscard]] bool showNetworkSearch() const { return m_showNetworkSearch; }
    void setShowNetworkSearch(bool on) { setFlag(m_showNetworkSearch, on); }
    [[nodiscard]] bool showPlanned() const { return m_showPlanned; }
    void setShowPlanned(bool on) { setFlag(m_showPlanned, on); }
    [[nodiscard]] bool showSync() const { return m_showSync; }
    void setShowSync(bool on) { setFlag(m_showSync, on); }
    /// The offline sync sheet is shown for the request's source while one is set.
    [[nodiscard]] std::optional<OfflineSyncRequest> syncRequest() const { return m_syncRequest; }
    /// Every call is told (a new request replaces an open sheet).
    void setSyncRequest(std::optional<OfflineSyncRequest> request);
    /// Asks the window for the feedback sheet (it captures the window first).
    void requestFeedback() { Q_EMIT feedbackRequested(); }

    // ---- page zoom ------------------------------------------------------------------------
    [[nodiscard]] const QMap<QString, double>& zoom() const { return m_zoom.levels(); }
    [[nodiscard]] double zoomLevel(const QString& key) const { return m_zoom.level(key); }
    void setZoom(double factor, const QString& key) { m_zoom.set(factor, key); }
    void resetAllZoom() { m_zoom.resetAll(); }
    /// The zoom of a station's pages, for the same station opened under another host.
    void copyStationZoom(const QString& fromHost, const QString& toHost)
    {
        m_zoom.copyStation(fromHost, toHost);
    }
    /// The key of a page of the base station on screen (its host, as the station host source tells it).
    [[nodiscard]] QString zoomKey(AppSection section) const;
    /// The key of the page on screen: a hub, frequency or family page's, else the section's.
    [[nodiscard]] QString currentZoomKey() const;
    /// Where the station pages' keys take the host of the base station on screen from (the
    /// station manager sets it; unset, or cleared with an empty function, the host is empty).
    void setStationHost(std::function<QString()> host) { m_stationHost = std::move(host); }

Q_SIGNALS:
    void navigationChanged();
    void sheetsChanged();
    void feedbackRequested();
    void zoomChanged();

private:
    void navigate(const Navigation& to);
    void setFlag(bool& flag, bool on);

    Navigation m_navigation;
    AppSection m_stationSection = AppSection::overview;
    bool m_showNetworkSearch = false;
    bool m_showPlanned = false;
    bool m_showSync = false;
    std::optional<OfflineSyncRequest> m_syncRequest;
    PageZoomMemory m_zoom;
    std::function<QString()> m_stationHost;
};

#pragma once

#include "coordination/external/ExternalEquipment.h"
#include "coordination/external/ScanCarrierMarker.h"
#include "coordination/rfplanning/RFPlanning.h"
#include "records/coordination/CoordinatorSettings.h"

#include <QColor>
#include <QObject>
#include <functional>

/// Other parties' radio equipment, kept in projects of groups: the one
/// process-wide store (shared(), reset in tests), read by coordination as
/// channels, exclusions, chart carriers and bands, and written back by
/// applyPlan. There is always at least one project.
///
/// Stored in the user defaults: "external.projects" (a data value holding
/// the JSON array of the projects) and "external.activeProject" (the active
/// project's UUID text). Every change is written at once. A stored list is
/// read project by project: unreadable projects are left out, and the whole
/// stored value is set aside under "external.projects.unreadable" before the
/// next save replaces it. Frequencies are whole kHz. GUI thread only.
class ExternalDevices : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kKey = "external.projects";
    static constexpr auto kActiveKey = "external.activeProject";
    static constexpr auto kUnreadableKey = "external.projects.unreadable";

    /// Loads the stored state as reloadFromDefaults() does.
    explicit ExternalDevices(QObject* parent = nullptr);
    static ExternalDevices& shared();

    /// The colour of external carriers on the chart.
    [[nodiscard]] static QColor color();

    [[nodiscard]] const QList<ExternalProject>& projects() const { return m_projects; }
    [[nodiscard]] std::optional<QUuid> activeId() const { return m_activeId; }
    /// Publishes and writes the id (an absent id removes the stored entry).
    void setActiveId(std::optional<QUuid> id);
    /// The project named by activeId, else the first.
    [[nodiscard]] std::optional<ExternalProject> active() const;
    /// The active project's enabled groups, in its order.
    [[nodiscard]] QList<ExternalGroup> enabledGroups() const;

    /// Replaces projects and the active id with the stored state; an empty
    /// or unreadable list gives one unsaved project "My project".
    void reloadFromDefaults();

    /// Appends a project ("New project" for an empty name) and makes it active.
    void newProject(const QString& name);
    /// The text unchanged, empty included.
    void renameActive(const QString& name);
    /// The last project gives way to a fresh "My project"; the first becomes active.
    void deleteActive();
    /// Replaces the active project's group with the same id, else appends it.
    void upsert(const ExternalGroup& group);
    void remove(const QUuid& groupId);
    /// Stores the list even when no group has the id.
    void setEnabled(const QUuid& groupId, bool enabled);

    /// The channels of the enabled narrowband groups: "ext/<group>/<index>".
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const;
    /// One range per listed frequency of the enabled wideband and fixed groups.
    [[nodiscard]] QList<CoordExclusion> exclusions() const;
    /// One marker per listed frequency of the enabled narrowband groups.
    [[nodiscard]] QList<ScanCarrierMarker> carriers() const;
    /// One band per listed frequency of the enabled wideband and fixed groups.
    [[nodiscard]] QList<RFStationBand> bands() const;
    /// Takes each coordinated group's frequencies from the plan when the plan
    /// holds all of its channels; returns how many groups changed.
    int applyPlan(const CoordPlan& plan);

    /// A frequency text in Hz, kHz or MHz (told by size; "," as decimal
    /// point, blanks and "MHz" ignored) as whole kHz within 25 000–6 000 000.
    [[nodiscard]] static std::optional<qint64> parseKHz(const QString& text);
    /// The frequencies of a typed or pasted list in kHz, in text order,
    /// duplicates kept: tokens between line feeds, ";", blanks and tabs; a
    /// token like "606,5" (digits, one comma, 1–3 digits, no point) is one
    /// number with a decimal comma, any other is cut at its commas; each
    /// piece read as parseKHz() reads it.
    [[nodiscard]] static QList<qint64> parseList(const QString& text);

    /// The active project as delimited text (ExternalCSV).
    [[nodiscard]] QString exportCSV() const;
    /// Adds the groups a text gives to the active project; returns the
    /// number of frequencies read (0: nothing changed).
    int importCSV(const QString& text, const QString& fileName);

    /// The stored projects read one by one; nothing when the value is no
    /// JSON array. `complete` tells whether every element was readable.
    [[nodiscard]] static std::optional<QList<ExternalProject>> decode(const QByteArray& bytes,
                                                                      bool* complete = nullptr);

Q_SIGNALS:
    void projectsChanged();
    void activeIdChanged();

private:
    void save();
    void mutateActive(const std::function<void(ExternalProject&)>& change);
    [[nodiscard]] static ExternalProject defaultProject();

    QList<ExternalProject> m_projects;
    std::optional<QUuid> m_activeId;
};

#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/SystemAccess.h"
#include "links/family/FamilyRecords.h"
#include "records/session/SessionRecords.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// The orders in which the application visits the families, each as its
/// Parts give it. A family takes part in an order when its descriptor gives
/// it a rank there.
enum class FamilyOrder : quint8 {
    coordination, ///< channels gathered for coordination and the spectrum analysis
    liveFeed,     ///< channels posted by the live feed
    backups,      ///< backup frequencies searched family after family
    planning,     ///< planned devices of the work session and binding them
};

/// A device model that the family's devices can be planned as, before any
/// hardware is there: the model decides the product code, the default base
/// of the device names and the channel count.
struct FamilyPlannableModel
{
    QString label;     ///< the full model name
    QString shortName; ///< the default base of new device names
    QString product;   ///< stored as the planned device's product
    int channels = 0;

    friend bool operator==(const FamilyPlannableModel&, const FamilyPlannableModel&) = default;
};

/// A device a planned device can be bound to, as the family names it.
struct FamilyCandidate
{
    QString id;
    QString host;
    QString name;

    friend bool operator==(const FamilyCandidate&, const FamilyCandidate&) = default;
};

/// A device found on the network and not yet added, as the binding list
/// shows it.
struct FamilyWaitingDevice
{
    QString id;
    QString host;
    QString name;
    QString product;
    /// Adding it asks for a password.
    bool needsPassword = false;

    friend bool operator==(const FamilyWaitingDevice&, const FamilyWaitingDevice&) = default;
};

/// One device of a removal request as the confirmation lists it.
struct FamilyRemovalRow
{
    QString name;
    /// Model, host and channels, joined by " · ".
    QString detail;

    friend bool operator==(const FamilyRemovalRow&, const FamilyRemovalRow&) = default;
};

/// A planned device an imported frequency list creates for rows that have
/// no channel: its product and the word its name is built from.
struct FamilyImportDevice
{
    QString product;
    QString nameWord;

    friend bool operator==(const FamilyImportDevice&, const FamilyImportDevice&) = default;
};

/// How one live channel of the family reads in the live feed.
struct FamilyLiveReport
{
    QString host;
    /// The device's display name.
    QString device;
    /// "RX 1", "CH 1", …
    QString channel;
    std::optional<bool> onAir;
    /// The highest RF level is reported (while on air).
    bool reportsLevel = true;
    /// The battery as reported (while on air).
    std::optional<QString> battery;

    /// "80%" for a percentage; nothing for none.
    [[nodiscard]] static std::optional<QString> percentText(std::optional<int> percent);
};

/// What a family is besides its live object: its names and colour, the
/// orders it takes part in, and the family's own rules that the session,
/// coordination and the views apply to what it reports. One per family,
/// written in the family's folder and registered with its object
/// (FamilyRegistry); it holds no state and answers without the family's
/// object, so a stand-in object (a test's fake) keeps its family's rules.
///
/// Every rule has the behaviour most families share as its default; a
/// family overrides what its Parts give it otherwise. Texts are in the
/// interface language of the call.
class FamilyDescriptor
{
public:
    /// The family's descriptor, with what it says of itself everywhere it is
    /// named (OtherSystemKind takes the facts when the family registers).
    FamilyDescriptor(OtherSystemKind kind, FamilyFacts facts);
    /// The default rules of a family already registered, with its facts.
    explicit FamilyDescriptor(OtherSystemKind kind);
    virtual ~FamilyDescriptor();
    FamilyDescriptor(const FamilyDescriptor&) = delete;
    FamilyDescriptor& operator=(const FamilyDescriptor&) = delete;

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }
    /// The family's names, symbol, manual places, carried settings and self-checks.
    [[nodiscard]] const FamilyFacts& facts() const { return m_facts; }

    // ---- names and look ---------------------------------------------------------------------
    /// The family's name (OtherSystemKind::title()).
    [[nodiscard]] QString title() const;
    /// The name on the spectrum views' chips and legends ("Digital 6000",
    /// "PSM 1000"); the title by default.
    [[nodiscard]] virtual QString chipName() const;
    /// The family word of the spectrum hover read-out ("PSM1000"); the chip
    /// name by default.
    [[nodiscard]] virtual QString spectrumName() const;
    /// The colour of the family's carriers on every chart and legend (sRGB,
    /// full opacity); an orange by default.
    [[nodiscard]] virtual QColor carrierColor() const;
    /// The stored key of the spectrum page's switch that shows the family's
    /// carriers ("hub.showD6000"); empty when the page has none. A family
    /// with a switch has a row of its own in every spectrum legend
    /// (FamilyRegistry::spectrumKinds()).
    [[nodiscard]] virtual QString spectrumSwitchKey() const { return {}; }
    /// Whether a base station's scan legend shows the family's switch while
    /// the family knows no device (else only once it knows one).
    [[nodiscard]] virtual bool scanLegendAlways() const { return false; }
    /// The modes a user may pick, in the order shown (OtherSystemKind).
    [[nodiscard]] QList<SystemAccess> accessChoices() const;
    /// The family follows switch and mode changes through its access role,
    /// before they are announced (its object is created for it); a family
    /// that does not follows the announcement itself, when it exists.
    [[nodiscard]] virtual bool hearsAccessChanges() const { return false; }
    /// The family's rank in `order` (lower first); nothing when it takes no
    /// part.
    [[nodiscard]] virtual std::optional<int> rank(FamilyOrder order) const;
    /// Opening or starting a work session reloads the family's state from
    /// the user defaults (FamilyDevicesRole::reloadFromDefaults()); by
    /// default the families that keep the work's planned devices do.
    [[nodiscard]] virtual bool reloadsWithSession() const;

    // ---- planned devices and binding -----------------------------------------------------------
    /// The first channel number of a new planned device (1 by default).
    [[nodiscard]] virtual qint64 firstChannelIndex() const { return 1; }
    /// The key of channel `index` of a device: "<id>/<index>" by default.
    [[nodiscard]] virtual QString channelKey(const QString& deviceId, qint64 index) const;
    /// The label of a live channel: "CH <index>" by default.
    [[nodiscard]] virtual QString channelLabel(qint64 index) const;
    /// The models a device can be planned as, in the order offered (none by
    /// default: the family cannot be planned).
    [[nodiscard]] virtual QList<FamilyPlannableModel> plannableModels() const { return {}; }
    /// The label of a planned channel while devices are being planned; the
    /// live label by default. Never depends on the interface language.
    [[nodiscard]] virtual QString plannedChannelLabel(qint64 index) const { return channelLabel(index); }
    /// A live device's channels in the order a binding shows them (as held
    /// by default).
    [[nodiscard]] virtual QList<FamilyChannel> bindingOrder(QList<FamilyChannel> channels) const;
    /// The identifier a plan binds a held device under (its id by default).
    [[nodiscard]] virtual QString bindingId(const FamilyDevice& device) const { return device.id; }
    /// Whether a held device is live at `now` (never, by default).
    [[nodiscard]] virtual bool isLive(const FamilyDevice& device, const QDateTime& now) const;
    /// Whether a held (not planned) device counts as online in the family's
    /// device count at `now`; as isLive() by default.
    [[nodiscard]] virtual bool countsOnline(const FamilyDevice& device, const QDateTime& now) const
    {
        return isLive(device, now);
    }
    /// A held device as a binding candidate.
    [[nodiscard]] virtual FamilyCandidate candidate(const FamilyDevice& device) const;
    /// A found device as the binding list shows it; nothing leaves it out.
    [[nodiscard]] virtual std::optional<FamilyWaitingDevice> waitingDevice(const FamilyFound& found) const;
    /// Adding a found device hands the password on (false by default).
    [[nodiscard]] virtual bool addTakesPassword() const { return false; }
    /// A held device's display name; `fallback` (its id) when it has none.
    [[nodiscard]] virtual QString deviceName(const FamilyDevice& device, const QString& fallback) const;
    /// A live device as the work session writes it (ids, hosts and products
    /// by the family's rules); unchanged by default.
    [[nodiscard]] virtual SessionDevice sessionDevice(SessionDevice device) const { return device; }

    // ---- removal ------------------------------------------------------------------------------
    /// The family's devices can be removed from the application.
    [[nodiscard]] virtual bool removable() const { return true; }
    /// The row a removal request shows for `id`, given what the family lists
    /// under it; nothing leaves the id out.
    [[nodiscard]] virtual std::optional<FamilyRemovalRow>
    removalRow(const QString& id, const std::optional<FamilyDeviceListing>& listed) const;
    /// What removal means for a real device of the family.
    [[nodiscard]] virtual QString removalText() const { return {}; }

    // ---- live feed and imports -----------------------------------------------------------------
    /// How a live channel reads in the live feed; nothing: the family posts
    /// none.
    [[nodiscard]] virtual std::optional<FamilyLiveReport> liveReport(const LiveChannelReading& reading) const;
    /// The maker word a row of an imported frequency list must name for the
    /// family (lower case; empty: the family takes no rows).
    [[nodiscard]] virtual QString importMaker() const { return {}; }
    /// The series words one of which such a row's series must contain (lower
    /// case, without blanks and hyphens).
    [[nodiscard]] virtual QStringList importSeries() const { return {}; }
    /// The planned two-channel device such rows are given when they have no
    /// channel; nothing: the family creates none.
    [[nodiscard]] virtual std::optional<FamilyImportDevice> importDevice() const { return std::nullopt; }

private:
    OtherSystemKind m_kind;
    FamilyFacts m_facts;
};

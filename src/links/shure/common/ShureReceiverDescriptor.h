#pragma once

#include "links/family/FamilyDescriptor.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

/// What a Shure receiver family's descriptor tells its own way.
struct ShureReceiverFacts
{
    /// The family's name on a channel chip.
    QString chipName;
    /// The colour of its carriers; the default when invalid.
    QColor carrierColor;
    /// The spectrum's switch for the family's carriers.
    QString spectrumSwitchKey;
    /// The family's place in coordination, the live feed, backups and planning.
    int coordinationRank = 0;
    int liveFeedRank = 0;
    int backupsRank = 0;
    int planningRank = 0;
    /// The models a plan may add and their channel counts; a model is its
    /// own label, short name and product.
    QList<std::pair<QString, int>> plannableModels;
    /// The button that adds a removed receiver again, as the removal text names it.
    QString addButtonEt;
    QString addButtonEn;
    /// The series an imported row of maker "shure" names for the family.
    QStringList importSeries;
    /// The model of an imported row's receiver, also its name word.
    QString importModel;
    /// The model a receiver of `channels` channels is taken for when it reports none.
    QString (*defaultModel)(qsizetype channels) = nullptr;
    /// The model a removal row shows when the family lists none.
    QString removalModel;
    /// The transmitter type a receiver reports while no transmitter is on air.
    QString unknownTransmitter;
};

/// The descriptor of a Shure receiver family (Axient Digital, ULX-D) from
/// its facts: a receiver is held by its host, live while connected and
/// heard in the last 30 s, and named by its own name, else its model (or
/// the model its channel count implies) and its host.
class ShureReceiverDescriptor final : public FamilyDescriptor
{
public:
    ShureReceiverDescriptor(OtherSystemKind kind, FamilyFacts facts, ShureReceiverFacts receivers);

    QString chipName() const override { return m_facts.chipName; }
    QColor carrierColor() const override
    {
        return m_facts.carrierColor.isValid() ? m_facts.carrierColor : FamilyDescriptor::carrierColor();
    }
    QString spectrumSwitchKey() const override { return m_facts.spectrumSwitchKey; }
    std::optional<int> rank(FamilyOrder order) const override;
    QList<FamilyPlannableModel> plannableModels() const override;
    bool isLive(const FamilyDevice& device, const QDateTime& now) const override;
    FamilyCandidate candidate(const FamilyDevice& device) const override;
    QString deviceName(const FamilyDevice& device, const QString& fallback) const override;
    SessionDevice sessionDevice(SessionDevice device) const override;
    std::optional<FamilyRemovalRow>
    removalRow(const QString& id, const std::optional<FamilyDeviceListing>& listed) const override;
    QString removalText() const override;
    std::optional<FamilyLiveReport> liveReport(const LiveChannelReading& reading) const override;
    QString importMaker() const override { return QStringLiteral("shure"); }
    QStringList importSeries() const override { return m_facts.importSeries; }
    // Imported rows get the receivers of the family's import model.
    std::optional<FamilyImportDevice> importDevice() const override
    {
        return FamilyImportDevice{m_facts.importModel, m_facts.importModel};
    }

private:
    /// The trimmed name, else the model (or the default), a blank and the id.
    [[nodiscard]] QString receiverName(const FamilyDevice& device) const;

    ShureReceiverFacts m_facts;
};

/// The descriptor of the Shure receiver family of `kind`, as the family registry takes it.
[[nodiscard]] std::unique_ptr<FamilyDescriptor>
shureReceiverDescriptor(OtherSystemKind kind, FamilyFacts facts, ShureReceiverFacts receivers);

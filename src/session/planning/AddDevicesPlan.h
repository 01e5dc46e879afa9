#pragma once

#include "session/planning/OfflineModel.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

/// What the add-devices wizard holds while a user plans devices without
/// hardware: the chosen models turned into named devices with their
/// channels, the selections of its three steps, the properties clipboard,
/// and the rules on names, frequencies and pasting. Nothing reaches the
/// session before finish(); dropping the plan discards everything.
///
///     AddDevicesPlan plan({OtherSystemKind::...});
///     plan.addModel(*plan.model(), 3);   // "EM 6000 #1" … "#3"
///     if (!plan.hasInvalidFrequency())
///         plan.finish();
///
/// Every change is announced so that views update in place. GUI thread.
class AddDevicesPlan : public QObject
{
    Q_OBJECT
public:
    struct Channel
    {
        qint64 index = 0; ///< from 0 or 1 as the family counts
        QString name;
        QString freq; ///< MHz exactly as typed

        friend bool operator==(const Channel&, const Channel&) = default;
    };
    struct Device
    {
        QUuid id;
        OfflineModel model;
        QString name;
        QList<Channel> channels;

        friend bool operator==(const Device&, const Device&) = default;
    };
    using UuidSource = std::function<QUuid()>;

    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 64;
    static constexpr int kPropertiesStep = 2;

    /// The model selection starts on the catalogue's first model.
    explicit AddDevicesPlan(QList<OtherSystemKind> kinds, QObject* parent = nullptr);

    /// Where device ids come from (tests draw fixed ones).
    void setUuidSource(UuidSource source) { m_uuidSource = std::move(source); }

    [[nodiscard]] const QList<OtherSystemKind>& kinds() const { return m_kinds; }
    [[nodiscard]] const QList<OfflineModel>& catalog() const { return m_catalog; }
    [[nodiscard]] const QList<Device>& devices() const { return m_devices; }
    [[nodiscard]] const Device* device(const QUuid& id) const;

    // ---- steps ---------------------------------------------------------------------------------
    [[nodiscard]] int step() const { return m_step; }
    /// Without devices only the first step can be chosen.
    [[nodiscard]] bool canChoose(int step) const { return step == 0 || !m_devices.isEmpty(); }
    /// Does nothing for a step that cannot be chosen.
    void setStep(int step);
    /// The last step adds; the earlier ones lead on.
    [[nodiscard]] bool isLastStep() const { return m_step >= kPropertiesStep; }
    [[nodiscard]] bool canAdd() const { return !m_devices.isEmpty() && !hasInvalidFrequency(); }

    // ---- choosing ------------------------------------------------------------------------------
    [[nodiscard]] std::optional<QString> modelSelection() const { return m_modelSel; }
    void setModelSelection(const std::optional<QString>& id);
    /// The selected model, else the catalogue's first; nothing for an empty catalogue.
    [[nodiscard]] std::optional<OfflineModel> model() const;
    [[nodiscard]] int count() const { return m_count; }
    /// Kept within kMinCount…kMaxCount.
    void setCount(int count);
    [[nodiscard]] const QString& prefix() const { return m_prefix; }
    void setPrefix(const QString& prefix);

    /// The trimmed prefix, else the model's short name.
    [[nodiscard]] QString base(const OfflineModel& model) const;
    /// " #" after a base ending in a digit ("Stage 2 #1"), else " ".
    [[nodiscard]] static QString separator(const QString& base);
    /// One above the highest number after the base among the wizard's
    /// devices and the session's planned devices of the wizard's families;
    /// 1 when none is numbered. Gaps are never filled.
    [[nodiscard]] qint64 nextNumber(const QString& base) const;
    /// Appends `quantity` numbered devices of the model with empty channels.
    void addModel(const OfflineModel& model, int quantity);

    [[nodiscard]] const QSet<QUuid>& listSelection() const { return m_listSel; }
    void setListSelection(const QSet<QUuid>& ids);
    /// Drops the devices of the list selection, and their ticks.
    void removeChosen();

    // ---- allocation ----------------------------------------------------------------------------
    /// Moves the device at `from` to position `to` (both clamped).
    void moveDevice(qsizetype from, qsizetype to);
    void setDeviceName(const QUuid& id, const QString& name);
    [[nodiscard]] bool isCollapsed(const QUuid& id) const { return m_collapsed.contains(id); }
    void setCollapsed(const QUuid& id, bool collapsed);
    /// The Tab order of the device name fields.
    [[nodiscard]] QStringList nameOrder() const;

    // ---- properties ----------------------------------------------------------------------------
    void setChannelName(const QUuid& id, qint64 index, const QString& name);
    void setChannelFrequency(const QUuid& id, qint64 index, const QString& freq);
    [[nodiscard]] const QSet<QUuid>& ticks() const { return m_propSel; }
    void setTicked(const QUuid& id, bool ticked);
    [[nodiscard]] const std::optional<QList<Channel>>& clipboard() const { return m_clipboard; }
    [[nodiscard]] std::optional<QUuid> copiedFrom() const { return m_copiedFrom; }

    /// A channel holds a frequency text that is neither empty nor valid.
    [[nodiscard]] bool hasInvalidFrequency() const;
    /// The frequency field is outlined: something typed (blanks too) that is not valid.
    [[nodiscard]] static bool isOutlined(const QString& freq);
    /// The frequencies on more than one channel, ascending, as "600.000".
    [[nodiscard]] QStringList duplicateFrequencies() const;
    /// Every name field, then every frequency field, devices and channels in order.
    [[nodiscard]] QStringList propertyOrder() const;
    /// The ticked devices except the one copied last.
    [[nodiscard]] QList<QUuid> pasteTargets() const;
    [[nodiscard]] bool canCopy() const { return m_propSel.size() == 1; }
    [[nodiscard]] bool canPaste() const { return m_clipboard && !pasteTargets().isEmpty(); }
    /// Copies the ticked device's channels and toasts it.
    void copyProps();
    /// The clipboard's names and frequencies onto the paste targets, channel by position.
    void pasteProps();
    /// A card's menu: this device alone ticked, then copy.
    void copyFrom(const QUuid& id);
    /// A card's menu: onto the ticked devices when this one is ticked, else onto it alone.
    void pasteTo(const QUuid& id);

    // ---- field ids and texts -------------------------------------------------------------------
    [[nodiscard]] static QString uuidText(const QUuid& id);
    [[nodiscard]] static QString deviceFieldId(const QUuid& id);
    [[nodiscard]] static QString nameFieldId(const QUuid& id, qint64 index);
    [[nodiscard]] static QString frequencyFieldId(const QUuid& id, qint64 index);
    /// "3 devices · 6 channels".
    [[nodiscard]] QString summary() const;
    /// "Add 3 devices".
    [[nodiscard]] QString addText() const;

    /// The self-checks' start: one device per model, the first ticked, a
    /// first channel filled when there are two or more, then the step.
    void seed(const QList<OfflineModel>& models, int step);

    /// Switches the devices' families on, creates the planned devices with
    /// their named or tuned channels in the session, and toasts the count.
    void finish();

Q_SIGNALS:
    /// Devices were added, removed or reordered.
    void devicesChanged();
    /// A name or a channel text of one device changed.
    void deviceChanged(const QUuid& id);
    /// The list selection, the ticks, the folds or the clipboard changed.
    void selectionChanged();
    void stepChanged();
    /// The model selection, the count or the prefix changed.
    void choiceChanged();

private:
    Device* findDevice(const QUuid& id);
    Channel* findChannel(const QUuid& id, qint64 index);

    QList<OtherSystemKind> m_kinds;
    QList<OfflineModel> m_catalog;
    UuidSource m_uuidSource;
    int m_step = 0;
    std::optional<QString> m_modelSel;
    int m_count = 1;
    QString m_prefix;
    QList<Device> m_devices;
    QSet<QUuid> m_listSel;
    QSet<QUuid> m_propSel;
    std::optional<QList<Channel>> m_clipboard;
    std::optional<QUuid> m_copiedFrom;
    QSet<QUuid> m_collapsed;
};

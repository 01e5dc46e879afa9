#pragma once

#include "links/sennheiser/ewdx/EWDXRecords.h"
#include "ui/kit/chrome/ElidedLabel.h"

#include <QSet>
#include <QWidget>
#include <optional>

class EWDXManager;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

/// The side panel of the selected EW-DX channels: one channel's settings,
/// its sync settings, the transmitter's values and the receiver with its
/// encryption; for several channels only what they share, a change written
/// to each. Everything is read from the manager and every change goes
/// through it; a write shows once the receiver reports it back. While the
/// manager names a reason writes are blocked, the panel says it and the
/// channel and sync sections and the encryption switch are disabled.
/// Rebuilt once per turn when a shown value changed (meter updates alone do
/// not rebuild it); the typed name and frequency survive that and are
/// emptied when the selection changes. GUI thread.
class EWDXInspector : public QWidget
{
    Q_OBJECT
public:
    /// ew: not owned, outlives the panel.
    EWDXInspector(EWDXManager& ew, const QSet<QString>& channelIds, QWidget* parent = nullptr);

    /// The selected ids (ids of other families are ignored).
    void setChannelIds(const QSet<QString>& channelIds);
    [[nodiscard]] const QSet<QString>& channelIds() const { return m_ids; }
    /// The shown channels, in the page's order.
    [[nodiscard]] QList<EWDXChannel> shown() const;

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* namesLabel() const { return m_names; }
    [[nodiscard]] QLabel* lockLabel() const { return m_lock; }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QLineEdit* frequencyField() const { return m_freq; }
    [[nodiscard]] QGroupBox* channelSection() const { return m_channelBox; }
    [[nodiscard]] QGroupBox* syncSection() const { return m_syncBox; }
    [[nodiscard]] QGroupBox* transmitterSection() const { return m_txBox; }
    [[nodiscard]] QGroupBox* deviceSection() const { return m_deviceBox; }
    [[nodiscard]] QComboBox* gainPicker() const { return m_gain; }
    [[nodiscard]] QComboBox* outputPicker() const { return m_output; }
    [[nodiscard]] QCheckBox* muteBox() const { return m_mute; }
    [[nodiscard]] QCheckBox* encryptionBox() const { return m_encryption; }
    /// The sync row's picker and "no sync" box of a key; nullptr when not shown.
    [[nodiscard]] QComboBox* syncPicker(const QString& key) const;
    [[nodiscard]] QCheckBox* syncIgnoreBox(const QString& key) const;
    /// The empty state's text; nullptr while channels are shown.
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }

    /// Return in the name and frequency fields.
    void applyName();
    void applyFrequency();

private:
    void refreshSoon();
    void refresh(bool force);
    void rebuild(const QList<EWDXChannel>& list);
    QGroupBox* channelSection(const QList<EWDXChannel>& list);
    QGroupBox* syncSection(const QList<EWDXChannel>& list);
    QGroupBox* transmitterSection(const QList<EWDXChannel>& list);
    QGroupBox* deviceSection(const EWDXDevice& device);
    QComboBox* pickerRow(QVBoxLayout* rows, const QString& label, const QList<EWDXChannel>& list,
                         const QList<qint64>& values, const QString& key,
                         const std::optional<qint64>& common);
    void keepFields();

    EWDXManager& m_ew;
    QSet<QString> m_ids;
    /// What the panel showed last, without the meters: nothing else changes it.
    struct Shown
    {
        QList<EWDXChannel> channels;
        QList<EWDXDevice> devices;
        std::optional<QString> blocked;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::optional<Shown> m_shown;
    bool m_queued = false;

    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_names = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_body = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_freq = nullptr;
    QLabel* m_lock = nullptr;
    QLabel* m_empty = nullptr;
    QGroupBox* m_channelBox = nullptr;
    QGroupBox* m_syncBox = nullptr;
    QGroupBox* m_txBox = nullptr;
    QGroupBox* m_deviceBox = nullptr;
    QComboBox* m_gain = nullptr;
    QComboBox* m_output = nullptr;
    QCheckBox* m_mute = nullptr;
    QCheckBox* m_encryption = nullptr;
    QHash<QString, QComboBox*> m_syncPickers;
    QHash<QString, QCheckBox*> m_syncIgnore;
};

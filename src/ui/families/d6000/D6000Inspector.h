#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"
#include "ui/kit/chrome/ElidedLabel.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class BigDisclosureHeader;
class D6000Manager;
class D6KBattery;
class D6KMetersSection;
class D6KReceiverSection;
class D6KScanBlock;
class D6KWalkTestPanel;
class D6KZoneRow;
class D6KSyncStatus;
class LimitedNameField;
class NumberEntryText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedLayout;
class QVBoxLayout;

/// The dot beside a drafted row: drawn while its field is pending, kept in
/// place (invisible) otherwise so rows do not shift.
class D6KPendingMark : public QWidget
{
public:
    explicit D6KPendingMark(QWidget* parent = nullptr);
    void setPending(bool pending);
    [[nodiscard]] bool isPending() const { return m_pending; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pending = false;
};

/// The side panel of the selected Digital 6000 channels: the title bar, the
/// six folding sections (their flags in the user defaults, shared by every
/// inspector), the channel's identity, frequency and audio rows that write
/// into the draft, the extra sync rows and "no sync" boxes that write at
/// once, the read-only transmitter section with its sync status, the
/// receiver rows, the live meters, the walk test, the RF zone and receiver
/// scan, and the footer whose Apply (Ctrl+Return) sends the draft, asking first before a
/// risky change. Values follow every publication of the manager in place;
/// the rows are made anew only when the channels shown change. GUI thread.
class D6000Inspector : public QWidget
{
    Q_OBJECT
public:
    enum class Section : quint8 { receiver, channel, transmitter, meters, walkTest, coordination };
    static constexpr int kSectionCount = 6;
    /// The user-defaults key of a section's open flag.
    [[nodiscard]] static QString sectionKey(Section section);
    [[nodiscard]] static bool sectionOpen(Section section);

    explicit D6000Inspector(const QSet<QString>& channelIds, QWidget* parent = nullptr);
    ~D6000Inspector() override;
    /// A different selection discards the draft.
    void setChannelIds(const QSet<QString>& channelIds);
    [[nodiscard]] const QSet<QString>& channelIds() const { return m_channelIds; }
    [[nodiscard]] const D6KInspectorDraft& draft() const { return m_draft; }

    /// Apply: at once, or after the risky-change question.
    void apply();
    /// Cancel: the draft is dropped.
    void discard();
    /// Opens all six sections, or closes them when all are open.
    void toggleAllSections();

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* captionLabel() const { return m_caption; }
    [[nodiscard]] QWidget* emptyState() const { return m_empty; }
    [[nodiscard]] QWidget* footer() const { return m_footer; }
    [[nodiscard]] QWidget* pendingIcon() const { return m_pendingIcon; }
    [[nodiscard]] QPushButton* applyButton() const { return m_apply; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QLabel* blockLabel() const { return m_block; }
    [[nodiscard]] BigDisclosureHeader* sectionHeader(Section section) const;
    /// The section's rows; null while it is closed or nothing is shown.
    [[nodiscard]] QWidget* sectionBody(Section section) const;
    /// The sections' parts for the channels shown (null while none is shown;
    /// the walk test panel only for one channel).
    [[nodiscard]] D6KReceiverSection* receiverSection() const;
    [[nodiscard]] D6KMetersSection* metersSection() const;
    [[nodiscard]] D6KWalkTestPanel* walkTestPanel() const;
    [[nodiscard]] D6KZoneRow* zoneRow() const;
    [[nodiscard]] D6KScanBlock* scanBlock() const;

private:
    struct Rows;

    [[nodiscard]] QList<D6KChannel> channels() const;
    void rebuild();
    /// The frame's own texts in the language now in force.
    void applyTexts();
    void refresh();
    void refreshTitle(const QList<D6KChannel>& channels);
    void refreshChannelRows(const QList<D6KChannel>& channels, bool editable);
    void refreshTransmitterRows(const QList<D6KChannel>& channels);
    void setSectionOpen(Section section, bool open);
    void edited();
    void commit();

    [[nodiscard]] QWidget* buildSection(Section section, QWidget* body);
    [[nodiscard]] QWidget* buildChannelSection(const QList<D6KChannel>& channels);
    [[nodiscard]] QWidget* buildTransmitterSection(const QList<D6KChannel>& channels);
    [[nodiscard]] QWidget* buildAudioRows(QWidget* parent);
    [[nodiscard]] QWidget* buildExtraSyncRows(QWidget* parent, const QList<D6KChannel>& channels);
    [[nodiscard]] QWidget* buildWalkTestSection(const QList<D6KChannel>& channels);
    [[nodiscard]] QWidget* buildCoordinationSection(const QList<D6KChannel>& channels);
    void askBank(const D6KChannel& channel, const QString& bank);
    void frequencyEntered(const D6KChannel& channel, double mhz);
    void writeSyncSetting(const QString& key, qint64 value,
                          const std::function<std::optional<qint64>(const D6KChannel&)>& read);
    void writeSyncIgnored(const QString& key, bool ignored);

    D6000Manager& m_manager;
    QSet<QString> m_channelIds;
    /// The channels the rows were made for, in panel order.
    QStringList m_shownIds;
    D6KInspectorDraft m_draft;
    std::optional<QString> m_askedBank;

    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_caption = nullptr;
    QLabel* m_emptyText = nullptr;
    QLabel* m_multiTitle = nullptr;
    QLabel* m_multiNames = nullptr;
    QWidget* m_multiBox = nullptr;
    QWidget* m_singleBox = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_panel = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_block = nullptr;
    QWidget* m_footer = nullptr;
    QWidget* m_pendingIcon = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    std::array<BigDisclosureHeader*, kSectionCount> m_headers{};
    std::array<QWidget*, kSectionCount> m_bodies{};
    std::unique_ptr<Rows> m_rows;
};

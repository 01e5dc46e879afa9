#pragma once

#include "links/shure/psm1000/screen/PSMInspectorModel.h"
#include "ui/kit/chrome/ElidedLabel.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class BigDisclosureHeader;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// The PSM 1000 page's inspector: the selected channels' device, channel,
/// tags, radio, audio, coordination and monitoring sections, edited as
/// pending changes (PSMInspectorModel) and sent together by Apply
/// (Ctrl+Return) after a confirmation where the radio is touched. The
/// sections are built once for the selection (a new selection is a new
/// inspector, so edits never move); every publication of the manager and
/// every edit update the rows in place. GUI thread.
class PSM1000Inspector : public QWidget
{
    Q_OBJECT
public:
    /// The open flags of the sections ("psm1000.insp.<key>") and their defaults.
    static inline const QStringList kSectionKeys{QStringLiteral("device"), QStringLiteral("channel"),
                                                 QStringLiteral("tags"),   QStringLiteral("radio"),
                                                 QStringLiteral("audio"),  QStringLiteral("coord"),
                                                 QStringLiteral("monitor")};

    PSM1000Inspector(const QSet<QString>& selection, std::function<void(const QString&)> onCalibrate,
                     QWidget* parent = nullptr);
    ~PSM1000Inspector() override;

    [[nodiscard]] PSMInspectorModel& model() { return m_model; }
    /// Apply: asks first for a radio change, then sends; a band offer follows.
    void applyTapped();
    void cancelEdits();

    // ---- parts (tests, gallery) ----
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* namesLabel() const { return m_names; }
    [[nodiscard]] QWidget* emptyState() const { return m_empty; }
    [[nodiscard]] QPushButton* applyButton() const { return m_apply; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    /// A section's header; null for an unknown key.
    [[nodiscard]] BigDisclosureHeader* sectionHeader(const QString& key) const;
    /// The section's edited dot is shown.
    [[nodiscard]] bool sectionEdited(const QString& key) const;
    /// Brings every row up to date (the manager published, an edit changed).
    void refresh();

private:
    struct Section
    {
        BigDisclosureHeader* header = nullptr;
        QWidget* dot = nullptr;
        QWidget* body = nullptr;
        std::function<bool()> edited;
    };
    QWidget* addSection(QVBoxLayout* column, const QString& key, const QString& title, bool openByDefault,
                        std::function<bool()> edited);
    QWidget* row(const QString& label, QWidget* content, QWidget* parent);
    QWidget* lockNote(QWidget* parent);
    void buildDevice(QWidget* body);
    void buildChannel(QWidget* body);
    void buildTags(QWidget* body);
    void buildRadio(QWidget* body);
    // The radio section's rows top to bottom.
    void buildFrequencyNotes(QWidget* body);
    void buildPowerRow(QWidget* body);
    void buildMuteRow(QWidget* body);
    /// Several channels: the frequency rows say they differ.
    void buildFrequencyDiffers(QWidget* body);
    /// One channel: its frequency entry and TV channel.
    void buildFrequencyRows(QWidget* body);
    void buildGroupChannelRow(QWidget* body);
    void buildBandRows(QWidget* body);
    void buildAudio(QWidget* body);
    // The audio section's rows top to bottom.
    void buildInputLevelRow(QWidget* body);
    /// Mode and input sensitivity.
    void buildAudioPickers(QWidget* body);
    /// The big meters of the first eight channels.
    void buildBigMeters(QWidget* body);
    void buildCoord(QWidget* body);
    void buildMonitor(QWidget* body);
    void buildLocks(QVBoxLayout* column);
    QWidget* buildApplyBar();
    void edited();
    void nameToast(bool toast);
    void applyEdits();
    void offerBand();
    [[nodiscard]] std::optional<QString> lockNow() const;

    PSMInspectorModel m_model;
    std::function<void(const QString&)> m_onCalibrate;
    QHash<QString, Section> m_sections;
    QList<std::function<void()>> m_refreshers;
    QLabel* m_title = nullptr;
    ElidedLabel* m_names = nullptr;
    QWidget* m_empty = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_applyLock = nullptr;
    bool m_refreshing = false;
};

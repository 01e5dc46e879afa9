#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"
#include "ui/kit/chrome/ElidedLabel.h"

#include <QList>
#include <QWidget>
#include <functional>

class D6000Manager;
class D6KLevelMeter;
class D6KPendingMark;
class D6KRFRow;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

/// The live RF, link quality and audio rows of the first eight selected
/// channels, set in place on every refresh. GUI thread.
class D6KMetersSection : public QWidget
{
    Q_OBJECT
public:
    static constexpr qsizetype kMostChannels = 8;
    explicit D6KMetersSection(const QList<D6KChannel>& channels, QWidget* parent = nullptr);
    void refresh(const QList<D6KChannel>& channels);

    [[nodiscard]] const QList<ElidedLabel*>& headings() const { return m_headings; }
    [[nodiscard]] const QList<D6KRFRow*>& rfRows() const { return m_rf; }
    [[nodiscard]] const QList<D6KLevelMeter*>& levels() const { return m_af; }
    [[nodiscard]] QLabel* moreLabel() const { return m_more; }

private:
    QList<ElidedLabel*> m_headings;
    QList<D6KRFRow*> m_rf;
    QList<D6KLevelMeter*> m_af;
    QLabel* m_more = nullptr;
};

/// The app-side RF zone of the selected channels, drafted until Apply. GUI thread.
class D6KZoneRow : public QWidget
{
    Q_OBJECT
public:
    D6KZoneRow(D6KInspectorDraft& draft, std::function<void()> edited, QWidget* parent = nullptr);
    void refresh(const QList<D6KChannel>& channels);
    /// A text typed into the field, a zone or "Remove zone" chosen from the menu.
    void type(const QString& text);
    void choose(const QString& zone);
    void removeZone();

    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] QToolButton* menuButton() const { return m_menu; }

private:
    void draftZone(const QString& zone);

    D6KInspectorDraft& m_draft;
    std::function<void()> m_edited;
    bool m_uniform = true;
    QString m_common;
    QStringList m_known;
    QLineEdit* m_field = nullptr;
    QToolButton* m_menu = nullptr;
    D6KPendingMark* m_mark = nullptr;
};

/// The receiver RF scan of the selected channels' one receiver: channel,
/// range in MHz and Scan… behind the scan question; progress and Stop while
/// it scans; its three newest results. GUI thread.
class D6KScanBlock : public QWidget
{
    Q_OBJECT
public:
    explicit D6KScanBlock(const QList<D6KChannel>& channels, QWidget* parent = nullptr);
    void refresh();

    [[nodiscard]] QLabel* hint() const { return m_hint; }
    [[nodiscard]] QButtonGroup* channelChoice() const { return m_channel; }
    [[nodiscard]] QLineEdit* fromField() const { return m_from; }
    [[nodiscard]] QLineEdit* toField() const { return m_to; }
    [[nodiscard]] QPushButton* scanButton() const { return m_scan; }
    [[nodiscard]] QWidget* controls() const { return m_controls; }
    [[nodiscard]] QWidget* progressRow() const { return m_scanning; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_progress; }
    [[nodiscard]] QLabel* percentLabel() const { return m_percent; }
    [[nodiscard]] QLabel* scanningNote() const { return m_note; }
    [[nodiscard]] QPushButton* stopButton() const { return m_stop; }
    [[nodiscard]] QList<QWidget*> resultRows() const { return m_resultRows; }
    [[nodiscard]] int scanChannel() const { return m_scanChannel; }
    /// "Scan…": the request of the fields, asked first.
    void requestScan();

private:
    [[nodiscard]] std::optional<D6KReceiver> receiver() const;

    D6000Manager& m_manager;
    QString m_receiverId;
    int m_scanChannel = 1;
    QLabel* m_hint = nullptr;
    QWidget* m_controls = nullptr;
    QButtonGroup* m_channel = nullptr;
    QWidget* m_rangeRow = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QPushButton* m_scan = nullptr;
    QWidget* m_scanning = nullptr;
    QProgressBar* m_progress = nullptr;
    QWidget* m_busy = nullptr;
    QLabel* m_percent = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_note = nullptr;
    QVBoxLayout* m_results = nullptr;
    QList<QWidget*> m_resultRows;
    QStringList m_shownResults;
};

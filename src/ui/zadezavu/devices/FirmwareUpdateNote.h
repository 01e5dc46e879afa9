#pragma once

#include "zadezavu/firmware/FirmwareNoteTexts.h"
#include "zadezavu/store/StationFaces.h"

#include <QCheckBox>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class StationManager;
class WarningTip;
class StationRead;

/// The firmware notice of one station: when the vendor's pages name a newer
/// firmware than the station runs, an orange block with both versions, the
/// release notes and the download page; otherwise (full form only) one
/// status line of the release check with a button to check again. The
/// compact form, for cards, shows only the block, and only while the daily
/// check is on; a click on its symbol opens the Firmware page.
///
/// It tells the checker the station's version whenever it comes into view
/// or the version changes (never for an offline station). Redrawn from the
/// checker, the settings and the store. GUI thread; store and manager not owned.
class FirmwareUpdateNote : public QWidget
{
    Q_OBJECT
public:
    FirmwareUpdateNote(StationRead* store, StationManager* manager, bool compact, QWidget* parent = nullptr);
    ~FirmwareUpdateNote() override;

    [[nodiscard]] bool compact() const { return m_compact; }
    [[nodiscard]] FirmwareNoteTexts::Content content() const { return m_content; }
    /// The station's firmware version; empty for an offline station.
    [[nodiscard]] QString stationVersion() const;

    [[nodiscard]] QWidget* availableBlock() const { return m_block; }
    [[nodiscard]] QLabel* availableLabel() const { return m_availableText; }
    [[nodiscard]] QLabel* availableSymbol() const { return m_availableSymbol; }
    [[nodiscard]] QString availableSymbolTip() const;
    [[nodiscard]] QPushButton* notesButton() const { return m_notes; }
    [[nodiscard]] QPushButton* downloadButton() const { return m_download; }

    [[nodiscard]] QWidget* statusRow() const { return m_status; }
    [[nodiscard]] QString statusSymbol() const { return m_statusSymbolName; }
    [[nodiscard]] QColor statusColor() const { return m_statusColor; }
    [[nodiscard]] QLabel* statusLabel() const { return m_statusText; }
    /// The status symbol's warning tip while the check failed, else empty.
    [[nodiscard]] QString statusWarningTip() const;
    [[nodiscard]] QPushButton* vendorPageButton() const { return m_vendorPage; }
    /// The check button of whichever part is shown (none in the compact form).
    [[nodiscard]] QPushButton* checkButton() const;

public Q_SLOTS:
    void refresh();
    /// The check button's action: a check with the station's version.
    void runCheck();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPushButton* makeSmallButton(QWidget* parent, const char* objectName);
    void noteVersion();
    void openFirmware();

    WeakStationRead m_store;
    QPointer<StationManager> m_manager;
    bool m_compact = false;
    FirmwareNoteTexts::Content m_content = FirmwareNoteTexts::Content::none;
    QString m_notedVersion;
    bool m_noted = false;

    QWidget* m_block = nullptr;
    QLabel* m_availableSymbol = nullptr;
    WarningTip* m_availableTip = nullptr;
    QLabel* m_availableText = nullptr;
    QPushButton* m_notes = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_blockCheck = nullptr;
    QString m_shownVersion;

    QWidget* m_status = nullptr;
    QLabel* m_statusSymbol = nullptr;
    WarningTip* m_statusTip = nullptr;
    QString m_statusSymbolName;
    QColor m_statusColor;
    QLabel* m_statusText = nullptr;
    QPushButton* m_statusCheck = nullptr;
    QPushButton* m_vendorPage = nullptr;
};

/// The setting that switches the daily firmware check on or off; switching
/// it on starts a check at once when one is due.
class FirmwareUpdateToggle : public QCheckBox
{
    Q_OBJECT
public:
    explicit FirmwareUpdateToggle(QWidget* parent = nullptr);

public Q_SLOTS:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;
};

#pragma once

#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/store/StationFaces.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class BaseStationTemperatureView;
class BaseStationNameField;
class BatterySummary;
class FirmwareUpdateNote;
class HorizontalPin;
class OverviewDeviceTable;
class PinnedToViewport;
class QBoxLayout;
class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class RFChannelCard;
class StationManager;
class StationRead;
class StationState;
class StationUsage;
class StationWrites;

/// The overview page of a base station: title row (save and open a setup,
/// the battery summary), the station card, the status card and the audio
/// interfaces card, one card per RF channel and the device table. The page
/// is at least 1500 points wide and scrolls sideways in a narrower window,
/// while its upper rows stay over the visible part. Everything follows the
/// store's signals; device-supplied texts are shown as plain text.
///
/// Saving asks for a file (a save panel, not waited for) and writes the
/// store's exported setup all at once right after the answer; a failure is
/// the store's lastError "Saving failed: …", a success clears it. Opening
/// reads a setup or offline-station file and opens the load sheet, or shows
/// the file's problem as a notice. GUI thread; store and manager not owned.
class OverviewView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMinPageWidth = 1500;

    OverviewView(StationWrites* writes, StationUsage* usage, StationState* connection,
                 StationManager* manager, QWidget* parent = nullptr);
    ~OverviewView() override;

    void saveSetup();
    void openSetup();
    /// The file opened for loading while its sheet is shown.
    [[nodiscard]] const std::optional<SetupFile>& loadedSetup() const { return m_loadedSetup; }
    [[nodiscard]] QDialog* loadSheet() const { return m_loadSheet.data(); }

    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] HorizontalPin* pin() const { return m_pin; }
    /// The rows kept over the visible part: title, cards, RF grid.
    [[nodiscard]] QList<PinnedToViewport*> pinnedRows() const { return m_pinnedRows; }
    [[nodiscard]] PinnedToViewport* rfRow() const { return m_rfRow; }
    [[nodiscard]] QList<RFChannelCard*> rfCards() const;
    /// Whether the audio interfaces card sits beside the other two cards.
    [[nodiscard]] bool cardsSideBySide() const;
    [[nodiscard]] BaseStationNameField* nameField() const { return m_nameField; }
    [[nodiscard]] BatterySummary* batterySummary() const { return m_battery; }
    [[nodiscard]] OverviewDeviceTable* deviceTable() const { return m_table; }
    [[nodiscard]] QPushButton* identifyButton() const { return m_identify; }
    /// The compact firmware notice in the station card.
    [[nodiscard]] FirmwareUpdateNote* firmwareNote() const { return m_firmwareNote; }
    [[nodiscard]] QPushButton* saveButton() const { return m_saveButton; }
    [[nodiscard]] QPushButton* openButton() const { return m_openButton; }
    /// A station card value by its English label ("Firmware", "Dante / AoIP", …).
    [[nodiscard]] QString stationValue(const QString& englishLabel) const;
    [[nodiscard]] BaseStationTemperatureView* temperatureView() const { return m_temperature; }
    [[nodiscard]] QLabel* liveLabel() const { return m_live; }
    [[nodiscard]] QLabel* otherUserLabel() const { return m_otherUser; }
    [[nodiscard]] QLabel* pairingLabel() const { return m_pairing; }
    /// Hidden without pending audio actions.
    [[nodiscard]] QWidget* pendingRow() const { return m_pendingRow; }
    [[nodiscard]] QLabel* pendingLabel() const { return m_pending; }
    [[nodiscard]] QLabel* rejectedLabel() const { return m_rejected; }

public Q_SLOTS:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void writeSetup(const QString& path);
    void readSetup(const QString& path);
    struct InfoValue
    {
        QString english;
        QString estonian;
        QLabel* label = nullptr;
        QLabel* value = nullptr;
    };

    QWidget* makeTitleRow();
    QWidget* makeStationCard();
    QWidget* makeStatusCard();
    QWidget* makeAudioCard();
    void refreshStation();
    void refreshStatus();
    void refreshRFCards();
    void placeRFCards();
    void placeCards();
    void openLoadSheet(const SetupFile& file);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    /// Of the same tab as m_store, alive as long as it is.
    StationUsage* m_usage = nullptr;
    StationState* m_connection = nullptr;
    QPointer<StationManager> m_manager;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    HorizontalPin* m_pin = nullptr;
    QList<PinnedToViewport*> m_pinnedRows;
    QLabel* m_title = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_openButton = nullptr;
    BatterySummary* m_battery = nullptr;
    QWidget* m_cards = nullptr;
    QBoxLayout* m_cardsLayout = nullptr;
    QWidget* m_leftColumn = nullptr;
    QWidget* m_audioCard = nullptr;
    QList<QLabel*> m_cardTitles;
    QList<InfoValue> m_info;
    QLabel* m_nameCaption = nullptr;
    QLabel* m_temperatureCaption = nullptr;
    BaseStationNameField* m_nameField = nullptr;
    BaseStationTemperatureView* m_temperature = nullptr;
    QPushButton* m_identify = nullptr;
    FirmwareUpdateNote* m_firmwareNote = nullptr;
    QLabel* m_liveDot = nullptr;
    QLabel* m_live = nullptr;
    QLabel* m_otherUserIcon = nullptr;
    QLabel* m_otherUser = nullptr;
    QLabel* m_pairingIcon = nullptr;
    QLabel* m_pairing = nullptr;
    QWidget* m_pendingRow = nullptr;
    QLabel* m_pending = nullptr;
    QLabel* m_rejected = nullptr;
    QLabel* m_audioTitle = nullptr;
    PinnedToViewport* m_rfRow = nullptr;
    QWidget* m_rfGrid = nullptr;
    QGridLayout* m_rfLayout = nullptr;
    QHash<qint64, RFChannelCard*> m_rfCards;
    QList<qint64> m_rfOrder;
    int m_rfColumns = 0;
    OverviewDeviceTable* m_table = nullptr;
    std::optional<SetupFile> m_loadedSetup;
    QPointer<QDialog> m_loadSheet;
};

#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamKind.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

struct CommonChangeConfirm;
class GroupDbFader;
class GroupIEMSettingsPopover;
class QFrame;
class QHBoxLayout;
class QLabel;
class QToolButton;
class PopoverChoiceMenu;
class StationRead;
class StationWrites;

/// The row inside a section's header that edits all its devices at once:
/// RF channel, LED colour, sleep, the status of the last write, MIC link
/// mode, line input, low cut, gain, and with a SEK among them the IEM link
/// mode, balance and volume. Each cell shows the shared value ("—" when
/// they differ); RF and link-mode changes are asked first (Cancel /
/// Change). Disabled while the station is read-only. Its cells are made
/// anew when the devices change, once no list or question of theirs is open;
/// the last write's outcome stays. GUI thread.
class DeviceGroupInlineRow : public QWidget
{
    Q_OBJECT
public:
    /// writes: not owned. groupColor: the LED colours offer it first.
    DeviceGroupInlineRow(StationWrites* writes, QList<MobileDevice> devices, std::optional<QColor> groupColor,
                         QString scopeNote, QWidget* parent = nullptr);

    /// The devices as they are now (a station's new records): the cells show their shared values.
    void setDevices(QList<MobileDevice> devices);
    /// The colour the LED cell shows: the devices' shared one; none when they differ or have none.
    [[nodiscard]] std::optional<QColor> ledColor() const { return m_ledColor; }

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] std::optional<QString> result() const { return m_result; }
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }

    [[nodiscard]] PopoverChoiceMenu* rfMenu() const { return m_rf; }
    [[nodiscard]] PopoverChoiceMenu* sleepMenu() const { return m_sleep; }
    [[nodiscard]] PopoverChoiceMenu* linkMenu(bool mic) const { return mic ? m_micLink : m_iemLink; }
    [[nodiscard]] PopoverChoiceMenu* lineMenu() const { return m_line; }
    [[nodiscard]] PopoverChoiceMenu* lowCutMenu() const { return m_lowCut; }
    [[nodiscard]] QToolButton* ledButton() const { return m_led; }
    [[nodiscard]] QFrame* ledPopover() const { return m_ledPopover; }
    [[nodiscard]] QToolButton* balanceButton() const { return m_balance; }
    [[nodiscard]] QLabel* balanceLabel() const { return m_balanceText; }
    [[nodiscard]] GroupDbFader* gainFader() const { return m_gain; }
    [[nodiscard]] GroupDbFader* volumeFader() const { return m_volume; }
    /// The empty column standing where the IEM cells would (no SEK).
    [[nodiscard]] QWidget* iemSpacer() const { return m_iemSpacer; }

    void openLED();
    /// The IEM settings of the SEKs below the balance cell (its click).
    void openIEM();
    [[nodiscard]] GroupIEMSettingsPopover* iemPopover() const;
    void applyValue(const QString& key, const JSONValue& value, const QList<MobileDevice>& members);
    void applyChoice(const QString& key, const JSONValue& value, const QList<Choice>& choices,
                     const QList<MobileDevice>& members);
    void confirmRF(qint64 channel, const QList<MobileDevice>& members);
    void confirmLinkMode(const QString& title, const LinkMode& mode, const QList<qint64>& links);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCells();
    void buildWhenFree();
    [[nodiscard]] QWidget* openPopover() const;
    /// Asks; on yes runs the change.
    void ask(const CommonChangeConfirm& confirm);
    QString lockedTip(const QString& text) const;
    QCoro::Task<> run(QCoro::Task<QString> write);
    void setBusy(bool on);
    void setResult(const QString& text);
    QWidget* placeholder(double widthPt);
    QWidget* rfCell();
    QWidget* ledCell();
    QWidget* sleepCell();
    QWidget* linkCell(bool mic);
    QWidget* micLineCell();
    QWidget* lowCutCell();
    QWidget* iemMoreCell();
    GroupDbFader* fader(const QString& key, const QString& label);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QList<MobileDevice> m_devices;
    QHBoxLayout* m_row = nullptr;
    bool m_cellsDue = false; ///< the devices changed under an open list or question
    int m_asking = 0;
    std::optional<QColor> m_ledColor;
    std::optional<QColor> m_groupColor;
    QString m_scopeNote;
    std::optional<QString> m_readOnly;
    bool m_busy = false;
    std::optional<QString> m_result;
    QLabel* m_status = nullptr;
    QWidget* m_spinner = nullptr;
    PopoverChoiceMenu* m_rf = nullptr;
    PopoverChoiceMenu* m_sleep = nullptr;
    PopoverChoiceMenu* m_micLink = nullptr;
    PopoverChoiceMenu* m_iemLink = nullptr;
    PopoverChoiceMenu* m_line = nullptr;
    PopoverChoiceMenu* m_lowCut = nullptr;
    QToolButton* m_led = nullptr;
    QPointer<QFrame> m_ledPopover;
    QPointer<GroupIEMSettingsPopover> m_iemPopover;
    QToolButton* m_balance = nullptr;
    QLabel* m_balanceText = nullptr;
    GroupDbFader* m_gain = nullptr;
    GroupDbFader* m_volume = nullptr;
    QWidget* m_iemSpacer = nullptr;
};

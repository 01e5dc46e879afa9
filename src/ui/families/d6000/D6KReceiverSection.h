#pragma once

#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"
#include "links/sennheiser/d6000/screen/D6KSectionRules.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class D6000Manager;
class D6KNetworkEditor;
class D6KPendingMark;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

/// The inspector's receiver rows for the receivers of the selected channels:
/// the full detail for one receiver, the settings all of them share for
/// several. The device name goes into the draft; clock and booster feed are
/// sent at once after a question, the brightness when the slider is let go,
/// the lock at once. Reads the manager on every refresh(). GUI thread.
class D6KReceiverSection : public QWidget
{
    Q_OBJECT
public:
    D6KReceiverSection(const QStringList& receiverIds, D6KInspectorDraft& draft, std::function<void()> edited,
                       QWidget* parent = nullptr);
    void refresh();

    [[nodiscard]] bool single() const { return m_single; }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QLabel* receiversLabel() const { return m_receivers; }
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }
    [[nodiscard]] QComboBox* clockPicker() const { return m_clock; }
    [[nodiscard]] QLabel* measuredLabel() const { return m_measured; }
    [[nodiscard]] QCheckBox* boosterBox() const { return m_booster; }
    [[nodiscard]] QSlider* brightnessSlider() const { return m_brightness; }
    [[nodiscard]] QLabel* brightnessLabel() const { return m_brightnessText; }
    [[nodiscard]] QLabel* danteLabel() const { return m_dante; }
    [[nodiscard]] QCheckBox* lockBox() const { return m_lock; }
    [[nodiscard]] QToolButton* networkToggle() const { return m_networkToggle; }
    [[nodiscard]] D6KNetworkEditor* networkEditor() const { return m_network; }

    /// A slider drag to the position, then its release.
    void dragBrightness(int position);
    void releaseBrightness();

private:
    void chooseClock(int index);
    void toggleBooster(bool on);
    void setNetworkOpen(bool open);

    D6000Manager& m_manager;
    QStringList m_ids;
    D6KInspectorDraft& m_draft;
    std::function<void()> m_edited;
    bool m_single = false;
    std::optional<qint64> m_brightnessDraft;

    QLineEdit* m_name = nullptr;
    D6KPendingMark* m_nameMark = nullptr;
    QLabel* m_receivers = nullptr;
    QLabel* m_host = nullptr;
    QLabel* m_product = nullptr;
    QLabel* m_firmware = nullptr;
    QLabel* m_statusDot = nullptr;
    QLabel* m_status = nullptr;
    QComboBox* m_clock = nullptr;
    QWidget* m_measuredRow = nullptr;
    QLabel* m_measuredDot = nullptr;
    QLabel* m_measured = nullptr;
    QCheckBox* m_booster = nullptr;
    QSlider* m_brightness = nullptr;
    QLabel* m_brightnessText = nullptr;
    QToolButton* m_networkToggle = nullptr;
    QWidget* m_networkBox = nullptr;
    D6KNetworkEditor* m_network = nullptr;
    QWidget* m_danteRow = nullptr;
    QLabel* m_dante = nullptr;
    QCheckBox* m_lock = nullptr;
    QLabel* m_lockMixed = nullptr;
};

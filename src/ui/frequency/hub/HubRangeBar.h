#pragma once

#include <QWidget>

class HubSpectrumModel;
class QLabel;
class QLineEdit;
class QToolButton;

/// The spectrum page's range bar: the preset menu, the two MHz fields
/// (Return applies them, a refused window beeps and puts the stored one
/// back), and the country menu with its label and help text. The window and
/// the country live in the page's model ("hub.minMHz", "hub.maxMHz",
/// "rf.region"); the fields are filled from it each time the bar is shown.
/// GUI thread.
class HubRangeBar : public QWidget
{
    Q_OBJECT
public:
    explicit HubRangeBar(HubSpectrumModel& model, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* minField() const { return m_min; }
    [[nodiscard]] QLineEdit* maxField() const { return m_max; }
    [[nodiscard]] QToolButton* presetButton() const { return m_presets; }
    [[nodiscard]] QToolButton* countryButton() const { return m_country; }

    /// Both fields show the stored window.
    void fillFields();
    /// Stores the window and shows it in both fields.
    void setRange(double lowMHz, double highMHz);
    /// Reads both fields and stores their window, or refuses it.
    void applyText();

Q_SIGNALS:
    /// A typed window was refused (the alert sound played).
    void beeped();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildCountryMenu();
    void sync();

    HubSpectrumModel& m_model;
    QToolButton* m_presets = nullptr;
    QLineEdit* m_min = nullptr;
    QLineEdit* m_max = nullptr;
    QLabel* m_unit = nullptr;
    QToolButton* m_country = nullptr;
};

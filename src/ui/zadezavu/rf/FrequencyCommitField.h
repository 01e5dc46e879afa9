#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

/// One frequency typed in MHz and held in kHz by its owner: Return commits
/// a value at least 1 kHz away from the current one (a decimal comma is
/// taken as a point), Escape puts the shown value back and gives up the
/// focus, and losing the focus otherwise commits and reverts nothing. The
/// figures are written with a point in both languages; a frequency off its
/// TV channel's centre is drawn orange and explained in the tooltip. The
/// field never writes anything itself. GUI thread.
class FrequencyCommitField : public QWidget
{
    Q_OBJECT
public:
    explicit FrequencyCommitField(QWidget* parent = nullptr);

    /// The owner's value (0 or less: no frequency). While the user is typing
    /// the typed text stays.
    void setKHz(double kHz);
    [[nodiscard]] double kHz() const { return m_kHz; }
    void setBaseTip(const QString& tip);
    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }

    /// "606.000": kHz ÷ 1000 with three decimals and a point.
    [[nodiscard]] static QString displayText(double kHz);
    /// The frequency in MHz the colour and tooltip follow now.
    [[nodiscard]] std::optional<double> shownMHz() const;
    [[nodiscard]] QString tipText() const;
    /// Whether the shown frequency is drawn orange.
    [[nodiscard]] bool offCentre() const;

Q_SIGNALS:
    /// A committed frequency, whole kHz.
    void committed(double kHz);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commit();
    void restyle();

    QLineEdit* m_edit = nullptr;
    QLabel* m_unit = nullptr;
    double m_kHz = 0;
    QString m_baseTip;
};

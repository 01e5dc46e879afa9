#pragma once

#include <QDialog>
#include <optional>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

/// Fixes the P10T meter scale from two points taken on one channel: the
/// 2-second raw average in silence and with a steady signal whose
/// front-panel level is typed in. Save hands the calibration to the manager
/// (for every P10T channel); Remove calibration deletes the stored one.
/// The rules are PSMCalibrationRules'. GUI thread.
class PSMMeterCalibrationSheet : public QDialog
{
    Q_OBJECT
public:
    explicit PSMMeterCalibrationSheet(const QString& channelId, QWidget* parent = nullptr);

    void saveSilence();
    void saveReference();
    void save();
    void removeCalibration();

    [[nodiscard]] std::optional<double> silence() const { return m_silence; }
    [[nodiscard]] std::optional<double> reference() const { return m_reference; }
    [[nodiscard]] bool linear() const;
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* liveValues() const { return m_live; }
    [[nodiscard]] QLabel* averageLabel() const { return m_average; }
    [[nodiscard]] QWidget* noDataLine() const { return m_noData; }
    [[nodiscard]] QRadioButton* linearChoice() const { return m_linear; }
    [[nodiscard]] QLineEdit* levelField() const { return m_level; }
    [[nodiscard]] QPushButton* saveSilenceButton() const { return m_saveSilence; }
    [[nodiscard]] QPushButton* saveReferenceButton() const { return m_saveReference; }
    [[nodiscard]] QLabel* resultLine() const { return m_result; }
    [[nodiscard]] QLabel* currentLine() const { return m_current; }
    [[nodiscard]] QPushButton* removeButton() const { return m_remove; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The sheet's rows top to bottom.
    /// The live raw value and its average.
    [[nodiscard]] QWidget* buildLiveRow();
    [[nodiscard]] QHBoxLayout* buildScaleRow();
    /// The silence and reference points.
    [[nodiscard]] QGridLayout* buildPointsGrid();
    [[nodiscard]] QHBoxLayout* buildButtons();
    void refresh();
    [[nodiscard]] std::optional<double> average() const;

    QString m_channelId;
    std::optional<double> m_silence;
    std::optional<double> m_reference;
    QLabel* m_title = nullptr;
    QLabel* m_instructions = nullptr;
    QLabel* m_live = nullptr;
    QLabel* m_average = nullptr;
    QWidget* m_noData = nullptr;
    QRadioButton* m_dB = nullptr;
    QRadioButton* m_linear = nullptr;
    QLabel* m_silenceValue = nullptr;
    QLabel* m_referenceValue = nullptr;
    QLineEdit* m_level = nullptr;
    QPushButton* m_saveSilence = nullptr;
    QPushButton* m_saveReference = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_current = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_save = nullptr;
};

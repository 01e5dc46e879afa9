#pragma once

#include <QCheckBox>

class AppSettings;

/// The switch of "set.meteringHideAbsent" for the settings window's metering
/// section: whether the audio metering page leaves out interfaces whose card
/// is not installed. Its hover help tells what the current value does. GUI thread.
class MeteringHideAbsentToggle : public QCheckBox
{
    Q_OBJECT
public:
    explicit MeteringHideAbsentToggle(AppSettings& settings, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void sync();

    AppSettings& m_settings;
};

#pragma once

#include <QHash>
#include <QWidget>

class DeviceTypeFilterPicker;
class QLabel;

/// The line of column titles over the device rows.
class DeviceTableHeader : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceTableHeader(QWidget* parent = nullptr);
    /// The title texts left to right (empty for icon and blank cells).
    [[nodiscard]] QStringList titles() const;
    [[nodiscard]] DeviceTypeFilterPicker* typeFilter() const { return m_filter; }
    void setMicSettingsWidth(int width);
    /// Sets the titles in the current language.
    void retranslate();

    /// The place of the column a title stands over (its label may be wider).
    [[nodiscard]] QRect columnOf(int index) const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCentred(QWidget* column);

    QList<QLabel*> m_labels;
    /// Centred titles out of the layout, each over its column's blank cell.
    QHash<QWidget*, QLabel*> m_centred;
    DeviceTypeFilterPicker* m_filter = nullptr;
    bool m_micWidthShared = false;
};

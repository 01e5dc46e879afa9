#pragma once

#include "coordination/rfconfig/RFConfigModel.h"

#include <QWidget>

class QComboBox;
class QLabel;

/// The three pickers under an expanded RF channel row: Bandwidth, RF Power
/// and RF Startup. A choice never writes: one that differs from the
/// channel's value is handed on as a change for the page to confirm, and
/// the picker keeps showing the station's value. Disabled while editing is
/// locked. GUI thread.
class ChannelDetails : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelDetails(QWidget* parent = nullptr);

    /// bandwidths: the kHz the page allows; licenceKnown: a zone limit was
    /// found for the channel's frequency; locked: the read-only reason.
    void setChannel(const RFChannel& channel, const QList<qint64>& bandwidths, bool licenceKnown,
                    const std::optional<QString>& locked);
    [[nodiscard]] QComboBox* picker(const QString& key) const;

Q_SIGNALS:
    void requested(const RFSettingChange& change);

private:
    struct Row
    {
        QString label;
        QString key;
        QComboBox* box = nullptr;
        QList<Choice> choices;
    };
    void fill(Row& row, const QList<Choice>& choices);
    void choose(const Row& row, int index);

    QList<Row> m_rows;
    RFChannel m_channel;
    QList<qint64> m_bandwidths;
    bool m_licenceKnown = false;
    std::optional<QString> m_locked;
};

/// The share of a channel's time slots in use as a 30-point ring: a faint
/// track, an arc from the top clockwise (orange above 90 %) and the whole
/// percent in the middle.
class UsageRing : public QWidget
{
    Q_OBJECT
public:
    explicit UsageRing(QWidget* parent = nullptr);
    /// A fraction, 0 to 1 (more draws a full ring).
    void setPercent(double fraction);
    [[nodiscard]] double percent() const { return m_percent; }
    [[nodiscard]] QString centreText() const;
    [[nodiscard]] bool warning() const { return m_percent > 0.9; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_percent = 0;
};

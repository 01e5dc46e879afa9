#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"

#include <QColor>
#include <QWidget>
#include <optional>

class BatteryIcon;
class QHBoxLayout;
class QLabel;

/// The colour of a rule's tone in a palette.
namespace D6KColors {
[[nodiscard]] QColor of(D6KTone tone, const QPalette& palette);
}

/// The fill of a Digital 6000 card: the theme's card colour with the light tone.
namespace D6KCardBackground {
[[nodiscard]] QColor resolve();
}

/// A plain horizontal bar: a faint track and, with a fraction, the fill in
/// its colour at 85 %, clipped to rounded corners (the fraction is the
/// caller's to limit). GUI thread.
class D6KBar : public QWidget
{
    Q_OBJECT
public:
    explicit D6KBar(double heightPt, QWidget* parent = nullptr);
    void set(std::optional<double> fraction, D6KTone tone);
    [[nodiscard]] std::optional<double> fraction() const { return m_fraction; }
    [[nodiscard]] D6KTone tone() const { return m_tone; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_heightPt;
    std::optional<double> m_fraction;
    D6KTone m_tone = D6KTone::secondary;
};

/// The transmitter battery of a channel: symbol, text in its class colour
/// and the remaining time when reported.
class D6KBattery : public QWidget
{
    Q_OBJECT
public:
    explicit D6KBattery(QWidget* parent = nullptr);
    void setChannel(const D6KChannel& channel);
    [[nodiscard]] QString text() const;

private:
    BatteryIcon* m_icon = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_runtime = nullptr;
};

/// The RF level of antennas A and B with the diversity mark, and the link quality.
class D6KRFRow : public QWidget
{
    Q_OBJECT
public:
    explicit D6KRFRow(QWidget* parent = nullptr);
    void setChannel(const D6KChannel& channel);
    [[nodiscard]] D6KBar* bar(int row) const { return m_bars[row]; }
    [[nodiscard]] QLabel* value(int row) const { return m_values[row]; }

private:
    QLabel* m_names[3] = {};
    D6KBar* m_bars[3] = {};
    QLabel* m_values[3] = {};
    QWidget* m_rows[3] = {};
};

/// An audio level bar with its number.
class D6KLevelMeter : public QWidget
{
    Q_OBJECT
public:
    explicit D6KLevelMeter(double heightPt, QWidget* parent = nullptr);
    void set(std::optional<double> dbfs, bool peak);
    [[nodiscard]] D6KBar* bar() const { return m_bar; }
    [[nodiscard]] QLabel* value() const { return m_value; }

private:
    D6KBar* m_bar = nullptr;
    QLabel* m_value = nullptr;
};

/// One badge per warning code in the reported order (red or orange, the
/// hint as tooltip); nothing and no space without codes.
class D6KWarnings : public QWidget
{
    Q_OBJECT
public:
    explicit D6KWarnings(QWidget* parent = nullptr);
    void setWarnings(const QStringList& codes);
    [[nodiscard]] const QStringList& warnings() const { return m_codes; }
    [[nodiscard]] QList<QLabel*> badges() const;
    [[nodiscard]] static QString label(const QString& code) { return D6KWarningTable::label(code); }
    [[nodiscard]] static QString hint(const QString& code) { return D6KWarningTable::hint(code); }

private:
    QStringList m_codes;
    QHBoxLayout* m_row = nullptr;
};

/// "SYNC" on orange while the transmitter differs from the channel's sync
/// settings, the differences as tooltip; nothing and no space in sync.
class D6KSyncBadge : public QWidget
{
    Q_OBJECT
public:
    explicit D6KSyncBadge(double fontPt, QWidget* parent = nullptr);
    void setChannel(const D6KChannel& channel);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QFont badgeFont() const;
    double m_fontPt;
};

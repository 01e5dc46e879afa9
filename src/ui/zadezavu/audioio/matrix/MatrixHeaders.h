#pragma once

#include "foundation/kit/HoverTracker.h"
#include "records/zadezavu/MobileDevice.h"

#include "zadezavu/shell/audioio/InterfaceDot.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class HorizontalPin;
class MatrixHover;
class QLabel;
class StationRead;

/// The steps of the audio's way through a section ("Dante / MADI" → "input
/// channel" → "SEK earphones"), each on a tinted capsule, arrows between.
class FlowCaption : public QWidget
{
    Q_OBJECT
public:
    explicit FlowCaption(QStringList steps, QWidget* parent = nullptr);
    [[nodiscard]] QStringList steps() const { return m_steps; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_steps;
};

/// The number of one channel column (index + 1) over the matrix. It lights
/// with its column; pointing at it lights the whole column. 26 pt wide (the
/// column pitch), so the band behind a lit number spans the column.
class ChannelNumberLabel : public QWidget
{
    Q_OBJECT
public:
    ChannelNumberLabel(qsizetype index, const QString& prefix, MatrixHover* hover, QWidget* parent = nullptr);
    [[nodiscard]] bool lit() const;
    [[nodiscard]] qsizetype index() const { return m_index; }
    [[nodiscard]] int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qsizetype m_index;
    QPointer<MatrixHover> m_hover;
    HoverFlag* m_flag = nullptr;
    int m_paints = 0;
};

/// The header of a matrix section, kept on top while its rows scroll under
/// it: the title with the flow caption (pinned to the visible left edge)
/// and the row of channel numbers behind the "Audio channel" heading. Its
/// frame is as wide as the section's rows, count × 26 + 372 + 130 + 4 pt;
/// the widget reaches further to the visible right edge when that lies
/// beyond, so the pinned title is never cut off.
class MatrixSectionHeader : public QWidget
{
    Q_OBJECT
public:
    MatrixSectionHeader(const QString& title, const QStringList& steps, qsizetype count,
                        const QString& prefix, MatrixHover* hover, HorizontalPin* pin,
                        QWidget* parent = nullptr);
    [[nodiscard]] qsizetype count() const { return m_numbers.size(); }
    /// The frame width in pixels: count × 26 + 506 pt.
    [[nodiscard]] int frameWidth() const;
    [[nodiscard]] QList<ChannelNumberLabel*> numbers() const { return m_numbers; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QWidget* titleRow() const { return m_titleRow; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitWidth();

    QPointer<HorizontalPin> m_pin;
    QLabel* m_title = nullptr;
    QWidget* m_titleRow = nullptr;
    QList<ChannelNumberLabel*> m_numbers;
};

/// The band of one channel column in the header above the device rows:
/// filled while its column is hovered. Takes no pointer events.
class ColumnBand : public QWidget
{
    Q_OBJECT
public:
    ColumnBand(qsizetype index, MatrixHover* hover, QWidget* parent = nullptr);
    [[nodiscard]] bool lit() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HoverFlag* m_flag = nullptr;
};

/// The column headings above the device rows ("Mobile device", "RF",
/// "Audio Link Mode") and one band per channel column.
class DeviceColumnsHeader : public QWidget
{
    Q_OBJECT
public:
    DeviceColumnsHeader(qsizetype count, MatrixHover* hover, QWidget* parent = nullptr);
    [[nodiscard]] QList<ColumnBand*> bands() const { return m_bands; }

private:
    QList<ColumnBand*> m_bands;
};

/// What the IEM groups add to a row band: the group badges' tracker, the
/// group's link and its colour.
struct IEMGroupHover
{
    QPointer<HoverTracker> tracker;
    qint64 link = 0;
    QColor color;
};

/// The background of a whole matrix row: the group colour at 0.16 while the
/// row's IEM group badge is hovered, else the hover band while the row is
/// hovered, else clear. The row's own widgets go inside it.
class RowBand : public QWidget
{
    Q_OBJECT
public:
    RowBand(qint64 row, MatrixHover* hover, std::optional<IEMGroupHover> group = std::nullopt,
            QWidget* parent = nullptr);
    /// The fill now; transparent when clear.
    [[nodiscard]] QColor fill() const;
    /// The row joined or left an IEM group, or the group's colour changed.
    void setGroup(std::optional<IEMGroupHover> group);
    [[nodiscard]] const std::optional<IEMGroupHover>& group() const { return m_group; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HoverFlag* m_rowFlag = nullptr;
    HoverFlag* m_groupFlag = nullptr;
    QMetaObject::Connection m_groupLink;
    std::optional<IEMGroupHover> m_group;
};

/// A device's name in its matrix row (plain text): bold and in the accent
/// colour while its row is lit; pointing at it lights the row. A trailing
/// cell (behind a MIC row's channels) is smaller and secondary.
class AudioIONameCell : public QWidget
{
    Q_OBJECT
public:
    AudioIONameCell(const MobileDevice& device, MatrixHover* hover, bool trailing = false,
                    std::optional<double> widthPt = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] bool lit() const;
    [[nodiscard]] bool trailing() const { return m_trailing; }
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QFont textFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qint64 m_row;
    QString m_text;
    bool m_trailing;
    QPointer<MatrixHover> m_hover;
    HoverFlag* m_flag = nullptr;
};

/// The label of an interface row (Dante, MADI 1, MADI 2): its status dot
/// and name, ending right in front of the first channel column. A missing
/// card is drawn at 0.6 and tells so in its tooltip whatever the tooltip
/// setting; pointing at it lights the row.
class InterfaceRowLabel : public QWidget
{
    Q_OBJECT
public:
    InterfaceRowLabel(const StationRead& store, const QString& source, const QString& label, qint64 row,
                      MatrixHover* hover, QWidget* parent = nullptr);
    /// Reads the store again (status and card).
    void refresh(const StationRead& store);
    [[nodiscard]] bool present() const { return m_present; }
    [[nodiscard]] double drawOpacity() const { return m_present ? 1.0 : 0.6; }
    /// In the look in force.
    [[nodiscard]] QColor dotColor() const;
    [[nodiscard]] QString dotText() const { return m_dot.text; }
    [[nodiscard]] bool lit() const;
    [[nodiscard]] QColor labelColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_source;
    QString m_label;
    qint64 m_row;
    QPointer<MatrixHover> m_hover;
    HoverFlag* m_flag = nullptr;
    bool m_present = true;
    InterfaceDot m_dot;
};

#pragma once

#include "zadezavu/records/Antenna.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QFrame;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;
class RFGlyph;
class ScanningTag;
class ThermometerView;
class StationRead;
class StationWrites;

/// The head of one antenna column: the port's name and type, details
/// (a popover with state, serial, firmware, sub-antennas and errors), the
/// identify button (the header's one write), the LED colour, the
/// temperature and the scanning tag; dimmed while the port is not
/// connected. Read from the store's mirror on setAntenna(). GUI thread.
class AntennaHeader : public QWidget
{
    Q_OBJECT
public:
    AntennaHeader(StationWrites* writes, QString portId, QWidget* parent = nullptr);
    void setAntenna(const std::optional<Antenna>& antenna);
    /// The column's width in points: the header takes it, its cells inset.
    void setColumnWidth(double points);

    [[nodiscard]] QToolButton* detailsButton() const { return m_details; }
    [[nodiscard]] QToolButton* identifyButton() const { return m_identify; }
    [[nodiscard]] ThermometerView* thermometer() const { return m_thermometer; }
    [[nodiscard]] ScanningTag* scanningTag() const { return m_tag; }
    [[nodiscard]] QLabel* notConnectedLabel() const { return m_notConnected; }
    [[nodiscard]] QColor ledColor() const;
    /// The popover's lines as shown.
    [[nodiscard]] QStringList detailLines() const;
    [[nodiscard]] QFrame* popover() const { return m_popover.data(); }
    [[nodiscard]] double opacity() const;
    /// The identify click: PUTs the other "identify" value.
    void identify();

private:
    void showDetails();
    void fitColumn();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QString m_portId;
    std::optional<Antenna> m_antenna;
    QVBoxLayout* m_column = nullptr;
    QHBoxLayout* m_nameLine = nullptr;
    QHBoxLayout* m_controls = nullptr;
    RFGlyph* m_symbol = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_type = nullptr;
    QToolButton* m_details = nullptr;
    QToolButton* m_identify = nullptr;
    RFGlyph* m_led = nullptr;
    ThermometerView* m_thermometer = nullptr;
    ScanningTag* m_tag = nullptr;
    QLabel* m_notConnected = nullptr;
    QPointer<QFrame> m_popover;
    QGraphicsOpacityEffect* m_dim = nullptr;
};

/// Behind the grid: one tall rounded card per antenna column, its border
/// telling hovered (accent), scanning (orange, dashed when not connected),
/// connected (faint) or not connected (dashed). A change of the hovered
/// column fades in 0.12 s. GUI thread.
class AntennaCardBackdrop : public QWidget
{
    Q_OBJECT
public:
    enum class Look : quint8 { hovered, scanning, connected, absent };
    struct Card
    {
        QColor border;
        double width = 1;
        bool dashed = false;
        QColor fill;
    };

    AntennaCardBackdrop(StationRead* store, QWidget* parent = nullptr);
    void setGeometryPoints(double channelColumn, double antennaColumn);
    void setHovered(std::optional<QString> antennaId);
    [[nodiscard]] std::optional<QString> hovered() const { return m_hovered; }
    /// The look of one card now (without the fade).
    [[nodiscard]] Card card(const QString& antennaId) const;
    /// Where a card's outline lies, in the backdrop's pixels.
    [[nodiscard]] QRectF cardRect(const QString& antennaId) const;
    [[nodiscard]] static Look look(const std::optional<Antenna>& antenna, bool hovered);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] std::optional<Antenna> antenna(const QString& id) const;
    [[nodiscard]] Card cardFor(const QString& id, bool hovered) const;

    WeakStationRead m_store;
    double m_channelColumn = 616;
    double m_antennaColumn = 240;
    std::optional<QString> m_hovered;
    std::optional<QString> m_fading;
    double m_fade = 1.0;
    QVariantAnimation* m_animation = nullptr;
};

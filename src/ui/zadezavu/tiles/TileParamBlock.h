#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class AppSettings;
class HeadphoneIcon;
class QGridLayout;
class QLabel;
class ShrinkLabel;
class StationRead;

/// The parameter column of a device tile: a MIC section (gain, low cut,
/// input type, outputs, MIC link mode) and, for a bodypack, an IEM section
/// (input, balance, IEM link mode, headphone plug), or for a handheld the
/// "no IEM" note and its capsule line. Every row follows its own tile
/// switch; the rows exist once and are shown, hidden and refilled in place.
/// GUI thread.
class TileParamBlock : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned; settings must outlive the block.
    TileParamBlock(StationRead* store, const AppSettings& settings, QWidget* parent = nullptr);
    void update(const MobileDevice& device, qint64 size);
    using QWidget::update;

    /// "headphoneBalance" as "C", "L 30", "R 5"; "–" without a number.
    [[nodiscard]] static QString balanceText(const MobileDevice& device);
    /// "in", "out" or "–" (also whenever the device is not in radio contact).
    [[nodiscard]] static QString plugText(const MobileDevice& device);

    /// The shown rows as "label: value", top to bottom (headers and notes
    /// as their text), for tests and checks.
    [[nodiscard]] QStringList shownLines() const;

private:
    struct Row
    {
        QLabel* label = nullptr;
        ShrinkLabel* value = nullptr;
        HeadphoneIcon* icon = nullptr;
        QWidget* valueBox = nullptr;
        QString tip;
    };
    Row addRow(QGridLayout* grid, const QString& label, bool phones = false);
    void fill(Row& row, bool on, const QString& value);
    /// The fonts, the IEM header's and note's top gap and the phones icon's height, at the block's scale.
    void applySizes();

    WeakStationRead m_store;
    const AppSettings& m_s;
    QLabel* m_micHeader = nullptr;
    QWidget* m_micGrid = nullptr;
    QLabel* m_iemHeader = nullptr;
    QWidget* m_iemGrid = nullptr;
    QLabel* m_skmNote = nullptr;
    QLabel* m_capsule = nullptr;
    QList<Row> m_micRows;
    QList<Row> m_iemRows;
    // In points, as the last update() left them.
    double m_textPt = 10;
    double m_headerPt = 9;
    double m_topPadPt = 0;
    double m_phonesIconPt = 10;
};

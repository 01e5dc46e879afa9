#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class FamilyScanCard;
class CoordinationModel;
class QCheckBox;
class QHBoxLayout;

/// The scan step of the coordination screen: the families' scan cards
/// (FamilyViewRegistry; not for an offline station), the Zadezavu box (not
/// when embedded), "Earlier scans" with the source tick boxes and the
/// import button, and the external-equipment box (not for an offline
/// station). The families' cards are made once and kept when the boxes are
/// rebuilt.
class CoordScanStep : public QWidget
{
    Q_OBJECT
public:
    explicit CoordScanStep(CoordinationModel& model, QWidget* parent = nullptr);
    /// Rebuilds the boxes when the sources on offer changed, else only
    /// updates the ticks.
    void sync();

private:
    void rebuild();
    [[nodiscard]] QString structureKey() const;
    [[nodiscard]] QWidget* zadezavuLiveCard(QWidget* parent);
    [[nodiscard]] QWidget* earlierScansCard(QWidget* parent);
    [[nodiscard]] QWidget* externalCard(QWidget* parent);

    CoordinationModel& m_model;
    /// The families' cards (FamilyViewRegistry), kept across rebuilds.
    QList<QPointer<FamilyScanCard>> m_familyCards;
    QHBoxLayout* m_row = nullptr;
    QPointer<QWidget> m_cards;
    QString m_key;
};

#pragma once

#include <QPushButton>
#include <memory>

class StationRead;
class ZadezavuStore;

/// "Take control" with its confirmation: on yes, the store takes control
/// over the other user's mark (the question does not wait for it).
class TakeControlButton : public QPushButton
{
    Q_OBJECT
public:
    /// store: shared with the tab; other: the user now in control.
    TakeControlButton(std::shared_ptr<ZadezavuStore> store, const QString& other, QWidget* parent = nullptr);
    void setOther(const QString& other);
    /// Asks, and takes control when the user confirms; true when confirmed.
    bool confirmAndTake();

private:
    std::shared_ptr<ZadezavuStore> m_store;
    QString m_other;
};

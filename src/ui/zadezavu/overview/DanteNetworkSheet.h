#pragma once

#include <QDialog>
#include <QPointer>

class ZadezavuStore;

/// The sheet that sets the addresses of the station's Dante Primary and
/// Secondary ports. For now only its frame: a title, what it is for, and
/// Close. Store not owned.
class DanteNetworkSheet : public QDialog
{
    Q_OBJECT
public:
    explicit DanteNetworkSheet(ZadezavuStore* store, QWidget* parent = nullptr);

    [[nodiscard]] ZadezavuStore* store() const { return m_store.data(); }

private:
    QPointer<ZadezavuStore> m_store;
};

#include "zadezavu/shell/StationRename.h"

#include "foundation/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "zadezavu/DeviceName.h"
#include "zadezavu/ZadezavuStore.h"

#include <QTextBoundaryFinder>

namespace StationRename {

namespace {

const QString kSitePath = QStringLiteral("/api/device/site");

/// Writes the name to the station; true when it took it.
QCoro::Task<bool> writeName(std::shared_ptr<ZadezavuStore> store, QString text)
{
    const QString name = stationName(text);
    if (name.isEmpty()) {
        store->setLastError(L("Nimi ei tohi olla tühi.", "The name cannot be empty."));
        co_return false;
    }
    const QString host = store->host();
    const JSONValue body = JSONValue::object({{"deviceName", name}});
    const std::optional<APIResponse> answer = co_await store->send(QStringLiteral("PUT"), kSitePath, body);
    if (!answer || answer->status < 200 || answer->status > 299)
        co_return false;
    UserDefaults::standard().remove(QStringLiteral("nickname.") + host);
    co_await store->refresh(kSitePath);
    co_return true;
}

} // namespace

QString stationName(const QString& text)
{
    QString out;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (out.size() < kMaxLength) {
        const qsizetype end = graphemes.toNextBoundary();
        if (end < 0)
            break;
        if (end - start == 1 && DeviceName::allowed().contains(text.at(start)))
            out.append(text.at(start));
        start = end;
    }
    return out.trimmed();
}

QCoro::Task<> save(std::shared_ptr<ZadezavuStore> store, QString text)
{
    if (!store)
        co_return;
    if (store->isOffline()) {
        const QString name = text.trimmed();
        if (name.isEmpty())
            co_return;
        const JSONValue body = JSONValue::object({{"deviceName", name}});
        co_await store->send(QStringLiteral("PUT"), kSitePath, body);
        co_return;
    }
    if (store->state().kind() == ZadezavuStore::ConnectionState::connected && !store->readOnlyReason()) {
        if (co_await writeName(store, text))
            co_return;
    }
    if (!text.trimmed().isEmpty())
        store->setNickname(text);
}

} // namespace StationRename

#include "links/sennheiser/l6000/ChargerDumps.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/sennheiser/l6000/ChargerSSC.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QPointer>
#include <QUrl>

ChargerDumps::ChargerDumps(ChargerManager& chargers)
    : m_chargers(chargers)
    , m_dumper([](SSCEndpoint endpoint, QString fileId, JSONValue identity, std::stop_token stop) {
        return ChargerSSC::writeDump(std::move(endpoint), std::move(fileId), std::move(identity),
                                     std::move(stop));
    })
{
}

ChargerDumps::~ChargerDumps()
{
    stopAll();
}

JSONValue ChargerDumps::identity(const ChargerInfo& info)
{
    return JSONValue::object({{QStringLiteral("name"), info.name},
                              {QStringLiteral("host"), info.host},
                              {QStringLiteral("product"), info.product},
                              {QStringLiteral("serial"), info.serial},
                              {QStringLiteral("firmware"), info.firmware}});
}

void ChargerDumps::dumpOnce(const SSCEndpoint& endpoint, const ChargerInfo& info)
{
    if (m_dumped.contains(info.id))
        return;
    m_dumped.insert(info.id);
    dump(endpoint, info.id, identity(info), false);
}

void ChargerDumps::dumpAgain(const ChargerInfo& info)
{
    if (!ChargerManager::isLive()) {
        m_chargers.setLastMessage(ChargerManager::writeBlockReason().value_or(QString()));
        return;
    }
    const std::optional<DeviceTarget> target = m_chargers.target(info.targetKey);
    if (!target)
        return;
    const QString fileId = info.serial.isEmpty() ? info.id : info.serial;
    m_chargers.setLastMessage(L("Kirjutan andmefaili…", "Writing data file…"));
    [](QPointer<ChargerManager> self, ChargerDumps* dumps, ServiceBrowser& browser, DeviceTarget target,
       QString fileId, JSONValue identity) -> QCoro::Task<> {
        const SSCEndpoint endpoint = co_await ChargerSSC::resolve(browser, std::move(target));
        if (self)
            co_await dumps->dump(endpoint, fileId, identity, true);
    }(&m_chargers, this, m_chargers.serviceBrowser(), *target, fileId, identity(info));
}

QCoro::Task<> ChargerDumps::dump(SSCEndpoint endpoint, QString fileId, JSONValue identity, bool report)
{
    QPointer<ChargerManager> self(&m_chargers);
    const Dumper write = m_dumper; // the frame's own copy: the manager may go meanwhile
    const bool written = co_await write(std::move(endpoint), fileId, std::move(identity), m_stop.get_token());
    if (!self)
        co_return;
    if (report)
        self->setLastMessage(
            // The folder the platform reports, not a fixed "Desktop": a
            // localised or redirected desktop is named as it is.
            written ? L("Andmefail salvestatud: ", "Data file saved: ") + AppPaths::desktopFolderText() +
                          u'/' + ChargerCodec::dumpFileName(fileId)
                    : L("Andmefaili salvestamine ebaõnnestus", "Saving the data file failed"));
    Q_EMIT self->dumpFinished(fileId, written);
}

void ChargerDumps::revealDataFolder()
{
    const QString folder = AppPaths::desktopFolder();
    QDir().mkpath(folder); // a failure leaves an empty listing
    QList<QUrl> dumps;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name.startsWith(QLatin1String("l6000-")))
            dumps.append(QUrl::fromLocalFile(folder + QLatin1Char('/') + name));
    }
    UrlOpener& opener = UrlOpener::shared();
    if (dumps.isEmpty() || !opener.showItems(dumps))
        opener.open(QUrl::fromLocalFile(folder));
}

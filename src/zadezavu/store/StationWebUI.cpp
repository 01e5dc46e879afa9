// The crawl of the station's web interface for the API paths its scripts use.

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SafeSave.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WebUIDiscovery.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QDir>
#include <QSet>

namespace {

/// One run's references and log, kept outside the coroutine.
struct WebUICrawl
{
    QString baseFolder;
    // References as the scripts write them. Scripts that refer to each other would otherwise be
    // fetched again at each level.
    QSet<QString> handled;
    QStringList log;
    QString allText;
    // Counts bytes as received, not the characters of the decoded text.
    qint64 scriptBytes = 0;
    // Filled while one level is fetched, then becomes the list for the following one.
    QStringList next;

    /// The script's bytes go to the text searched and its references to the
    /// next level; an HTML page in its place only to the log.
    void take(const QString& reference, const QByteArray& body)
    {
        const QString text = QString::fromUtf8(body);
        // The fetch itself succeeded, so no fallback address is tried for such a page; it adds
        // nothing to the byte count.
        if (text.startsWith(QLatin1String("<!"))) {
            log.append(reference + QStringLiteral(": HTML (pole JS)"));
            return;
        }
        log.append(reference + QStringLiteral(": ") + QString::number(body.size()) +
                   QStringLiteral(" baiti"));
        scriptBytes += body.size();
        allText += text;
        // The separator keeps the end of one script and the start of the next from reading as a
        // single path.
        allText += u'\n';
        next += WebUIDiscovery::scriptReferences(text);
    }
};

void writeWebUIFile(const QString& folder, const char* name, const QString& text)
{
    // A failed write is left out of the result on purpose: the paths are
    // what the caller needs, the files are for reading along.
    (void)SafeSave::write(folder + u'/' + QLatin1String(name), text.toUtf8());
}

QString startLine(qsizetype bytes, const QString& finalPath, const QString& base)
{
    return QStringLiteral("index.html: ") + QString::number(bytes) +
           QStringLiteral(" baiti, tegelik aadress: ") + finalPath + QStringLiteral(", kaust: ") + base;
}

} // namespace

// Walks the scripts level by level: the start page names the first ones, and each fetched script
// adds its references to the next level. Their text is gathered and searched once at the end, then
// the findings, the page and the log are written to a folder. A missing client, an unreadable
// start page or a tab gone during the crawl gives an empty result and writes no files.
QCoro::Task<DiscoveryResult> StationState::discoverWebUIApi()
{
    const std::shared_ptr<ZadezavuClient> client = this->client();
    if (!client)
        co_return DiscoveryResult();
    const StoreAlive self(&m_read);
    const QString root = QStringLiteral("/");
    const HttpsClient::RawFetch start = co_await client->fetchRawDetailed(root);
    if (!self)
        co_return DiscoveryResult();
    if (!start.data) {
        m_parts.gate.setLastError(L("Baasjaama WebUI avalehte ei õnnestunud laadida.",
                                    "Could not load the base station WebUI start page."));
        co_return DiscoveryResult();
    }
    const QString page = QString::fromUtf8(*start.data);
    // The page may have been served from another path than the one asked for, and relative
    // references count from there. If that path is unknown, the root is used.
    const QString finalPath = (co_await client->finalPath(root)).value_or(root);
    if (!self)
        co_return DiscoveryResult();

    WebUICrawl crawl;
    crawl.baseFolder = WebUIDiscovery::baseFolder(finalPath);
    crawl.log.append(startLine(start.data->size(), finalPath, crawl.baseFolder));
    QStringList current = WebUIDiscovery::scriptReferences(page);
    // Stops after kLevels rounds, or sooner when a round yields no references.
    for (int level = 0; level < WebUIDiscovery::kLevels && !current.isEmpty(); ++level) {
        crawl.next.clear();
        for (const QString& reference : std::as_const(current)) {
            if (crawl.handled.contains(reference))
                continue;
            crawl.handled.insert(reference);
            // "./main.js" is fetched as "main.js", while the log and the handled set keep the
            // original spelling.
            const QString cleaned = reference.startsWith(QLatin1String("./")) ? reference.mid(2) : reference;
            // In a URL a leading "//" names another host, so such a script is logged and not
            // fetched.
            if (cleaned.startsWith(QLatin1String("//"))) {
                crawl.log.append(reference + QStringLiteral(": väline, vahele"));
                continue;
            }
            // An absolute path is used as it stands. With a base folder of "/ui/", "app.js"
            // becomes "/ui/app.js".
            const QString first = cleaned.startsWith(u'/') ? cleaned : crawl.baseFolder + cleaned;
            HttpsClient::RawFetch fetched = co_await client->fetchRawDetailed(first);
            QString note = fetched.note;
            // The second attempt is from the root: "app.js" becomes "/app.js". It is skipped if
            // that equals the first address, as with a base folder of "/".
            const QString second = root + cleaned;
            if (!fetched.data && second != first) {
                fetched = co_await client->fetchRawDetailed(second);
                note += QStringLiteral(" / juurest: ") + fetched.note;
            }
            // The last attempt is only for bare file names, so "app.js" is tried as
            // "/assets/app.js"; a name with a slash already states its folder. The note has grown
            // with each attempt, so a failure line shows them all.
            if (!fetched.data && !cleaned.contains(u'/')) {
                fetched = co_await client->fetchRawDetailed(QStringLiteral("/assets/") + cleaned);
                note += QStringLiteral(" / assets: ") + fetched.note;
            }
            // The fetches above use only locals and the shared client, so one test after them is
            // enough to end the crawl for a closed tab.
            if (!self)
                co_return DiscoveryResult();
            if (!fetched.data) {
                crawl.log.append(reference + QStringLiteral(": EI ÕNNESTUNUD (") + note + u')');
                continue;
            }
            crawl.take(reference, *fetched.data);
        }
        current = crawl.next;
    }

    DiscoveryResult result;
    // Only script text is searched; the start page serves to find the scripts.
    result.apiPaths = WebUIDiscovery::apiPaths(crawl.allText);
    result.scanSnippets = WebUIDiscovery::scanPassages(crawl.allText);
    result.scriptBytes = crawl.scriptBytes;
    const QString folder = AppPaths::desktopFolder();
    QDir().mkpath(folder);
    writeWebUIFile(folder, WebUIDiscovery::kPathsFile, result.apiPaths.join(u'\n'));
    writeWebUIFile(folder, WebUIDiscovery::kScanFile, result.scanSnippets.join(u'\n'));
    // The page and the log come from the station as they are, so they pass through redaction
    // before reaching the disk.
    writeWebUIFile(folder, WebUIDiscovery::kIndexFile, SecretRedactor::redact(page));
    writeWebUIFile(folder, WebUIDiscovery::kLogFile, SecretRedactor::redact(crawl.log.join(u'\n')));
    (void)writeDiagnostics();
    result.folder = folder;
    co_return result;
}

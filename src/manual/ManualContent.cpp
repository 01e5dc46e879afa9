#include "manual/ManualContent.h"

#include "foundation/families/AppSection.h"

#include <QFile>
#include <QLoggingCategory>

// Outside a namespace, as Qt asks: makes sure the resource is linked in also
// when the core library is static.
static void initManualResources()
{
    Q_INIT_RESOURCE(manual);
}

Q_LOGGING_CATEGORY(lcManual, "cvair.manual")

namespace {

struct ChapterRow
{
    const char* id;
    const char* icon;
    const char* titleEN;
    const char* titleET;
};

// The book's chapters in reading order.
constexpr ChapterRow kChapters[] = {
    {"start", "power", "Getting started", "Alustamine"},
    {"rf", "antenna.radiowaves.left.and.right", "RF", "RF"},
    {"links", "point.3.connected.trianglepath.dotted", "Audio Links", "Audio Links"},
    {"io", "square.grid.3x3.topleft.filled", "Audio I/O", "Audio I/O"},
    {"mobile", "wave.3.right", "Mobile Devices", "Mobile Devices"},
    {"fw", "arrow.down.circle", "Firmware", "Püsivara"},
    {"trouble", "stethoscope", "Troubleshooting", "Veaotsing"},
    {"app", "macwindow", "Corvaneth Air", "Corvaneth Air"},
    {"d6k", "dot.radiowaves.left.and.right", "Digital 6000", "Digital 6000"},
    {"psm", "earbuds", "Shure PSM 1000", "Shure PSM 1000"},
    {"ewdx", "mic.and.signal.meter", "Sennheiser EW-DX", "Sennheiser EW-DX"},
    {"axient", "mic.badge.xmark", "Shure Axient Digital, ULX-D and chargers",
     "Shure Axient Digital, ULX-D ja laadijad"},
    {"gloss", "character.book.closed", "Glossary", "Sõnastik"},
};

// The outside pages, numbered from 1 in this order.
constexpr const char* kLinks[] = {
    // 1–7 carry fixed labels (ManualSourceName)
    "https://www.sennheiser.com/en-de/catalog/products/wireless-systems/zadezavu",
    "https://assets.sennheiser.com/global-downloads/file/zadezavu/Zadezavu_Instruction_Manual_07-2026_EN.pdf",
    "https://support.sennheiser.com/hc/en-us/articles/zadezavu-general-and-licensing-faq",
    "https://www.getdante.com/products/software-essentials/dante-controller/",
    "https://www.sennheiser.com/en-de/download",
    "https://support.sennheiser.com/hc/en-us",
    "https://docs.sennheiser.com/zadezavu/",
    // 8–12 Digital 6000
    "https://www.sennheiser.com/en-de/catalog/products/wireless-systems/digital-6000",
    "https://docs.sennheiser.com/digital-6000/",
    "https://assets.sennheiser.com/global-downloads/file/d6000/"
    "RN_1110_Digital_6000_Firmware_Update_v3.2.1.pdf",
    "https://assets.sennheiser.com/global-downloads/file/d6000/"
    "TI_1109_Sound_Control_Protocol_Digital_6000_v2.2.pdf",
    "https://assets.sennheiser.com/global-downloads/file/d6000/AN_1260_Media_Control_Systems_v1.0.pdf",
    // 13–17 PSM 1000
    "https://pubs.shure.com/guide/PSM1000/en-US",
    "https://www.shure.com/en-US/products/in-ear-monitor-systems/p10t",
    "https://pubs.shure.com/command-strings/PSM1000/en-US",
    "https://pubs.shure.com/guide/Common-IP-Ports/en-US.pdf",
    "https://pubs.shure.com/guide/WWB/en-US",
    // 18–22 EW-DX
    "https://docs.sennheiser.com/ew-d/",
    "https://docs.sennheiser.com/control-cockpit/ew-dx-access/",
    "https://support.sennheiser.com/hc/en-us/articles/ew-dx-enhanced-security-features",
    "https://docs.sennheiser.com/api/ew-dx/",
    "https://docs.sennheiser.com/firmware-updater/",
    // 23–29 Axient Digital, ULX-D, chargers
    "https://pubs.shure.com/guide/AD4Q/en-US",
    "https://pubs.shure.com/guide/AD4D/en-US",
    "https://pubs.shure.com/command-strings/AD4/en-US",
    "https://pubs.shure.com/command-strings/ULX-D/en-US",
    "https://pubs.shure.com/guide/ULX-D/en-US",
    "https://pubs.shure.com/command-strings/SBRC/en-US",
    "https://pubs.shure.com/guide/SBC840/en-US",
};

using Failure = std::unexpected<QString>;

ManualBook readBook()
{
    initManualResources();
    ManualBook book;
    book.version = ManualContent::version();
    for (const ChapterRow& row : kChapters) {
        ManualChapter chapter{QString::fromUtf8(row.id),
                              QString::fromUtf8(row.titleET),
                              QString::fromUtf8(row.titleEN),
                              QString::fromUtf8(row.icon),
                              {}};
        QFile file(QStringLiteral(":/manual/%1.txt").arg(chapter.id));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcManual) << "no content for chapter" << chapter.id;
        } else if (auto sections = ManualContent::readChapter(QString::fromUtf8(file.readAll()))) {
            chapter.sections = std::move(*sections);
        } else {
            qCWarning(lcManual) << "chapter" << chapter.id << sections.error();
        }
        book.chapters.append(std::move(chapter));
    }
    return book;
}

/// Drops the blank lines that end a body.
QString finishBody(QStringList lines)
{
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace

QString ManualContent::version()
{
    return QStringLiteral("2026.10.15");
}

ManualBook ManualContent::builtIn()
{
    static const ManualBook book = readBook();
    return book;
}

int ManualContent::linkCount()
{
    return int(std::size(kLinks));
}

QString ManualContent::linkAddress(int number)
{
    if (number < 1 || number > linkCount())
        return {};
    return QString::fromUtf8(kLinks[number - 1]);
}

std::expected<QList<ManualSection>, QString> ManualContent::readChapter(const QString& text)
{
    QList<ManualSection> sections;
    QStringList body;
    QString* bodyField = nullptr;
    const auto closeBody = [&] {
        if (bodyField)
            *bodyField = finishBody(body);
        bodyField = nullptr;
        body.clear();
    };
    const auto closeSection = [&]() -> std::expected<void, QString> {
        closeBody();
        if (!sections.isEmpty() && (sections.last().titleEN.isEmpty() || sections.last().titleET.isEmpty()))
            return Failure(QStringLiteral("section %1 lacks a title").arg(sections.last().id));
        return {};
    };
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (!line.startsWith(u'@')) {
            if (bodyField)
                body.append(line);
            else if (!line.trimmed().isEmpty())
                return Failure(QStringLiteral("line %1: text outside a body").arg(n + 1));
            continue;
        }
        const qsizetype space = line.indexOf(u' ');
        const QString field = line.mid(1, space < 0 ? -1 : space - 1);
        const QString value = space < 0 ? QString() : line.mid(space + 1).trimmed();
        const auto fail = [&](const QString& why) {
            return Failure(QStringLiteral("line %1: %2").arg(n + 1).arg(why));
        };
        if (field == u"section") {
            if (auto closed = closeSection(); !closed)
                return Failure(closed.error());
            if (value.isEmpty())
                return fail(QStringLiteral("a section without id"));
            sections.append(ManualSection{value, {}, {}, {}, {}, {}, {}, std::nullopt});
            continue;
        }
        if (sections.isEmpty())
            return fail(QStringLiteral("a field before the first section"));
        closeBody();
        ManualSection& section = sections.last();
        if (field == u"title.en") {
            section.titleEN = value;
        } else if (field == u"title.et") {
            section.titleET = value;
        } else if (field == u"page") {
            if (!AppSection::fromRaw(value))
                return fail(QStringLiteral("no page \"%1\"").arg(value));
            section.appSection = value;
        } else if (field == u"related") {
            section.related = value.split(u' ', Qt::SkipEmptyParts);
        } else if (field == u"links") {
            for (const QString& number : value.split(u' ', Qt::SkipEmptyParts)) {
                const QString address = linkAddress(number.toInt());
                if (address.isEmpty())
                    return fail(QStringLiteral("no link %1").arg(number));
                section.sourceURLs.append(address);
            }
        } else if (field == u"body.en") {
            bodyField = &section.bodyEN;
        } else if (field == u"body.et") {
            bodyField = &section.bodyET;
        } else {
            return fail(QStringLiteral("unknown field @%1").arg(field));
        }
    }
    if (auto closed = closeSection(); !closed)
        return Failure(closed.error());
    return sections;
}

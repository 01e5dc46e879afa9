#include "foundation/families/AppSection.h"
#include "manual/ManualBlock.h"
#include "manual/ManualContent.h"
#include "manual/ManualNavigator.h"
#include "manual/ManualSourceName.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

/// What both languages of a body must share: the kinds of its blocks in
/// order, with the number of items, rows and cells of each.
QString structure(const QString& body)
{
    QStringList out;
    for (const ManualBlock& block : ManualBlock::parse(body)) {
        QString shape = QString::number(int(block.kind)) + u':' + QString::number(block.items.size());
        for (const QStringList& row : block.rows)
            shape += u'/' + QString::number(row.size());
        out.append(shape);
    }
    return out.join(u' ');
}

bool holdsLink(const QString& body)
{
    for (const ManualBlock& block : ManualBlock::parse(body)) {
        QStringList texts = block.items;
        for (const QStringList& row : block.rows)
            texts += row;
        for (const QString& text : texts) {
            for (const QTextLayout::FormatRange& range : ManualBlock::inlineText(text).formats) {
                if (range.format.isAnchor())
                    return true;
            }
        }
    }
    return body.contains(QStringLiteral("http://")) || body.contains(QStringLiteral("https://"));
}

/// The data rows of each table of a body, in body order.
QList<int> tableRows(const QString& body)
{
    QList<int> out;
    for (const ManualBlock& block : ManualBlock::parse(body)) {
        if (block.kind == ManualBlock::Kind::table)
            out.append(int(block.rows.size()) - 1); // less the heading row
    }
    return out;
}

QStringList linkAddresses(const QList<int>& numbers)
{
    QStringList out;
    for (const int n : numbers)
        out.append(ManualContent::linkAddress(n));
    return out;
}

} // namespace

class TestManualBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void chaptersInOrder()
    {
        const ManualBook book = ManualContent::builtIn();
        QCOMPARE(book.version, QStringLiteral("2026.10.15"));
        QStringList ids;
        qsizetype sections = 0;
        qsizetype withoutPage = 0;
        for (const ManualChapter& chapter : book.chapters) {
            ids.append(chapter.id);
            sections += chapter.sections.size();
            for (const ManualSection& section : chapter.sections)
                withoutPage += section.appSection ? 0 : 1;
        }
        QCOMPARE(ids, QStringList({"start", "rf", "links", "io", "mobile", "fw", "trouble", "app", "d6k",
                                   "psm", "ewdx", "axient", "gloss"}));
        QCOMPARE(sections, 83);
        QCOMPARE(withoutPage, 38);
    }

    void everySectionHolds()
    {
        const ManualBook book = ManualContent::builtIn();
        QSet<QString> ids;
        for (const ManualChapter& chapter : book.chapters) {
            QVERIFY2(!ids.contains(chapter.id), qPrintable(chapter.id));
            ids.insert(chapter.id);
            for (const ManualSection& section : chapter.sections) {
                QVERIFY2(!ids.contains(section.id), qPrintable(section.id));
                QVERIFY2(section.id.startsWith(chapter.id + u'.'), qPrintable(section.id));
                ids.insert(section.id);
            }
        }
        const QSet<QString> links = [] {
            QSet<QString> out;
            for (int n = 1; n <= ManualContent::linkCount(); ++n)
                out.insert(ManualContent::linkAddress(n));
            return out;
        }();
        for (const ManualChapter& chapter : book.chapters) {
            for (const ManualSection& s : chapter.sections) {
                const char* id = qPrintable(s.id);
                QVERIFY2(!s.titleEN.isEmpty() && !s.titleET.isEmpty(), id);
                QVERIFY2(!s.bodyEN.isEmpty() && !s.bodyET.isEmpty(), id);
                QVERIFY2(s.related.size() >= 1 && s.related.size() <= 5, id);
                QCOMPARE(QSet<QString>(s.related.cbegin(), s.related.cend()).size(), s.related.size());
                QVERIFY2(!s.related.contains(s.id), id);
                for (const QString& related : s.related)
                    QVERIFY2(ids.contains(related) && related.contains(u'.'),
                             qPrintable(s.id + u" → " + related));
                QVERIFY2(s.sourceURLs.size() <= 4, id);
                for (const QString& address : s.sourceURLs)
                    QVERIFY2(links.contains(address), id);
                if (s.appSection)
                    QVERIFY2(AppSection::fromRaw(*s.appSection), id);
                QCOMPARE(structure(s.bodyET), structure(s.bodyEN));
                QVERIFY2(!holdsLink(s.bodyEN) && !holdsLink(s.bodyET), id);
            }
        }
    }

    void everyLinkIsAWebAddress()
    {
        QCOMPARE(ManualContent::linkCount(), 29);
        QSet<QString> seen;
        for (int n = 1; n <= ManualContent::linkCount(); ++n) {
            const QUrl url(ManualContent::linkAddress(n), QUrl::StrictMode);
            QVERIFY(url.isValid() && url.scheme() == u"https" && !url.host().isEmpty());
            seen.insert(url.toString());
        }
        QCOMPARE(seen.size(), ManualContent::linkCount());
        QVERIFY(ManualContent::linkAddress(0).isEmpty() && ManualContent::linkAddress(30).isEmpty());
    }

    void contextHelpNamesExistingSections()
    {
        const ManualNavigator nav;
        QStringList ids = ManualNavigator::contextMap().values();
        ids.append(*ManualNavigator::contextSection(AppSection::rf, std::nullopt, true));
        for (OtherSystemKind kind : OtherSystemKind::allCases())
            ids.append(*ManualNavigator::contextSection(AppSection::overview, kind, false));
        for (const QString& id : ids)
            QVERIFY2(nav.section(id), qPrintable(id));
        QVERIFY(!ManualNavigator::contextMap().contains(QStringLiteral("manual")));
    }

    void zadezavuSections_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("links");
        QTest::addColumn<QString>("firstRelated");
        QTest::newRow("start.network") << "start.network"
                                       << "" << 1 << "start.login";
        QTest::newRow("rf.scan") << "rf.scan"
                                 << "scan" << 1 << "rf.tv";
        QTest::newRow("links.capacity") << "links.capacity"
                                        << "rf" << 1 << "links.mic";
        QTest::newRow("io.routing") << "io.routing"
                                    << "audioIO" << 0 << "io.defaults";
        QTest::newRow("mobile.pairing") << "mobile.pairing"
                                        << "pairing" << 1 << "mobile.sekskm";
        QTest::newRow("fw.update") << "fw.update"
                                   << "firmware" << 3 << "fw.mismatch";
        QTest::newRow("trouble.connection") << "trouble.connection"
                                            << "" << 2 << "start.network";
    }
    void zadezavuSections()
    {
        QFETCH(QString, id);
        QFETCH(QString, page);
        QFETCH(int, links);
        QFETCH(QString, firstRelated);
        const ManualNavigator nav;
        const ManualSection* section = nav.section(id);
        QVERIFY(section);
        QCOMPARE(section->appSection.value_or(QString()), page);
        QCOMPARE(section->sourceURLs.size(), links);
        QCOMPARE(section->related.value(0), firstRelated);
    }

    void generalAndOtherSystemSections_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QList<int>>("links");
        QTest::addColumn<QList<int>>("tables");
        using L = QList<int>;
        QTest::newRow("app.start") << "app.start"
                                   << "" << L{} << L{};
        QTest::newRow("app.views") << "app.views"
                                   << "overview" << L{} << L{13};
        QTest::newRow("app.frequencies") << "app.frequencies"
                                         << "" << L{} << L{};
        QTest::newRow("app.shortcuts") << "app.shortcuts"
                                       << "" << L{} << L{12, 5};
        QTest::newRow("app.explorer") << "app.explorer"
                                      << "explorer" << L{7} << L{};
        QTest::newRow("gloss.other") << "gloss.other"
                                     << "" << L{9, 11, 13, 15} << L{};
        QTest::newRow("d6k.app") << "d6k.app"
                                 << "deviceView" << L{} << L{};
        QTest::newRow("d6k.access") << "d6k.access"
                                    << "" << L{} << L{3};
        QTest::newRow("d6k.settings") << "d6k.settings"
                                      << "" << L{11, 9} << L{9};
        QTest::newRow("d6k.lqi") << "d6k.lqi"
                                 << "" << L{9, 11} << L{4};
        QTest::newRow("d6k.modes") << "d6k.modes"
                                   << "" << L{9, 8, 10} << L{5};
        QTest::newRow("d6k.freq") << "d6k.freq"
                                  << "scan" << L{9, 11, 10} << L{};
        QTest::newRow("d6k.chargers") << "d6k.chargers"
                                      << "deviceView" << L{11, 9} << L{};
        QTest::newRow("d6k.limits") << "d6k.limits"
                                    << "" << L{11, 9, 10} << L{9};
        QTest::newRow("psm.app") << "psm.app"
                                 << "deviceView" << L{} << L{};
        QTest::newRow("psm.access") << "psm.access"
                                    << "" << L{15} << L{3};
        QTest::newRow("psm.audio") << "psm.audio"
                                   << "" << L{15, 13} << L{3};
        QTest::newRow("psm.network") << "psm.network"
                                     << "" << L{16, 13, 15} << L{5};
        QTest::newRow("psm.limits") << "psm.limits"
                                    << "" << L{15, 13} << L{9};
        QTest::newRow("ewdx.access") << "ewdx.access"
                                     << "" << L{19, 20, 21} << L{};
        QTest::newRow("axient.sbc") << "axient.sbc"
                                    << "" << L{28, 29} << L{};
    }
    void generalAndOtherSystemSections()
    {
        QFETCH(QString, id);
        QFETCH(QString, page);
        QFETCH(QList<int>, links);
        QFETCH(QList<int>, tables);
        const ManualNavigator nav;
        const ManualSection* section = nav.section(id);
        QVERIFY(section);
        QCOMPARE(section->appSection.value_or(QString()), page);
        QCOMPARE(section->sourceURLs, linkAddresses(links));
        QCOMPARE(tableRows(section->bodyEN), tables);
        QCOMPARE(tableRows(section->bodyET), tables);
    }

    void pagesAndLinksOfTheGeneralAndOtherChapters()
    {
        const ManualNavigator nav;
        QStringList paged;
        QStringList appLinked;
        for (const ManualChapter& chapter : nav.book().chapters) {
            for (const ManualSection& s : chapter.sections) {
                if (chapter.id == u"gloss")
                    QVERIFY2(!s.appSection && !s.sourceURLs.isEmpty(), qPrintable(s.id));
                if (chapter.id == u"ewdx" || chapter.id == u"axient")
                    QVERIFY2(!s.sourceURLs.isEmpty(), qPrintable(s.id));
                if (chapter.id == u"app" && !s.sourceURLs.isEmpty())
                    appLinked.append(s.id);
                if (QStringList{"d6k", "psm", "ewdx", "axient"}.contains(chapter.id) && s.appSection)
                    paged.append(s.id + u'>' + *s.appSection);
            }
        }
        QCOMPARE(appLinked, QStringList{"app.explorer"});
        QCOMPARE(paged, QStringList({"d6k.app>deviceView", "d6k.freq>scan", "d6k.chargers>deviceView",
                                     "psm.app>deviceView"}));
        QCOMPARE(nav.chapter(QStringLiteral("app.explorer"))->sourceURLs(), linkAddresses({7}));
    }

    void glossaryShowsUnderEverySystem()
    {
        ManualNavigator nav;
        for (const ManualSystem system : ManualSystem::allCases()) {
            nav.selectSystem(system);
            QStringList ids;
            for (const ManualChapter& chapter : nav.visibleChapters())
                ids.append(chapter.id);
            QVERIFY2(ids.contains(QStringLiteral("gloss")) && ids.contains(QStringLiteral("app")),
                     qPrintable(ids.join(u' ')));
        }
    }

    void seeAlsoLeadsIntoAnotherSystem()
    {
        ManualNavigator nav;
        nav.selectSystem(ManualSystem::psm1000);
        nav.show(QStringLiteral("psm.access"));
        const ManualSection* access = nav.section(nav.currentSectionId());
        QVERIFY(access && access->related.contains(QStringLiteral("d6k.access")));
        nav.show(QStringLiteral("d6k.access"));
        QCOMPARE(nav.currentSectionId(), QStringLiteral("d6k.access"));
        QCOMPARE(nav.system(), ManualSystem(ManualSystem::d6000));
    }

    void chapterSourcesOnceEach()
    {
        const ManualNavigator nav;
        const ManualChapter* rf = nav.chapter(QStringLiteral("rf.scan"));
        QCOMPARE(rf->sourceURLs(), QStringList({ManualContent::linkAddress(1), ManualContent::linkAddress(2),
                                                ManualContent::linkAddress(3)}));
        int usesOfTwo = 0;
        for (const ManualChapter& chapter : nav.book().chapters) {
            for (const ManualSection& section : chapter.sections)
                usesOfTwo += section.sourceURLs.count(ManualContent::linkAddress(2));
        }
        QCOMPARE(usesOfTwo, 33);
    }

    void sameTitleInBothLanguages()
    {
        const ManualNavigator nav;
        for (const char* id : {"start.basestation", "rf.power", "rf.scan", "io.dante", "io.madi",
                               "io.defaults", "gloss.audio"}) {
            const ManualSection* section = nav.section(QString::fromLatin1(id));
            QVERIFY2(section && section->titleEN == section->titleET, id);
        }
    }

    void sourceLabels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("label");
        QTest::newRow("link 1 en") << "en" << ManualContent::linkAddress(1) << "Zadezavu product page";
        QTest::newRow("link 1 et") << "et" << ManualContent::linkAddress(1) << "Zadezavu tooteleht";
        QTest::newRow("link 3 et") << "et" << ManualContent::linkAddress(3)
                                   << "Zadezavu General & Licensing FAQ";
        QTest::newRow("link 4 et") << "et" << ManualContent::linkAddress(4) << "Audinate Dante Controller";
        QTest::newRow("link 7 et") << "et" << ManualContent::linkAddress(7) << "Zadezavu dokumentatsioon";
        QTest::newRow("host and path") << "en"
                                       << "https://docs.example.org:8443/a/b?q=1#f"
                                       << "docs.example.org/a/b";
        QTest::newRow("host alone") << "en"
                                    << "https://example.org"
                                    << "example.org";
        QTest::newRow("no address") << "en"
                                    << "not an address"
                                    << "not an address";
    }
    void sourceLabels()
    {
        QFETCH(QString, language);
        QFETCH(QString, entry);
        QFETCH(QString, label);
        setTestLanguage(qPrintable(language));
        QCOMPARE(ManualSourceName::label(entry), label);
    }

    void chapterFileFaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("field before a section") << "@title.en X";
        QTest::newRow("unknown field") << "@section a.b\n@title.en X\n@title.et X\n@colour red";
        QTest::newRow("link outside the table") << "@section a.b\n@title.en X\n@title.et X\n@links 30";
        QTest::newRow("no page of that name") << "@section a.b\n@title.en X\n@title.et X\n@page nowhere";
        QTest::newRow("no Estonian title") << "@section a.b\n@title.en X";
        QTest::newRow("text outside a body") << "@section a.b\nstray";
    }
    void chapterFileFaults()
    {
        QFETCH(QString, text);
        QVERIFY(!ManualContent::readChapter(text).has_value());
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_GUILESS_MAIN(TestManualBook)
#include "tst_manualbook.moc"

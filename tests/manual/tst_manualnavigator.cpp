#include "manual/ManualNavigator.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<OtherSystemKind>)

namespace {

ManualSection section(const QString& id, const QString& titleEN, const QString& bodyEN)
{
    return ManualSection{id, u"ET " + titleEN, titleEN, u"ET " + bodyEN, bodyEN, {}, {}, std::nullopt};
}

/// A small book for the search: a Zadezavu chapter, a hidden Digital 6000 one and the glossary.
ManualBook searchBook()
{
    return ManualBook{
        "t",
        {ManualChapter{"rf",
                       "RF",
                       "RF",
                       "i",
                       {section("rf.a", "Carrier", "The antenna and the **carrier** together."),
                        section("rf.b", "Power", "Only the antenna is here."),
                        section("rf.c", "Häired", "Interference near an antenna.")}},
         ManualChapter{"d6k", "D", "Digital", "i", {section("d6k.a", "Antenna", "A carrier for receivers.")}},
         ManualChapter{"gloss", "S", "Glossary", "i", {section("gloss.a", "Terms", "Words about HAIRED.")}}}};
}

QStringList ids(const QList<ManualSearchHit>& hits)
{
    QStringList out;
    for (const ManualSearchHit& hit : hits)
        out.append(hit.id);
    return out;
}

QString repeat(QChar c, int n)
{
    return QString(n, c);
}

} // namespace

class TestManualNavigator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void startsAtTheChosenSystem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("section");
        QTest::newRow("nothing stored") << ""
                                        << "start.overview";
        QTest::newRow("psm1000") << "psm1000"
                                 << "psm.overview";
        QTest::newRow("d6000") << "d6000"
                               << "d6k.overview";
        QTest::newRow("no family") << "Zadezavu"
                                   << "start.overview";
    }
    void startsAtTheChosenSystem()
    {
        QFETCH(QString, stored);
        QFETCH(QString, section);
        if (!stored.isEmpty())
            UserDefaults::standard().set("manualSystem", stored);
        ManualNavigator nav;
        QCOMPARE(nav.currentSectionId(), section);
        QVERIFY(!nav.requestedSectionId() && !nav.returnSection() && nav.query().isEmpty());
    }

    void visibleChapters()
    {
        ManualNavigator nav;
        QStringList shown;
        for (const ManualChapter& chapter : nav.visibleChapters())
            shown.append(chapter.id);
        QCOMPARE(shown,
                 QStringList({"start", "rf", "links", "io", "mobile", "fw", "trouble", "app", "gloss"}));
        nav.selectSystem(ManualSystem::d6000);
        shown.clear();
        for (const ManualChapter& chapter : nav.visibleChapters())
            shown.append(chapter.id);
        QCOMPARE(shown, QStringList({"d6k", "app", "gloss"}));
    }

    void selectSystem_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("current");
        QTest::newRow("family section moves") << "rf.scan" << int(ManualSystem::ewdx) << "ewdx.overview";
        QTest::newRow("glossary section stays") << "gloss.rf" << int(ManualSystem::ewdx) << "gloss.rf";
        QTest::newRow("unknown id moves") << "no.such" << int(ManualSystem::axient) << "axient.overview";
    }
    void selectSystem()
    {
        QFETCH(QString, from);
        QFETCH(int, system);
        QFETCH(QString, current);
        ManualNavigator nav;
        nav.show(from);
        nav.selectSystem(ManualSystem::Value(system));
        QCOMPARE(nav.currentSectionId(), current);
        QCOMPARE(UserDefaults::standard().string("manualSystem"),
                 ManualSystem(ManualSystem::Value(system)).rawValue());
    }

    void selectingTheChosenSystemWritesNothing()
    {
        ManualNavigator nav;
        QSignalSpy told(&nav, &ManualNavigator::systemChanged);
        nav.selectSystem(ManualSystem::zadezavu);
        QCOMPARE(told.size(), 0);
        QVERIFY(!UserDefaults::standard().contains("manualSystem"));
    }

    void showSwitchesToTheSectionsFamily()
    {
        ManualNavigator nav;
        nav.show("d6k.app");
        QCOMPARE(nav.system(), ManualSystem(ManualSystem::d6000));
        QCOMPARE(UserDefaults::standard().string("manualSystem"), QStringLiteral("d6000"));
        QCOMPARE(nav.currentSectionId(), QStringLiteral("d6k.app"));

        nav.show("gloss.rf");
        nav.show("app.views");
        QCOMPARE(nav.system(), ManualSystem(ManualSystem::d6000));
        nav.show("no.such");
        QCOMPARE(nav.currentSectionId(), QStringLiteral("no.such"));
        QCOMPARE(nav.system(), ManualSystem(ManualSystem::d6000));
    }

    void chapterNumbers()
    {
        ManualNavigator nav;
        const auto number = [&](const char* id) {
            for (const ManualChapter& chapter : nav.book().chapters) {
                if (chapter.id == QLatin1String(id))
                    return nav.chapterNumber(chapter);
            }
            return -1;
        };
        QCOMPARE(number("app"), 8);
        QCOMPARE(number("gloss"), 9);
        QCOMPARE(number("d6k"), 1);
        nav.selectSystem(ManualSystem::d6000);
        QCOMPARE(number("app"), 2);
    }

    void openManualRemembersThePage()
    {
        ManualNavigator nav;
        QSignalSpy requested(&nav, &ManualNavigator::requestedSectionChanged);
        nav.openManual(AppSection::rf, QStringLiteral("rf.scan"));
        QCOMPARE(nav.returnSection().value(), AppSection(AppSection::rf));
        QCOMPARE(nav.requestedSectionId(), std::optional<QString>("rf.scan"));
        QCOMPARE(requested.size(), 1);
        // Again from the manual itself: the page to return to stays, so does the request without an id.
        nav.openManual(AppSection::manual, std::nullopt);
        QCOMPARE(nav.returnSection().value(), AppSection(AppSection::rf));
        QCOMPARE(nav.requestedSectionId(), std::optional<QString>("rf.scan"));
    }

    void contextHelp_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<std::optional<OtherSystemKind>>("other");
        QTest::addColumn<bool>("frequency");
        QTest::addColumn<QString>("section");
        const std::optional<OtherSystemKind> none;
        QTest::newRow("audio I/O") << "audioIO" << none << false << "io.routing";
        QTest::newRow("scan") << "scan" << none << false << "rf.scan";
        QTest::newRow("L 6000") << "rf" << std::optional<OtherSystemKind>(OtherSystemKind::l6000) << false
                                << "d6k.chargers";
        QTest::newRow("Digital 6000")
            << "rf" << std::optional<OtherSystemKind>(OtherSystemKind::d6000) << false << "d6k.app";
        QTest::newRow("ULX-D") << "rf" << std::optional<OtherSystemKind>(OtherSystemKind::ulxd) << false
                               << "axient.ulxd";
        QTest::newRow("Dante: the station page below")
            << "pairing" << std::optional<OtherSystemKind>(OtherSystemKind::dante) << false
            << "mobile.pairing";
        QTest::newRow("coordination") << "rf" << none << true << "app.frequencies";
        QTest::newRow("every page has an entry but the manual")
            << "explorer" << none << false << "app.explorer";
        QTest::newRow("while the manual is shown") << "manual" << none << false << "";
    }
    void contextHelp()
    {
        QFETCH(QString, page);
        QFETCH(std::optional<OtherSystemKind>, other);
        QFETCH(bool, frequency);
        QFETCH(QString, section);
        const std::optional<QString> id =
            ManualNavigator::contextSection(*AppSection::fromRaw(page), other, frequency);
        QCOMPARE(id.value_or(QString()), section);
    }

    void searchNeedsEveryWord()
    {
        ManualNavigator nav(searchBook());
        QVERIFY(nav.search("").isEmpty());
        QVERIFY(nav.search(" \t\n").isEmpty());
        // "carrier" in rf.a's title and body, in d6k.a's body; "antenna" in all but rf.c's title.
        const QList<ManualSearchHit> hits = nav.search("ANTENNA  carrier");
        QCOMPARE(ids(hits), QStringList({"rf.a", "d6k.a"}));
        QVERIFY(hits[0].titleMatch);
        QVERIFY(hits[1].titleMatch); // "Antenna" is its title; listed after rf.a by book order
        QCOMPARE(hits[0].chapterTitle, QStringLiteral("RF"));
        QCOMPARE(hits[0].snippet, QStringLiteral("The antenna and the carrier together."));
    }

    void searchTitleHitsFirst()
    {
        ManualNavigator nav(searchBook());
        // rf.b and rf.a mention "antenna" in the body only; d6k.a holds it in its title.
        QCOMPARE(ids(nav.search("antenna")), QStringList({"d6k.a", "rf.a", "rf.b", "rf.c"}));
    }

    void searchFoldsCaseAndDiacritics()
    {
        ManualNavigator nav(searchBook());
        QCOMPARE(ids(nav.search("haired")), QStringList({"rf.c", "gloss.a"}));
        QCOMPARE(ids(nav.search(QString::fromUtf8("HÄIRED"))), QStringList({"rf.c", "gloss.a"}));
        // The hidden chapter is searched too, and the language decides the text.
        setTestLanguage("et");
        QCOMPARE(ids(nav.search("ET receivers")), QStringList({"d6k.a"}));
    }

    void snippet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("snippet");
        const QString a50 = repeat(u'a', 50);
        const QString b100 = repeat(u'b', 100);
        QTest::newRow("150 without the term") << repeat(u'x', 150) << "zz" << repeat(u'x', 150);
        QTest::newRow("151 without the term") << repeat(u'x', 151) << "zz" << repeat(u'x', 150) + u"…";
        QTest::newRow("term within the first 50") << a50 + "TERM" + b100 << "term" << a50 + "TERM" + b100;
        QTest::newRow("cut on both sides")
            << u'c' + a50 + "TERM" + b100 + u'c' << "term" << u"…" + a50 + "TERM" + b100 + u"…";
        QTest::newRow("accented occurrence")
            << QString::fromUtf8("x Häired y") << "haired" << QString::fromUtf8("x Häired y");
        // "e" with a combining acute is one character of two units: the cut counts characters.
        QString accented;
        for (int i = 0; i < 100; ++i)
            accented += QString::fromUtf8("e\u0301");
        QTest::newRow("graphemes") << u'T' + accented + u'x' << "t" << u'T' + accented + u"…";
    }
    void snippet()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, snippet);
        QCOMPARE(ManualNavigator::snippet(text, term), snippet);
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_GUILESS_MAIN(TestManualNavigator)
#include "tst_manualnavigator.moc"

#include "foundation/families/OtherSystemKind.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace {

/// Settings keys, page ids, the manual's anchors and other dotted texts of
/// the source that are not symbol names, by their first part.
const QStringList kNotSymbolPrefixes{
    QStringLiteral("set."),     QStringLiteral("coord."),
    QStringLiteral("hub."),     QStringLiteral("rf."),
    QStringLiteral("freq."),    QStringLiteral("station."),
    QStringLiteral("other."),   QStringLiteral("mobile."),
    QStringLiteral("devices."), QStringLiteral("sidebar.collapsed."),
    QStringLiteral("cvair."),   QStringLiteral("axient."),
    QStringLiteral("tinysa."),  QStringLiteral("rfexplorer."),
    QStringLiteral("scanlib."), QStringLiteral("dante."),
    QStringLiteral("d6000."),   QStringLiteral("senn."),
    QStringLiteral("manual."),  QStringLiteral("ulxd."),
    QStringLiteral("sbc."),     QStringLiteral("inspector."),
};

/// Painters outside the kit with a look of their own (the RF page's cells,
/// the tiles' battery), and the names each draws itself.
struct OwnPainter
{
    QString file;
    QStringList names;
};
const QList<OwnPainter> kOwnPainters{
    {QStringLiteral("ui/zadezavu/rf/RFGlyphs.cpp"),
     {QStringLiteral("antenna"), QStringLiteral("antenna.slash"), QStringLiteral("person.2"),
      QStringLiteral("scope")}},
    {QStringLiteral("ui/zadezavu/tiles/TileParts.cpp"), {QStringLiteral("battery.75percent")}},
};

/// Where the symbol names of the code are written: the widgets (the
/// feedback sheets' among them), and the sections' and device families'
/// symbols that the widgets show.
const QStringList kSymbolFolders{QStringLiteral("ui"), QStringLiteral("foundation/families")};

/// The symbol names in the source with the files they are written in: every
/// dotted lower-case text ("play.fill", but also keys like "rf.region"), and
/// the one-word texts ("circle") on lines that hand a symbol to the kit.
QMap<QString, QStringList> symbolTexts(const QString& root)
{
    static const QRegularExpression literal(QStringLiteral("\"([a-z][a-z0-9]*(?:\\.[a-z0-9]+)+)\""));
    static const QRegularExpression word(QStringLiteral("QStringLiteral\\(\"([a-z][a-z0-9]*)\"\\)"));
    static const QRegularExpression asksKit(QStringLiteral(
        "SymbolGlyph::|SymbolButton::|ShellSymbol|HubGlyph|setSymbol\\(|setIcon\\(QStringLiteral"));
    QMap<QString, QStringList> found;
    for (const QString& folder : kSymbolFolders) {
        QDirIterator it(root + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString relative = path.mid(root.size() + 1);
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
                if (line.trimmed().startsWith(u'#'))
                    continue;
                const auto note = [&found, &relative](const QString& name) {
                    QStringList& files = found[name];
                    if (!files.contains(relative))
                        files.append(relative);
                };
                for (auto m = literal.globalMatch(line); m.hasNext();)
                    note(m.next().captured(1));
                if (line.contains(asksKit))
                    for (auto m = word.globalMatch(line); m.hasNext();)
                        note(m.next().captured(1));
            }
        }
    }
    return found;
}

/// The texts handed to setIcon(…) anywhere in the widgets, with their files:
/// the whole argument however many lines it takes and whatever it is wrapped
/// in (a ternary, SymbolGlyph::icon, a tile section's symbol name), so a
/// section header asking for a name the kit lacks is caught too.
QMap<QString, QStringList> setIconTexts(const QString& root)
{
    static const QRegularExpression call(QStringLiteral("\\bsetIcon\\s*\\("));
    static const QRegularExpression name(QStringLiteral("\"([a-z][a-z0-9]*(?:\\.[a-z0-9]+)*)\""));
    QMap<QString, QStringList> found;
    QDirIterator it(root + QStringLiteral("/ui"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString relative = path.mid(root.size() + 1);
        for (auto m = call.globalMatch(text); m.hasNext();) {
            // The argument up to its closing bracket; brackets inside texts do not count.
            const qsizetype start = m.next().capturedEnd();
            qsizetype end = start;
            bool quoted = false;
            for (int depth = 1; end < text.size() && depth > 0; ++end) {
                const QChar c = text.at(end);
                if (c == u'"' && text.at(end - 1) != u'\\')
                    quoted = !quoted;
                else if (!quoted && c == u'(')
                    ++depth;
                else if (!quoted && c == u')')
                    --depth;
            }
            for (auto n = name.globalMatch(text.mid(start, end - start)); n.hasNext();) {
                QStringList& files = found[n.next().captured(1)];
                if (!files.contains(relative))
                    files.append(relative);
            }
        }
    }
    return found;
}

QString sourceText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// Whether one of the painters with a look of their own draws the name.
bool ownPainterDraws(const QString& root, const QString& name)
{
    return std::any_of(kOwnPainters.begin(), kOwnPainters.end(), [&root, &name](const OwnPainter& o) {
        return o.names.contains(name) && sourceText(root + u'/' + o.file).contains(u'"' + name + u'"');
    });
}

bool isKey(const QString& text)
{
    return std::any_of(kNotSymbolPrefixes.begin(), kNotSymbolPrefixes.end(), [&text](const QString& prefix) {
        return text.startsWith(prefix, Qt::CaseInsensitive);
    });
}

/// The symbol drawn in `color` on a transparent square of `side` pixels.
QImage drawn(const QString& name, const QColor& color, int side = 32)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    SymbolGlyph::paint(p, name, QRectF(0, 0, side, side), color);
    p.end();
    return image;
}

/// The symbol drawn straight onto a transparent pixmap of that size, as an
/// icon's picture would first be made.
QImage onPixmap(const QString& name, QSize size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    SymbolGlyph::paint(p, name, QRectF(QPointF(), QSizeF(size)), color);
    p.end();
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestSymbolGlyph : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    /// A symbol name written anywhere in the code is one the kit draws, so
    /// no button or row ends up without its symbol (the kit draws nothing for
    /// an unknown name, and the code asking cannot tell).
    void everyNameInTheSourceIsDrawn()
    {
        const QString root = QStringLiteral(CVAIR_SOURCE_DIR);
        const QMap<QString, QStringList> texts = symbolTexts(root);
        QVERIFY2(texts.contains(QStringLiteral("play.fill")), "the source walk found nothing");
        QStringList missing;
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            if (isKey(it.key()) || SymbolGlyph::knows(it.key()))
                continue;
            if (!ownPainterDraws(root, it.key()))
                missing.append(it.key() + QStringLiteral(" (") + it.value().join(QStringLiteral(", ")) +
                               u')');
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("symbols the kit does not draw: ") +
                                               missing.join(QStringLiteral("; "))));
        // The families' symbols are in their registrations, below the folders read above.
        QVERIFY(!OtherSystemKind::allCases().isEmpty());
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            QVERIFY2(SymbolGlyph::knows(kind.facts().icon), qPrintable(kind.rawValue()));
    }

    /// Every name handed to setIcon(…), the tile sections' header symbols
    /// among them, is one the kit draws: a header asking for an unknown name
    /// shows an empty gap where its symbol belongs.
    void everyNameGivenToSetIconIsDrawn()
    {
        const QString root = QStringLiteral(CVAIR_SOURCE_DIR);
        const QMap<QString, QStringList> texts = setIconTexts(root);
        // The walk reaches the tile sections' headers and calls over several lines.
        QVERIFY(texts.value(QStringLiteral("lock"))
                    .contains(QStringLiteral("ui/zadezavu/tiles/OtherStationTiles.cpp")));
        QVERIFY(texts.value(QStringLiteral("thermometer.medium"))
                    .contains(QStringLiteral("ui/zadezavu/tiles/DeviceTilesView.cpp")));
        QVERIFY(texts.value(QStringLiteral("exclamationmark.triangle.fill"))
                    .contains(QStringLiteral("ui/zadezavu/rf/RFAntennaHeader.cpp")));
        QStringList missing;
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            if (!SymbolGlyph::knows(it.key()) && !ownPainterDraws(root, it.key()))
                missing.append(it.key() + QStringLiteral(" (") + it.value().join(QStringLiteral(", ")) +
                               u')');
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("symbols the kit does not draw: ") +
                                               missing.join(QStringLiteral("; "))));
    }

    /// A name listed twice has a drawing that is never used.
    void everyNameIsListedOnce()
    {
        const QStringList names = SymbolGlyph::names();
        QStringList twice;
        for (const QString& name : names)
            if (names.count(name) > 1 && !twice.contains(name))
                twice.append(name);
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral(", "))));
    }

    void eachSymbolDrawsInsideItsSquareInItsColour_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : SymbolGlyph::names())
            QTest::newRow(qPrintable(name)) << name;
    }

    /// Every listed name has a drawing (a name in the list without one draws
    /// nothing), stays in the square it is given, even when that is a wide
    /// rectangle, and takes only the colour asked for.
    void eachSymbolDrawsInsideItsSquareInItsColour()
    {
        QFETCH(QString, name);
        QVERIFY(SymbolGlyph::knows(name));
        const QImage image = drawn(name, QColor(200, 30, 40));
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = QColor::fromRgba(image.pixel(x, y));
                if (c.alpha() < 128)
                    continue;
                ++inked;
                // Text (a "?") is blended a little darker at its edges: the hue is what counts.
                QVERIFY2(c.red() > 100 && c.red() > 2 * c.green() && c.red() > 2 * c.blue(),
                         qPrintable(QStringLiteral("a pixel in %1").arg(c.name())));
            }
        QVERIFY2(inked >= 20, qPrintable(QStringLiteral("%1 pixels drawn").arg(inked)));

        // Centred in a wide box: nothing lands beside the middle square.
        QImage wide(96, 32, QImage::Format_ARGB32);
        wide.fill(Qt::transparent);
        QPainter p(&wide);
        SymbolGlyph::paint(p, name, QRectF(0, 0, 96, 32), Qt::black);
        p.end();
        for (int y = 0; y < wide.height(); ++y)
            for (int x = 0; x < wide.width(); ++x)
                if (x < 30 || x > 65)
                    QVERIFY2(qAlpha(wide.pixel(x, y)) < 40,
                             qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }

    /// The button's symbol is redrawn in the new text colour when the palette
    /// switches (light to dark), and an unknown name leaves no stale icon.
    void symbolButtonFollowsThePalette()
    {
        QPushButton button(QStringLiteral("Scan"));
        SymbolButton::set(&button, QStringLiteral("play.fill"), 13);
        QVERIFY(!button.icon().isNull());
        QCOMPARE(button.iconSize(), QSize(13, 13));
        const auto inkOf = [&button] {
            const QImage image = button.icon().pixmap(button.iconSize()).toImage();
            return QColor::fromRgba(image.pixel(image.width() / 2, image.height() / 2)).rgb();
        };
        QPalette dark = button.palette();
        dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
        button.setPalette(dark);
        QCOMPARE(inkOf(), QColor(240, 240, 240).rgb());
        QPalette light = button.palette();
        light.setColor(QPalette::ButtonText, QColor(20, 20, 20));
        button.setPalette(light);
        QCOMPARE(inkOf(), QColor(20, 20, 20).rgb());

        QPushButton unknown(QStringLiteral("Scan"));
        unknown.setIcon(button.icon());
        SymbolButton::set(&unknown, QStringLiteral("no.such.symbol"));
        QVERIFY(unknown.icon().isNull());
    }

    /// A label's symbol in a palette role is drawn again in the new colour
    /// when the palette around it switches; one in a fixed colour keeps it.
    void symbolLabelFollowsThePalette()
    {
        QWidget around;
        auto* label = new QLabel(&around);
        new QObject(label); // a child of the label's own, not the symbol's state
        SymbolGlyph::show(label, QStringLiteral("play.fill"), QPalette::WindowText, 13);
        const auto inkOf = [label] {
            const QImage image = label->pixmap().toImage();
            return QColor::fromRgba(image.pixel(image.width() / 2, image.height() / 2)).rgb();
        };
        for (const QColor& text : {QColor(240, 240, 240), QColor(20, 20, 20)}) {
            QPalette look = around.palette();
            look.setColor(QPalette::WindowText, text);
            around.setPalette(look);
            QCOMPARE(inkOf(), text.rgb());
        }
        // Shown again, it is replaced rather than drawn twice over.
        SymbolGlyph::show(label, QStringLiteral("play.fill"), QColor(255, 149, 0), 13);
        QPalette look = around.palette();
        look.setColor(QPalette::WindowText, QColor(240, 240, 240));
        around.setPalette(look);
        QCOMPARE(inkOf(), QColor(255, 149, 0).rgb());
        QCOMPARE(label->pixmap().size(), QSize(13, 13));
        // A new side and a new name are drawn, not the kept picture.
        SymbolGlyph::show(label, QStringLiteral("play.fill"), QColor(255, 149, 0), 20);
        QCOMPARE(label->pixmap().size(), QSize(20, 20));
        QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 onPixmap(QStringLiteral("play.fill"), QSize(20, 20), QColor(255, 149, 0)));
        SymbolGlyph::show(label, QStringLiteral("xmark"), QColor(255, 149, 0), 20);
        QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 onPixmap(QStringLiteral("xmark"), QSize(20, 20), QColor(255, 149, 0)));
    }

    /// A button asks for its icon on every repaint: a symbol in a palette
    /// role is drawn once per size, mode and colour and handed out again,
    /// the same picture as drawn directly, and drawn anew in the new colour
    /// after a switch between light and dark.
    void roleIconIsDrawnOncePerSizeModeAndColour()
    {
        const QPalette saved = QGuiApplication::palette();
        const auto restore = qScopeGuard([&saved] { QGuiApplication::setPalette(saved); });
        QPalette look = saved;
        look.setColor(QPalette::Active, QPalette::ButtonText, QColor(20, 20, 20));
        look.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
        QGuiApplication::setPalette(look);
        const QString name = QStringLiteral("questionmark.circle");
        const QIcon icon = SymbolGlyph::icon(name, QPalette::ButtonText);
        const auto picture = [&icon](QSize size, QIcon::Mode mode = QIcon::Normal) {
            return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };

        const QPixmap first = icon.pixmap(QSize(14, 14));
        QCOMPARE(icon.pixmap(QSize(14, 14)).cacheKey(), first.cacheKey());
        QCOMPARE(picture(QSize(14, 14)), onPixmap(name, QSize(14, 14), QColor(20, 20, 20)));
        // Another size or shape is its own picture, not the kept one scaled.
        QCOMPARE(picture(QSize(22, 22)), onPixmap(name, QSize(22, 22), QColor(20, 20, 20)));
        QCOMPARE(picture(QSize(24, 16)), onPixmap(name, QSize(24, 16), QColor(20, 20, 20)));
        QCOMPARE(picture(QSize(14, 14), QIcon::Disabled),
                 onPixmap(name, QSize(14, 14), QColor(150, 150, 150)));

        look.setColor(QPalette::Active, QPalette::ButtonText, QColor(240, 240, 240));
        QGuiApplication::setPalette(look);
        QCOMPARE(picture(QSize(14, 14)), onPixmap(name, QSize(14, 14), QColor(240, 240, 240)));
    }
};

QTEST_MAIN(TestSymbolGlyph)
#include "tst_symbolglyph.moc"

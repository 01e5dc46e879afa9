#include "ui/zadezavu/tiles/TileParamBlock.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "ui/zadezavu/devicekit/HeadphonePlug.h"
#include "ui/zadezavu/tiles/TileParts.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/shell/tiles/TileTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void setParamSecondary(QLabel* label)
{
    KitLook::followSecondary(label);
}

QGridLayout* paramGrid(QWidget* owner)
{
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    UIScale::track(grid, owner, [grid, owner] {
        grid->setHorizontalSpacing(UIScale::px(owner, 5));
        grid->setVerticalSpacing(UIScale::px(owner, 1));
    });
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

TileParamBlock::TileParamBlock(StationRead* store, const AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_s(settings)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 3);
    m_micHeader = new QLabel(QStringLiteral("MIC"), this);
    m_micGrid = new QWidget(this);
    QGridLayout* mic = paramGrid(m_micGrid);
    m_iemHeader = new QLabel(QStringLiteral("IEM"), this);
    m_iemGrid = new QWidget(this);
    QGridLayout* iem = paramGrid(m_iemGrid);
    m_skmNote = new QLabel(this);
    m_capsule = new QLabel(this);
    m_capsule->setTextFormat(Qt::PlainText);
    m_capsule->setWordWrap(true);
    for (QLabel* l : {m_micHeader, m_iemHeader, m_skmNote, m_capsule})
        setParamSecondary(l);
    column->addWidget(m_micHeader);
    column->addWidget(m_micGrid);
    column->addWidget(m_iemHeader);
    column->addWidget(m_iemGrid);
    column->addWidget(m_skmNote);
    column->addWidget(m_capsule);
    column->addStretch(1);

    m_micRows = {addRow(mic, QStringLiteral("Gain")), addRow(mic, QStringLiteral("Low cut")), addRow(mic, {}),
                 addRow(mic, QStringLiteral("Out")), addRow(mic, QStringLiteral("Link"))};
    m_iemRows = {addRow(iem, QStringLiteral("In")), addRow(iem, QStringLiteral("Bal.")), addRow(iem, {}),
                 addRow(iem, {}, true)};
    UIScale::track(this, [this] { applySizes(); });
}

void TileParamBlock::applySizes()
{
    const QFont text = UIScale::font(this, m_textPt);
    const QFont header = UIScale::font(this, m_headerPt, QFont::Bold);
    setFont(text);
    m_micHeader->setFont(header);
    m_iemHeader->setFont(header);
    for (QLabel* l : {m_skmNote, m_capsule})
        l->setFont(text);
    const int topPad = UIScale::px(this, m_topPadPt);
    m_iemHeader->setContentsMargins(0, topPad, 0, 0);
    m_skmNote->setContentsMargins(0, topPad, 0, 0);
    m_iemRows[3].icon->setFixedHeight(UIScale::px(this, m_phonesIconPt));
    m_capsule->setMaximumHeight(QFontMetrics(text).lineSpacing() * 3);
}

TileParamBlock::Row TileParamBlock::addRow(QGridLayout* grid, const QString& label, bool phones)
{
    QWidget* owner = grid->parentWidget();
    Row row;
    row.label = new QLabel(label, owner);
    setParamSecondary(row.label);
    const int r = grid->rowCount();
    grid->addWidget(row.label, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (phones) {
        row.valueBox = new QWidget(owner);
        auto* box = new QHBoxLayout(row.valueBox);
        box->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(row.valueBox, box, 3);
        row.icon = new HeadphoneIcon(10, row.valueBox);
        row.value = new ShrinkLabel(0.7, row.valueBox);
        box->addWidget(row.icon);
        box->addWidget(row.value, 1);
    } else {
        row.value = new ShrinkLabel(0.7, owner);
        row.valueBox = row.value;
    }
    grid->addWidget(row.valueBox, r, 1);
    return row;
}

void TileParamBlock::fill(Row& row, bool on, const QString& value)
{
    row.label->setVisible(on);
    row.valueBox->setVisible(on);
    if (!on)
        return;
    row.value->setText(value);
    if (!row.tip.isEmpty())
        KitLook::setTip(row.value, row.tip + QStringLiteral(": ") + value);
}

QString TileParamBlock::balanceText(const MobileDevice& device)
{
    const std::optional<JSONValue> v = device.json["headphoneBalance"];
    const std::optional<double> n = v ? v->doubleValue() : std::nullopt;
    return n ? FaderStyle::balanceText(*n) : QStringLiteral("–");
}

QString TileParamBlock::plugText(const MobileDevice& device)
{
    if (!device.hasRadioContact())
        return QStringLiteral("–");
    const std::optional<bool> plugged = HeadphonePlug::headphonesPlugged(device);
    if (!plugged)
        return QStringLiteral("–");
    return *plugged ? L("sees", "in") : L("lahti", "out");
}

void TileParamBlock::update(const MobileDevice& device, qint64 size)
{
    const TileLayout layout(size, m_s);
    const QString type = device.type();
    m_textPt = layout.paramTextSize();
    m_headerPt = layout.paramHeaderTextSize();
    m_phonesIconPt = layout.paramPhonesIconSize();

    const bool micRowsOn = m_s.tileMicGain() || m_s.tileMicLowCut() || m_s.tileMicOut() ||
                           m_s.tileMicLink() || (m_s.tileMicInput() && type == u"SEK");
    m_micHeader->setVisible(micRowsOn);
    m_micGrid->setVisible(micRowsOn);
    m_micRows[0].tip = L("Mikrofoni eelvõimendus", "Microphone preamp gain");
    m_micRows[1].tip = L("Madalate sageduste filter", "Low-cut filter");
    m_micRows[2].tip = L("Sisendi tüüp: mikrofon või liin (Auto = automaatne)",
                         "Input type: microphone or line (Auto = automatic)");
    m_micRows[2].label->setText(L("Sisend", "Input"));
    m_micRows[3].tip = L("Baasjaama väljund(id), kuhu MIC läheb", "Base station output(s) the MIC goes to");
    m_micRows[4].tip = L("MIC Link Mode ja latentsus", "MIC Link Mode and latency");
    if (micRowsOn) {
        fill(m_micRows[0], m_s.tileMicGain(), TileTexts::gainText(device));
        fill(m_micRows[1], m_s.tileMicLowCut(), TileTexts::lowCutText(device));
        fill(m_micRows[2], m_s.tileMicInput() && type == u"SEK", TileTexts::micLineText(device));
        fill(m_micRows[3], m_s.tileMicOut(),
             m_store ? DeviceRowTexts::outputsText(*m_store, device) : QStringLiteral("–"));
        fill(m_micRows[4], m_s.tileMicLink(),
             m_store ? TileTexts::modeText(*m_store, device, QStringLiteral("micAudio"))
                     : QStringLiteral("–"));
    }

    const bool iemRowsOn =
        m_s.tileIemIn() || m_s.tileIemBalance() || m_s.tileIemMode() || m_s.tileIemPhones();
    const bool sekRows = type == u"SEK" && iemRowsOn;
    m_topPadPt = micRowsOn ? 2 : 0;
    m_iemHeader->setVisible(sekRows);
    m_iemGrid->setVisible(sekRows);
    m_iemRows[0].tip = L("Baasjaama sisend ja interface (Dante / MADI), millest IEM heli tuleb",
                         "Base station input and interface (Dante / MADI) feeding the IEM");
    m_iemRows[1].tip = L("Kõrvaklappide balanss", "Headphone balance");
    m_iemRows[2].tip =
        L("IEM Link Mode (mono/stereo) ja latentsus", "IEM Link Mode (mono/stereo) and latency");
    m_iemRows[2].label->setText(L("Režiim", "Mode"));
    m_iemRows[3].label->setText(L("Klapid", "Phones"));
    if (sekRows) {
        fill(m_iemRows[0], m_s.tileIemIn(),
             m_store ? TileTexts::inputText(*m_store, device) : QStringLiteral("–"));
        fill(m_iemRows[1], m_s.tileIemBalance(), balanceText(device));
        fill(m_iemRows[2], m_s.tileIemMode(),
             m_store ? TileTexts::modeText(*m_store, device, QStringLiteral("iemAudio"))
                     : QStringLiteral("–"));
        fill(m_iemRows[3], m_s.tileIemPhones(), plugText(device));
        m_iemRows[3].icon->setDevice(device);
    }

    const bool skm = type == u"SKM";
    m_skmNote->setVisible(skm && iemRowsOn);
    m_skmNote->setText(TileTexts::skmNoIEM());
    KitLook::setTip(m_skmNote, DeviceRowTexts::noIEMTip());
    const std::optional<QString> capsule =
        skm && m_s.tileCapsule() ? DeviceTexts::capsuleSummary(device) : std::nullopt;
    m_capsule->setVisible(capsule.has_value());
    if (capsule) {
        m_capsule->setText(*capsule);
        KitLook::setTip(m_capsule, *capsule);
    }
    applySizes();
}

QStringList TileParamBlock::shownLines() const
{
    QStringList lines;
    const auto rows = [&](const QList<Row>& list) {
        for (const Row& r : list)
            if (!r.label->isHidden())
                lines.append(r.label->text() + QStringLiteral(": ") + r.value->text());
    };
    if (!m_micHeader->isHidden()) {
        lines.append(m_micHeader->text());
        rows(m_micRows);
    }
    if (!m_iemHeader->isHidden()) {
        lines.append(m_iemHeader->text());
        rows(m_iemRows);
    }
    if (!m_skmNote->isHidden())
        lines.append(m_skmNote->text());
    if (!m_capsule->isHidden())
        lines.append(m_capsule->text());
    return lines;
}

#pragma once

#include "foundation/kit/HorizontalPin.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class AudioIOScroll;
class BigDisclosureHeader;
class InterfaceStatusStrip;
class LinkModePicker;
class IEMRows;
class InputMatrix;
class MICRows;
class OutputMatrix;
class MatrixSectionHeader;
class QBoxLayout;
class QLabel;
class QVBoxLayout;
class RFUsageSummary;
class StationManager;
class StickySection;
class StationRead;
class StationWrites;

/// The audio I/O page of a base station: the routing matrix of microphone
/// links onto the station's outputs and of its inputs onto the in-ear
/// receivers. The page is the frame: in its own scrolling frame the top
/// block (title, RF usage, interface strip, default link modes and help)
/// stays at the visible left edge, then the IEM section, a gap, the MIC
/// section (each with a header that sticks while its rows scroll) and the
/// advanced block. The rows of the sections and the advanced grids plug
/// into their slots. It owns the two hover states and the pin, and writes
/// nothing to the station itself. GUI thread.
class AudioIOView : public QWidget
{
    Q_OBJECT
public:
    /// The bar width of the RF usage summary here.
    static constexpr double kBarWidth = 376;
    static constexpr double kSummaryTitleWidth = 110;
    static constexpr double kSummaryValueWidth = 70;

    /// store, manager: not owned; the manager only switches to the overview page.
    AudioIOView(StationWrites* writes, StationManager* manager, QWidget* parent = nullptr);
    ~AudioIOView() override;

    [[nodiscard]] MatrixHover& iemHover() { return m_iemHover; }
    [[nodiscard]] MatrixHover& micHover() { return m_micHover; }
    [[nodiscard]] HorizontalPin& pin() { return m_pin; }
    [[nodiscard]] AudioIOScroll* scroll() const { return m_scroll; }
    [[nodiscard]] MatrixSectionHeader* iemHeader() const { return m_iemHeader; }
    [[nodiscard]] MatrixSectionHeader* micHeader() const { return m_micHeader; }
    [[nodiscard]] StickySection* iemSection() const { return m_iemSection; }
    [[nodiscard]] StickySection* micSection() const { return m_micSection; }
    /// Where the IEM and MIC rows go (empty until the rows are built).
    [[nodiscard]] QVBoxLayout* iemRows() const { return m_iemRows; }
    [[nodiscard]] QVBoxLayout* micRows() const { return m_micRows; }
    /// The sections' rows and the grids of the advanced block (those only
    /// once the block has been opened).
    [[nodiscard]] IEMRows* iemMatrix() const { return m_iem; }
    [[nodiscard]] MICRows* micMatrix() const { return m_mic; }
    [[nodiscard]] OutputMatrix* outputGrid() const { return m_outputGrid; }
    [[nodiscard]] InputMatrix* inputGrid() const { return m_inputGrid; }
    /// Where the Command button routing and input name grids go.
    [[nodiscard]] QVBoxLayout* advancedContent() const { return m_advancedContent; }
    [[nodiscard]] BigDisclosureHeader* advancedHeader() const { return m_advancedHeader; }
    [[nodiscard]] QWidget* topBlock() const { return m_topBlock; }
    [[nodiscard]] RFUsageSummary* usageSummary() const { return m_usage; }
    [[nodiscard]] InterfaceStatusStrip* interfaceStrip() const { return m_strip; }
    [[nodiscard]] LinkModePicker* micDefaultPicker() const { return m_micPicker; }
    [[nodiscard]] LinkModePicker* iemDefaultPicker() const { return m_iemPicker; }
    [[nodiscard]] LinkModePicker* iemStereoDefaultPicker() const { return m_stereoPicker; }
    /// The summary line under each default picker (MIC, IEM mono, IEM stereo).
    [[nodiscard]] QList<QLabel*> defaultSummaries() const { return m_summaries; }

    /// A picker row of the defaults block: the picker and the mode's summary line.
    QWidget* defaultPicker(qint64 selection, const QList<LinkMode>& modes,
                           std::function<void(qint64)> onSelect, LinkModePicker** picker, QLabel** summary);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildTopBlock();
    QWidget* buildDefaults();
    QWidget* buildAdvanced();
    void rebuildHeaders();
    void fitHelp();
    void refreshDefaults();
    void retranslate();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    HorizontalPin m_pin;
    MatrixHover m_iemHover;
    MatrixHover m_micHover;
    AudioIOScroll* m_scroll = nullptr;
    QWidget* m_topBlock = nullptr;
    QLabel* m_title = nullptr;
    RFUsageSummary* m_usage = nullptr;
    InterfaceStatusStrip* m_strip = nullptr;
    LinkModePicker* m_micPicker = nullptr;
    LinkModePicker* m_iemPicker = nullptr;
    LinkModePicker* m_stereoPicker = nullptr;
    QList<QLabel*> m_summaries;
    QBoxLayout* m_defaultsRow = nullptr;   ///< the two default columns and, while it fits, the help
    QBoxLayout* m_defaultsStack = nullptr; ///< that row and, on narrow pages, the help under it
    QList<QBoxLayout*> m_pickerLines;
    QList<QWidget*> m_defaultColumns; ///< the MIC and the IEM defaults ///< a default picker and its summary,
                                      ///< side by side or stacked
    QList<QLabel*> m_defaultHeadings;
    QLabel* m_help = nullptr;
    StickySection* m_iemSection = nullptr;
    StickySection* m_micSection = nullptr;
    QWidget* m_iemHeaderHolder = nullptr;
    QWidget* m_micHeaderHolder = nullptr;
    MatrixSectionHeader* m_iemHeader = nullptr;
    MatrixSectionHeader* m_micHeader = nullptr;
    QVBoxLayout* m_iemRows = nullptr;
    QVBoxLayout* m_micRows = nullptr;
    IEMRows* m_iem = nullptr;
    MICRows* m_mic = nullptr;
    OutputMatrix* m_outputGrid = nullptr;
    InputMatrix* m_inputGrid = nullptr;
    BigDisclosureHeader* m_advancedHeader = nullptr;
    QLabel* m_advancedLabel = nullptr;
    QWidget* m_advancedBody = nullptr;
    QVBoxLayout* m_advancedContent = nullptr;
};

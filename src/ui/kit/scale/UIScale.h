#pragma once

#include "foundation/kit/UIScaleMath.h"

#include <QFont>
#include <QMarginsF>
#include <QPointer>
#include <QProxyStyle>
#include <QSizeF>
#include <functional>
#include <limits>
#include <optional>

class QLabel;
class QLayout;
class QWidget;
class QScreen;

/// Whole-window interface scale, done through metrics: a scaled root's font
/// carries the factor (children inherit it), fixed sizes go through pt()/px(),
/// texts through font() or textFont(), painted widgets read factorFor(), every
/// size set in code is set again from track(), and UIScaleStyle multiplies the style's
/// pixel metrics. A change applies at once: roots get a new font, and every
/// widget below them sees a FontChange event.
namespace UIScale {

/// The smallest text size in points (before scaling): no text is drawn smaller.
inline constexpr double kMinTextPoints = 8.0;

/// The factor that applies to a widget: the product of the factors of the
/// scaled roots above it (itself included); 1 outside any root.
[[nodiscard]] double factorFor(const QWidget* widget);
/// The product of the roots above the widget; nothing outside every root.
[[nodiscard]] std::optional<double> rootFactor(const QWidget* widget);
/// Points to device-independent pixels for a widget.
[[nodiscard]] double pt(const QWidget* widget, double points);
[[nodiscard]] int px(const QWidget* widget, double points);
/// Two text rules: font() in Qt points, for what is drawn to fixed point sizes (every family's strips, tile
/// blocks, the devices pages); textFont() as a share of the desktop's body text, for family pages' own texts.
/// The application's font at a given size in points (at least
/// kMinTextPoints), scaled for the widget.
[[nodiscard]] QFont font(const QWidget* widget, double points, QFont::Weight weight = QFont::Normal);
/// The application's unscaled base font (taken once, before any scaling).
[[nodiscard]] QFont baseFont();

/// Text sizes relative to the body text (the base font): caption = 10/13 of it.
inline constexpr double kTitle2 = 17.0 / 13.0;
inline constexpr double kTitle3 = 15.0 / 13.0;
inline constexpr double kCallout = 12.0 / 13.0;
inline constexpr double kCaption = 10.0 / 13.0;
inline constexpr double kCaption2 = 9.0 / 13.0;

/// The application's font at `relative` × the body text, scaled for the widget.
[[nodiscard]] QFont textFont(const QWidget* widget, double relative, QFont::Weight weight = QFont::Normal);

/// Runs `apply` now and again whenever the widget's scale may have changed
/// (its font changed); for margins, spacings and fixed sizes set in code.
void track(QWidget* widget, std::function<void()> apply);
/// track() for one thing of the widget (`what`: "font", "width"…): a later tracker of the same widget and
/// `what` replaces the earlier one, so code that runs again (a rebuild) keeps one, and followText() ("font")
/// after a text helper's font is the one that holds.
void track(QWidget* widget, const char* what, std::function<void()> apply);
/// track() for as long as `owner` lives, hearing `widget`: for what a layout sets (a grid's two spacings).
void track(QObject* owner, QWidget* widget, std::function<void()> apply);
/// track() for a layout's spacing (unless negative) and margins in points at `owner`'s scale, for as long
/// as the layout lives: `owner` is the widget the layout is in or will be put in.
void trackLayout(QWidget* owner, QLayout* layout, double spacing,
                 std::optional<QMarginsF> margins = std::nullopt);
/// Qt keeps the size a label never given a text first asked for through
/// every font it is given later: an empty label would hold its row at the
/// height of the scale it was first measured at. Given a text once, it is
/// measured in each new font as any other label is. Its text stays as it
/// is; a label with a picture is left alone. followText() does this.
void measureInItsFont(QLabel* label);
/// Gives the widget textFont() now and again whenever its scale may have
/// changed, so a widget built before it sits in its scaled root still follows it;
/// a tracker of its "font" (track(widget, "font", …)), replacing an earlier one.
void followText(QWidget* widget, double relative, QFont::Weight weight = QFont::Normal);

/// Makes `root` a scaled root of its own with this factor (on top of the
/// roots above it): sets its font and re-lays it out. For a page zoom.
void setRootFactor(QWidget* root, double factor);
/// The main screen's visible (available) size, nothing without a screen.
[[nodiscard]] std::optional<QSizeF> mainScreenVisible();

} // namespace UIScale

/// Multiplies the size metrics of the base style (indicators, icons, scroll
/// bars, sliders, layout margins and spacings) by the window factor.
class UIScaleStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit UIScaleStyle(QStyle* base = nullptr);
    void setFactor(double factor) { m_factor = factor; }
    [[nodiscard]] double factor() const { return m_factor; }
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption* option = nullptr,
                      const QWidget* widget = nullptr) const override;

private:
    double m_factor = 1.0;
};

/// Applies the interface-scale setting to the scaled roots of the
/// application: the main window's content (full factor), sheets and
/// popovers (fitScreen: capped so they fit the main screen, never below
/// 100 %), and the main window's minimum size. Follows AppSettings::uiScale live.
/// GUI thread; one per process.
class UIScaleController : public QObject
{
    Q_OBJECT
public:
    explicit UIScaleController(QObject* parent = nullptr);
    ~UIScaleController() override;

    static UIScaleController& shared();

    /// Installs the scaling style application-wide and starts following
    /// the setting. Call once after the QApplication exists.
    void install();

    /// The window-wide factor now in force.
    [[nodiscard]] double factor() const { return m_factor; }
    /// Sets the factor (the setting changed, or a test); applies at once.
    void setFactor(double factor);

    /// Makes `root` scaled. fitScreen: a sheet or popover that must still
    /// fit the main screen (or the room it is given, setRoom()).
    void addRoot(QWidget* root, bool fitScreen = false);
    /// The room a root made with fitScreen has to fit in besides the main
    /// screen's (a sheet's free area in the window it is shown in), in pixels;
    /// nothing leaves it the screen's alone. Fitted anew when it changes.
    void setRoom(QWidget* root, std::optional<QSizeF> room);
    /// Keeps the window's minimum size at UIScale::minWindow(factor).
    void addMinWindow(QWidget* window);

    /// The factor a root is drawn with now.
    [[nodiscard]] double effectiveFactor(const QWidget* root) const;

Q_SIGNALS:
    void factorChanged(double factor);

private:
    struct Root
    {
        QPointer<QWidget> widget;
        bool fitScreen = false;
        QSizeF natural;
        /// The least factor it was measured too large for its room at, under this setting and room.
        double tooLarge = std::numeric_limits<double>::infinity();
        /// The room it was given (setRoom), and the one tooLarge was measured in.
        std::optional<QSizeF> room;
        std::optional<QSizeF> measuredIn;
        bool measureQueued = false;
    };
    /// The room a fitted root has: the main screen's, within it the one it was given.
    [[nodiscard]] static QSizeF roomOf(const Root& root);
    /// The factor the root is drawn with at this setting in its room.
    [[nodiscard]] double fitFor(const Root& root, QSizeF natural) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void applyRoot(Root& root);
    void applyMinWindow(QWidget* window);
    void measureNatural(QWidget* widget);
    Root* findRoot(const QWidget* widget);

    double m_factor = 1.0;
    QList<Root> m_roots;
    QList<QPointer<QWidget>> m_minWindows;
    QPointer<UIScaleStyle> m_style;
};

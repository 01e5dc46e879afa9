/*
 * Supplies the application icon through an engine that answers size listings from a constant table
 * and builds the real icon at the first request for a picture. Pixmaps, actual sizes and painting
 * all pass through that one cached icon.
 */
#include "app/BundledIcon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

/// A window system that shows window icons asks for each size as the first
/// window is made.
class BundledIconEngine final : public QIconEngine
{
public:
    static constexpr int kSizes[] = {32, 48, 128, 256};

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Asks in device pixels but draws in logical ones: a 32 by 32 rect at ratio 2 requests 64
        // by 64 pixels and paints them back into 32 by 32.
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // Answered without loaded(), so listing the sizes opens no file.
        QList<QSize> sizes;
        for (const int size : kSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new BundledIconEngine(*this); }

private:
    const QIcon& loaded()
    {
        if (m_icon.isNull()) {
            for (const int size : kSizes)
                m_icon.addFile(QStringLiteral(":/icons/corvaneth-air-%1.png").arg(size), QSize(size, size));
        }
        return m_icon;
    }

    QIcon m_icon;
};

} // namespace

QIcon bundledAppIcon()
{
    return QIcon::fromTheme(QStringLiteral("corvaneth-air"), QIcon(new BundledIconEngine));
}

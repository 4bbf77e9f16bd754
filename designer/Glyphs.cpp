#include "Glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap DrawProgramIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // The page with its corner folded down.
    QPainterPath page;
    page.moveTo(5, 1.5);
    page.lineTo(21, 1.5);
    page.lineTo(27, 7.5);
    page.lineTo(27, 30.5);
    page.lineTo(5, 30.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(200, 200, 200));
    p.drawPolygon(QPolygonF({QPointF(21, 1.5), QPointF(21, 7.5), QPointF(27, 7.5)}));
    // Lines of text at the top.
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawLine(QPointF(8, 6), QPointF(18, 6));
    p.setPen(QPen(QColor(110, 110, 110), 1.5));
    p.drawLine(QPointF(8, 10.5), QPointF(24, 10.5));
    // The table filled from the data: a yellow header row and three rows of three cells.
    const QRectF table(8, 14, 16, 13);
    p.fillRect(QRectF(table.left(), table.top(), table.width(), 3.25), QColor(255, 220, 0));
    p.setPen(QPen(QColor(0, 90, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(table);
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(table.left(), table.top() + i * 3.25), QPointF(table.right(), table.top() + i * 3.25));
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(table.left() + i * 16 / 3.0, table.top()), QPointF(table.left() + i * 16 / 3.0, table.bottom()));
    return QPixmap::fromImage(image);
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(DrawProgramIcon(size));
    return icon;
}

QIcon TwoStateGlyph(const QIcon &glyph, const QSize &size)
{
    const QPixmap normal = glyph.pixmap(size);
    QImage faded = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            // Light grey, a quarter of the old contrast, at two fifths of the old cover.
            const int grey = 176 + qGray(line[x]) / 4;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(faded), QIcon::Disabled);
    return icon;
}

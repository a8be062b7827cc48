#include "album/media/play_mark.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumifolio {

void drawPlayMark(QImage &image)
{
    // A third of the shorter side: seen on a 70-pixel thumbnail, not hiding a large one.
    const qreal diameter = std::max(12.0, std::min(image.width(), image.height()) / 3.0);
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
    // The triangle's centre of mass in the circle's, pointing right.
    const qreal side = diameter * 0.42;
    const qreal height = side * 0.866;
    QPainterPath triangle;
    triangle.moveTo(centre.x() + height * 2 / 3, centre.y());
    triangle.lineTo(centre.x() - height / 3, centre.y() - side / 2);
    triangle.lineTo(centre.x() - height / 3, centre.y() + side / 2);
    triangle.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(triangle);
}

} // namespace lumifolio

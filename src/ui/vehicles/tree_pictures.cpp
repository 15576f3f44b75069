/*
 * Draws the tree-line pictures on each request instead of loading files; the line colour is read
 * at call time, so it follows the style that is active when the page is drawn.
 */
#include "ui/vehicles/tree_pictures.h"

#include <QPainter>

#include "core/views/color_roles.h"

namespace zunar::ui {

QImage TreePicture(const QString& name) {
  QImage image(50, 25, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const bool tee = name == QLatin1String("T.png");
  if (!tee && name != QLatin1String("L.png")) return image;
  const views::TColor c = views::CurrentColorRoles().border;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // TColor keeps red in the low byte, green in the next and blue in the third.
  painter.setPen(QPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 2));
  // A "T" runs the vertical line to the bottom edge to meet the next sibling; an "L" stops it at y
  // 12, where the horizontal line to the right edge begins.
  painter.drawLine(QPointF(25, 0), QPointF(25, tee ? 25 : 12));
  painter.drawLine(QPointF(25, 12), QPointF(50, 12));
  return image;
}

}  // namespace zunar::ui

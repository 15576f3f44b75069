// The pictures of the vehicle tree's level page: "T.png" (a sibling follows) and "L.png" (the last
// child), 50 x 25 px on white, lines 2 px wide in the border colour of the active style. Any other
// name gives the plain white picture.
#pragma once

#include <QImage>
#include <QString>

namespace zunar::ui {

QImage TreePicture(const QString& name);

}  // namespace zunar::ui

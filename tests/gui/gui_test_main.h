// main() of the GUI test programs: the viewer's URL scheme must be registered and the GL contexts
// shared before the application object exists, which QTEST_MAIN does not allow for.
#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>

#include "ui/views/html_view.h"

namespace zunar::guitest {

// Saves a picture of the widget into the artifacts folder for a person to look at.
inline QString SaveScreenshot(const QImage& image, const QString& name) {
  QString dir = qEnvironmentVariable("ZUNAR_ARTIFACTS_DIR");
  if (dir.isEmpty()) dir = QStringLiteral(ZUNAR_ARTIFACTS_DIR);
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
  image.save(path);
  return path;
}

inline QString SaveScreenshot(QWidget* widget, const QString& name) {
  return SaveScreenshot(widget->grab().toImage(), name);
}

}  // namespace zunar::guitest

#define ZUNAR_GUI_TEST_MAIN(TestClass)                              \
  int main(int argc, char** argv) {                                 \
    zunar::views::RegisterHtmlViewScheme();                         \
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);     \
    QApplication app(argc, argv);                                   \
    TestClass test;                                                 \
    return QTest::qExec(&test, argc, argv);                         \
  }

// The user who stops a wait: presses Esc on the program's spinner as soon as it shows.
#pragma once

#include <QTest>
#include <QTimer>

#include "ui/app/wait_window.h"

namespace zunar::guitest {

class EscOnSpinner {
 public:
  EscOnSpinner() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (app::Form20 == nullptr || !app::Form20->isVisible()) return;
      QTest::keyClick(app::Form20, Qt::Key_Escape);
      ++presses;
    });
    timer_.start(50);
  }
  int presses = 0;

 private:
  QTimer timer_;
};

}  // namespace zunar::guitest

/*
 * Builds the "Powiązania własne" dialog: a fixed-width list with alternating row colours taken
 * from the current colour roles, above a right-aligned exit button that accepts the dialog.
 */
#include "ui/vehicles/applicability_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/views/color_roles.h"

namespace zunar::ui {

TForm_pow_wl::TForm_pow_wl(QWidget* parent)
    : BorderlessDialog(parent), Lista(new QListWidget(contentArea())), Wyjscie(new QPushButton(tr("Wyjście"), contentArea())) {
  setObjectName(QStringLiteral("Form_pow_wl"));
  setTitleCaption(tr(" Powiązania własne "));
  resize(720, 420);
  QFont font(QStringLiteral("Lucida Console"));
  // The monospace hint and fixed pitch let Qt pick another fixed-width font where Lucida Console
  // is missing, so the lines' columns still line up.
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(12);
  Lista->setFont(font);
  Lista->setAlternatingRowColors(true);
  const views::TColor c = views::CurrentColorRoles().alternateRow;
  // The low byte of c is red, the next green, then blue: c = 0x00FFEEDD gives the colour
  // "#ddeeff".
  Lista->setStyleSheet(QStringLiteral("QListWidget { background: white; alternate-background-color: %1; }"
                                      "QListWidget::item:selected { background: #FDF377; color: #093DA0; }"
                                      "QListWidget::item:selected:!active { background: #EFB427; }")
                           .arg(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name()));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Wyjscie);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Lista, 1);
  layout->addLayout(buttons);
  connect(Wyjscie, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace zunar::ui

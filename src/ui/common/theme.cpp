#include "ui/common/theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>

#include "core/views/color_roles.h"
#include "platform/main_thread.h"
#include "ui/common/resources_init.h"

namespace zunar::ui {
namespace {

QColor g_headerBand;

QString ReadText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

}  // namespace

QPalette BuiltInPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xf8));
  p.setColor(QPalette::WindowText, QColor(0x1e, 0x29, 0x35));
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, QColor(0xff, 0xfb, 0xf0));
  p.setColor(QPalette::Text, QColor(0x1e, 0x29, 0x35));
  p.setColor(QPalette::Button, QColor(0xe6, 0xeb, 0xf1));
  p.setColor(QPalette::ButtonText, QColor(0x1e, 0x29, 0x35));
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Light, Qt::white);
  p.setColor(QPalette::Midlight, QColor(0xdb, 0xe3, 0xec));
  p.setColor(QPalette::Mid, QColor(0xa9, 0xb6, 0xc6));
  p.setColor(QPalette::Dark, QColor(0x6b, 0x7a, 0x8c));
  p.setColor(QPalette::Shadow, QColor(0x3c, 0x46, 0x51));
  p.setColor(QPalette::Highlight, QColor(0x2f, 0x6d, 0xb0));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x24, 0x54, 0x8a));
  p.setColor(QPalette::ToolTipBase, Qt::white);
  p.setColor(QPalette::ToolTipText, QColor(0x1e, 0x29, 0x35));
  p.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x96, 0xa3));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, QColor(0x8a, 0x96, 0xa3));
  }
  return p;
}

QString BuiltInStyleSheet() {
  InitResources();
  return ReadText(QStringLiteral(":/theme/zunar.qss"));
}

bool ApplyTheme(QApplication& app, const QString& programFolder, bool useThemeFile) {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  app.setPalette(BuiltInPalette());
  const QString themeFile = QDir(programFolder).filePath(QStringLiteral("Style.qss"));
  if (useThemeFile && QFile::exists(themeFile)) {
    app.setStyleSheet(ReadText(themeFile));
    return true;
  }
  app.setStyleSheet(BuiltInStyleSheet());
  return false;
}

QColor HeaderBandColor() {
  if (g_headerBand.isValid()) return g_headerBand;
  return QApplication::palette().color(QPalette::Midlight);
}

void SetHeaderBandColor(const QColor& color) { g_headerBand = color; }

namespace {
views::TColor ToTColor(const QColor& c) {
  return views::RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue()));
}

views::ColorRoles PaletteColorRoles() {
  const QPalette palette = QApplication::palette();
  views::ColorRoles roles;
  roles.labelText = ToTColor(palette.color(QPalette::WindowText));
  roles.border = ToTColor(palette.color(QPalette::Mid));
  roles.panel = ToTColor(palette.color(QPalette::Window));
  roles.buttonFace = ToTColor(palette.color(QPalette::Button));
  roles.headerBand = ToTColor(HeaderBandColor());
  return roles;  // the alternate row stays the offer grid's cream
}
}  // namespace

void InstallPageColorRoles() {
  views::SetColorRolesProvider([] {
    // The palette belongs to the main thread; pages built elsewhere ask it there.
    views::ColorRoles roles;
    platform::MainThread().RunOnMainThread([&] { roles = PaletteColorRoles(); });
    return roles;
  });
}

}  // namespace zunar::ui

// The client's look: a built-in palette and style sheet, or a "Style.qss" beside the program that
// replaces the built-in sheet. Pages take their colour roles from the same palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;

namespace zunar::ui {

// Applies the built-in palette and then the program folder's "Style.qss" when `useThemeFile` and
// the file exists, otherwise the built-in style sheet. True when the file was used.
bool ApplyTheme(QApplication& app, const QString& programFolder, bool useThemeFile = true);

QPalette BuiltInPalette();
QString BuiltInStyleSheet();

// The fill colour of the main window's tab bars, which generated pages use as their header band.
// Until the main window sets it, the menu-bar colour of the palette.
QColor HeaderBandColor();
void SetHeaderBandColor(const QColor& color);

// Makes the pages' colour roles follow the active palette at the moment each page is built.
void InstallPageColorRoles();

}  // namespace zunar::ui

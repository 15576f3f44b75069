// The message catalogue on Qt Linguist: the core's translation hook goes to
// QCoreApplication::translate, and the selected culture's compiled catalogue is installed.
#pragma once

#include <QString>

namespace zunar::platform {

// Connects the core's translate() to QCoreApplication::translate.
void InstallQtTranslationHook();

// Installs the compiled catalogue of the culture selected in zunar::app (none for Polish, the source
// language), replacing one installed before. False when the culture's catalogue is missing.
bool InstallCatalogueForCurrentCulture();

// Keeps the installed catalogue in step with the culture selected in zunar::app from now on.
void FollowCultureChanges();

// Resource name of a culture's catalogue: ":/i18n/zunar2_<two-letter code>.qm".
QString CatalogueResource(const QString& localeName);

}  // namespace zunar::platform

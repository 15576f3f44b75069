#include "platform/qt/qt_translator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include "core/app/culture.h"
#include "platform/translate.h"
#include "ui/common/resources_init.h"

namespace zunar::platform {
namespace {
QPointer<QTranslator> g_installed;
}

void InstallQtTranslationHook() {
  SetTranslator([](const char* context, const char* sourceText) {
    return QCoreApplication::translate(context, sourceText).toStdString();
  });
}

void FollowCultureChanges() {
  app::SetCultureChangeListener([](const app::Culture*) { InstallCatalogueForCurrentCulture(); });
}

QString CatalogueResource(const QString& localeName) {
  return QStringLiteral(":/i18n/zunar2_%1.qm").arg(localeName.left(2).toLower());
}

bool InstallCatalogueForCurrentCulture() {
  ui::InitResources();
  if (g_installed) {
    QCoreApplication::removeTranslator(g_installed);
    delete g_installed;
  }
  const app::Culture* culture = app::CurrentCulture();
  if (!culture || culture->name.rfind("pl", 0) == 0) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(CatalogueResource(QString::fromStdString(culture->name)))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  g_installed = translator;
  return true;
}

}  // namespace zunar::platform

#include "core/catalogue/catalogue_log.h"

#include <mutex>

#include "core/app/log.h"

namespace zunar::catalogue {
namespace {

std::mutex g_sinkMutex;
CatalogueLogSink& Sink() {
  static CatalogueLogSink sink;
  return sink;
}

}  // namespace

void SetCatalogueLogSink(CatalogueLogSink sink) {
  std::lock_guard lock(g_sinkMutex);
  Sink() = std::move(sink);
}

void CatalogueLog(const std::string& message) {
  CatalogueLogSink sink;
  {
    std::lock_guard lock(g_sinkMutex);
    sink = Sink();
  }
  if (sink) sink(message);
  else app::toLog(message);
}

}  // namespace zunar::catalogue

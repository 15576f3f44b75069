#include "core/catalogue/source_data.h"

#include <stdexcept>

namespace zunar::catalogue {

CatalogueSource GenerateCatalogueSource(std::size_t, std::uint64_t) { return {}; }

CatalogueSource ReadCatalogueSource(const std::filesystem::path&) {
  throw std::runtime_error("reading a source data set is not available yet");
}

void WriteCatalogueSource(const CatalogueSource&, const std::filesystem::path&) {
  throw std::runtime_error("writing a source data set is not available yet");
}

void BuildCatalogue(const CatalogueSource&, const std::filesystem::path&, const std::string&) {
  throw std::runtime_error("building a catalogue is not available yet");
}

}  // namespace zunar::catalogue

// A small source data set the server makes itself while the catalogue library's generator offers
// none (it then returns an empty set): products with Polish names, warehouses, groups, vehicles
// and their links, enough for every endpoint to have data.
#pragma once

#include "core/catalogue/source_data.h"

#include <cstddef>
#include <cstdint>

namespace zunar::server {

catalogue::CatalogueSource InterimCatalogueSource(std::size_t products, std::uint64_t seed);

}  // namespace zunar::server

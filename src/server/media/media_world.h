// The demo photo and description data of the offer.
//
// DIR/media/media.db3 (SQLite, replaced atomically) holds one row per product of the source:
// its number, symbol, name, the number of photos (1 to 3 when the product's PHOTO mark is set,
// else 0) and its description (when the OTOW mark is set). The pictures themselves and the
// TecDoc pictures and documents are drawn when asked for (MediaService), so that a world of a
// million products stays small on disk; the same product always gives the same picture.
#pragma once

#include <filesystem>

#include "core/catalogue/source_data.h"

namespace zunar::server {

void WriteMediaWorld(const zunar::catalogue::CatalogueSource& source, const std::filesystem::path& dir);

// DIR/media/media.db3
std::filesystem::path MediaDatabasePath(const std::filesystem::path& dir);

}  // namespace zunar::server

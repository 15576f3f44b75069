#include "server/media/media_world.h"

#include <map>
#include <string>

#include "server/world/sqlite_db.h"
#include "server/tecdoc/tecdoc_keys.h"
#include "server/tecdoc/tecdoc_vocabulary.h"

namespace zunar::server {


std::filesystem::path MediaDatabasePath(const std::filesystem::path& dir) { return dir / "media" / "media.db3"; }

namespace {

std::string Description(const zunar::catalogue::SourceProduct& product, const std::string& groupName) {
  std::uint64_t hash = tecdoc::StableHash(product.numer, 5);
  std::string text = tecdoc::Trim(product.nazwa) + "\n\n";
  text += "Symbol: " + tecdoc::Trim(product.symbol) + "\n";
  if (!groupName.empty()) text += "Grupa towarowa: " + groupName + "\n";
  if (!product.jm.empty()) text += "Jednostka: " + product.jm + "\n";
  text += "\n";
  if (const auto* kind = tecdoc::MatchGenericArticle(product.nazwa)) {
    text += "Rodzaj części: " + std::string(kind->name) + ".\n";
    for (const auto& criterion : kind->criteria) {
      if (criterion.name == std::string("Strona zabudowy")) {
        text += "Przed montażem sprawdź stronę zabudowy w katalogu TecDoc.\n";
        break;
      }
    }
  }
  static const char* const kNotes[] = {
      "Produkt fabrycznie nowy, w oryginalnym opakowaniu producenta.",
      "Zalecana wymiana parami na jednej osi.",
      "Montaż zgodnie z instrukcją producenta pojazdu; zalecany montaż w autoryzowanym warsztacie.",
      "Jakość odpowiadająca częściom montowanym na pierwsze wyposażenie.",
  };
  text += kNotes[hash % 4];
  text += "\nGwarancja: " + std::to_string(12 + 12 * (hash / 4 % 3)) + " miesięcy.";
  return text;
}

}  // namespace

void WriteMediaWorld(const zunar::catalogue::CatalogueSource& source, const std::filesystem::path& dir) {
  std::filesystem::path target = MediaDatabasePath(dir);
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  std::filesystem::remove(temporary);

  std::map<std::string, std::string> groupNames;
  for (const auto& group : source.groups) groupNames[group.symbol] = group.nazwa;
  {
    SqliteDb db(temporary, SqliteDb::Mode::kCreate);
    db.Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;");
    db.Exec("CREATE TABLE products(numer TEXT PRIMARY KEY, symbol TEXT NOT NULL, nazwa TEXT NOT NULL, "
            "photos INTEGER NOT NULL, opis TEXT NOT NULL)");
    SqliteStatement insert(db, "INSERT OR IGNORE INTO products VALUES(?,?,?,?,?)");
    for (const auto& product : source.products) {
      std::string numer = tecdoc::Trim(product.numer);
      if (numer.empty()) continue;
      int photos = product.photo ? 1 + static_cast<int>(tecdoc::StableHash(numer, 3) % 3) : 0;
      std::string opis = product.otow ? Description(product, groupNames[product.grupa]) : "";
      insert.Bind(1, numer).Bind(2, tecdoc::Trim(product.symbol)).Bind(3, tecdoc::Trim(product.nazwa))
          .Bind(4, photos).Bind(5, opis).Run();
    }
    db.Exec("COMMIT");
  }
  std::filesystem::rename(temporary, target);
}

}  // namespace zunar::server

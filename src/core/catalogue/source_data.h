// The source data set from which the catalogue files are produced.
//
// The wholesaler's side keeps its offer in this neutral form; `BuildCatalogue` turns it into the
// files of the client's `db` folder (five scrambled dBase tables with their .mdx files and
// tervin.db3), the reference server derives its demo world (prices, stock, TecDoc and photo data)
// from the same set, and `GenerateCatalogueSource` makes a deterministic synthetic one of any size.
//
// All text here is UTF-8. The builder converts it to the catalogue's single-byte code page
// (Windows-1250) for the dBase tables and stores it as UTF-8 in tervin.db3.
//
// On disk (`ReadCatalogueSource` / `WriteCatalogueSource`) a source data set is either
//   - a folder of CSV files (UTF-8, comma separated, first line the column names, fields with a
//     comma, quote or line break in double quotes, inner quotes doubled), one file per list below:
//       products.csv      numer,symbol,s2,nazwa,grupa,gr2,gr3,waluta,jm,vat,ildec,tecidd,tecnum,
//                         zam,promo,otow,new,photo,cena
//       symbols.csv       numer,id,symbol
//       warehouses.csv    sym,nazwa,centrala,czas,tel,mail
//       groups.csv        symbol,nazwa,parent
//       parent_groups.csv id,nazwa
//       replacements.csv  fl,stat,id1,id2
//       vehicles.csv      numer,numerp,poziom,nazwa,cyl,zaw,kw,km,ccm,kod
//       vehicle_links.csv towar,m1,m2,m3
//       tyres.csv         towar,szerokosc,profil,srednica,typ,nosnosc,predkosc,sezon,nazwa,kep,
//                         kpnmn,kzht
//       dictionary.csv    dicid,value
//       updatetime.txt    one line "YYYY-MM-DD HH:MM:SS"
//       stock.csv         numer,mg,ilosc (optional: the server's stock per product and warehouse;
//                         the catalogue files do not hold it)
//     (flags are 0 or 1, `cena` a decimal with a full stop; a UTF-8 byte order mark is skipped); or
//   - one JSON file (a path ending in ".json"): an object with the members "products", "symbols",
//     "warehouses", "groups", "parent_groups", "replacements", "vehicles", "vehicle_links",
//     "tyres", "dictionary", "stock" (arrays of objects with the column names above as members; flags
//     true/false, numbers as JSON numbers) and "updatetime" (text).
//
// Reading refuses, with the file, line and column of the value: a missing column, a value that is
// not a number or flag, text that is not UTF-8, a product number given twice (or a warehouse or
// group), and a row that names a product, group, parent group or warehouse the set does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zunar::catalogue {

// One product of the offer: one record of noferta.dbf, one row of towary.
struct SourceProduct {
  std::string numer;   // product number, 6 characters
  std::string symbol;  // the wholesaler's symbol (up to 25 characters)
  std::string s2;      // second symbol (up to 25)
  std::string nazwa;   // product name (up to 100 characters)
  std::string grupa;   // group symbol (up to 4), as in SourceGroup::symbol
  std::string gr2;     // second grouping code (up to 15)
  std::string gr3;     // third grouping code (up to 15)
  std::string waluta;  // currency of the catalogue price ("PLN")
  std::string jm;      // unit of measure ("szt")
  int vat = 23;        // VAT rate in percent
  int ildec = 0;       // decimals of quantities, 0 to 3
  std::string tecidd;  // TecDoc supplier number (up to 3), empty when none
  std::string tecnum;  // TecDoc article number (up to 25), empty when none
  bool zam = false;    // has replacements
  bool promo = false;  // promotion mark
  bool otow = false;   // a description exists on the server
  bool nowy = false;   // novelty mark (field NEW)
  bool photo = false;  // a photo exists on the server
  double cena = 0;     // catalogue net price (stored scrambled in CKAT)
};

// A further symbol of a product (nsoryg.dbf, soryg): original and comparison numbers.
struct SourceSymbol {
  std::string numer;   // product number
  std::string id;      // short source tag shown in brackets (up to 10), e.g. a maker's name
  std::string symbol;  // the further symbol (up to 25), stored scrambled in nsoryg.dbf
};

// A warehouse (nmg.dbf).
struct SourceWarehouse {
  std::string sym;       // two-letter code, as the server names warehouses
  std::string nazwa;     // name (up to 50)
  std::string centrala;  // "T" for the head office, else "N" (1)
  std::string czas;      // delivery time text (up to 15)
  std::string tel;       // phone (up to 40)
  std::string mail;      // e-mail (up to 40)
};

// A product group (ngrtow.dbf, grtow) and the parent group it belongs to (ngrt2).
struct SourceGroup {
  std::string symbol;  // group symbol (up to 4)
  std::string nazwa;   // group name (up to 30)
  std::string parent;  // SourceParentGroup::id, empty when the group has no parent group
};

// A parent group, a group of groups (ngrt).
struct SourceParentGroup {
  std::string id;     // parent-group id
  std::string nazwa;  // name
};

// A pair of product numbers (nzamie.dbf): ID2 replaces ID1.
struct SourceReplacement {
  std::string fl;    // flag (1)
  std::string stat;  // status (1)
  std::string id1;   // product number
  std::string id2;   // replacing product number
};

// One node of the vehicle tree (mmt): a make (poziom 0, numerp "0"), a model of a make (1) or a
// type of a model (2, with engine data). Model and type names end in a 15-character production
// period, e.g. "GOLF IV 1.9 TDI 1997.09-2003.05".
struct SourceVehicle {
  std::string numer;   // node key (5 digits)
  std::string numerp;  // parent node key, "0" for makes
  int poziom = 0;      // 0 make, 1 model, 2 type
  std::string nazwa;
  std::string cyl;     // cylinders (types only, else empty)
  std::string zaw;     // valves
  std::string kw;      // power in kW
  std::string km;      // power in HP
  std::string ccm;     // capacity
  std::string kod;     // engine code
};

// A product's link to a vehicle model (m3 empty) or type (towmod).
struct SourceVehicleLink {
  std::string towar;  // product number
  std::string m1;     // make key
  std::string m2;     // model key
  std::string m3;     // type key, empty for the whole model
};

// A tyre of the offer (OPONY).
struct SourceTyre {
  std::string towar;      // product number
  std::string szerokosc;  // width, e.g. "205"
  std::string profil;     // profile, e.g. "55"
  std::string srednica;   // rim diameter, e.g. "R16"
  std::string typ;        // "osobowe", "dostawcze", "4x4"
  std::string nosnosc;    // load index, e.g. "91"
  std::string predkosc;   // speed index, e.g. "V"
  std::string sezon;      // "L" summer, "Z" winter, "C" all-season
  std::string nazwa;      // tyre name (may be empty: the offer's name is used)
  std::string kep;        // fuel efficiency class A-G
  std::string kpnmn;      // wet grip class A-G
  std::string kzht;       // external rolling noise, e.g. "71"
};

// One value of a tyre search list (DIC): dicid is OPSZE, OPPRO, OPSRE, OPTYP, OPINO or OPIPO.
struct SourceDictionaryEntry {
  std::string dicid;
  std::string value;
};

// The server's stock of a product in a warehouse.
struct SourceStock {
  std::string numer;  // product number
  std::string mg;     // warehouse code, as in SourceWarehouse::sym
  double ilosc = 0;
};

// The whole source data set.
struct CatalogueSource {
  std::vector<SourceProduct> products;
  std::vector<SourceSymbol> symbols;          // nsoryg
  std::vector<SourceWarehouse> warehouses;    // nmg
  std::vector<SourceGroup> groups;            // ngrtow, grtow, ngrt2
  std::vector<SourceParentGroup> parentGroups;  // ngrt
  std::vector<SourceReplacement> replacements;  // nzamie
  std::vector<SourceVehicle> vehicles;        // mmt
  std::vector<SourceVehicleLink> vehicleLinks;  // towmod
  std::vector<SourceTyre> tyres;              // OPONY
  std::vector<SourceDictionaryEntry> dictionary;  // DIC
  std::vector<SourceStock> stock;             // server only, may be empty
  std::string updatetime;                     // "YYYY-MM-DD HH:MM:SS", the data date
};

// A deterministic synthetic data set with `products` products: the same (products, seed) always
// gives the same set on every machine.
CatalogueSource GenerateCatalogueSource(std::size_t products, std::uint64_t seed);

// Reads a source data set (CSV folder or ".json" file, see above). Throws std::runtime_error with
// a one-line reason that names the file, line and column on a missing file, a missing column, a
// malformed value or a broken reference (see above).
CatalogueSource ReadCatalogueSource(const std::filesystem::path& path);

// Writes a source data set: a ".json" path as one JSON file, any other path as a CSV folder
// (created when missing). Throws std::runtime_error on failure.
void WriteCatalogueSource(const CatalogueSource& source, const std::filesystem::path& path);

// Writes the catalogue files into `dbdir` (created when missing): noferta, nsoryg, nmg, ngrtow and
// nzamie (.dbf scrambled with `key`, plain when it is empty, each with its .mdx) and tervin.db3.
// Existing files of those names are replaced. Throws std::runtime_error on failure.
void BuildCatalogue(const CatalogueSource& source, const std::filesystem::path& dbdir,
                    const std::string& key);

}  // namespace zunar::catalogue

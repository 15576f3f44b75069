// A small catalogue source for the TecDoc and media service tests, and an in-process HTTP server
// with both services registered on an ephemeral loopback port.
#pragma once

#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/catalogue/source_data.h"
#include "server/media/media_service.h"
#include "server/media/media_world.h"
#include "server/tecdoc/tecdoc_service.h"
#include "server/tecdoc/tecdoc_world.h"

namespace zunar::server::testing {

inline std::string Format(const char* pattern, int value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// A few hundred products of five suppliers (one a letters-only brand code), with vehicle links,
// original numbers, a replacement, photos and descriptions; two makes of cars and one of trucks.
inline zunar::catalogue::CatalogueSource SmallCatalogueSource() {
  using namespace zunar::catalogue;
  CatalogueSource source;
  static const char* const kNames[] = {"Tarcza hamulcowa przednia", "Klocki hamulcowe przód", "Filtr oleju",
                                       "Filtr powietrza",           "Amortyzator tylny",      "Żarówka H7 12V",
                                       "Zestaw rozrządu",           "Pompa wody",             "Świeca zapłonowa",
                                       "Pióro wycieraczki 550 mm",  "Wahacz przedni lewy",    "Akcesoria różne"};
  struct Supplier {
    const char* tecidd;
    const char* pattern;
  };
  static const Supplier kSuppliers[] = {
      {"10", "0 986 479 %03d"}, {"21", "DF%04d"}, {"35", "09.A%03d.11"}, {"161", "AB/%03d"}, {"XYZ", "X%04d"}};
  source.groups = {{"HAM", "Hamulce", "1"}, {"FIL", "Filtry", "2"}, {"INN", "Inne", ""}};
  source.parentGroups = {{"1", "Układ hamulcowy"}, {"2", "Filtry"}};
  for (int i = 0; i < 300; ++i) {
    SourceProduct product;
    product.numer = Format("%06d", 100 + i);
    const Supplier& supplier = kSuppliers[i % 5];
    product.nazwa = kNames[i % 12];
    product.symbol = "SYM-" + Format("%05d", i);
    product.grupa = i % 12 < 2 ? "HAM" : i % 12 < 4 ? "FIL" : "INN";
    product.tecidd = supplier.tecidd;
    product.tecnum = Format(supplier.pattern, i);
    product.photo = i % 3 != 0;
    product.otow = i % 2 == 0;
    product.cena = 10 + i;
    product.jm = "szt";
    if (i % 29 == 7) product.tecnum.clear();  // some products have no TecDoc article
    source.products.push_back(product);
  }
  // Vehicle tree: makes, models and types with engine data and periods.
  auto vehicle = [&](const char* numer, const char* numerp, int poziom, std::string nazwa, const char* kw = "",
                     const char* km = "", const char* ccm = "", const char* kod = "") {
    SourceVehicle v;
    v.numer = numer;
    v.numerp = numerp;
    v.poziom = poziom;
    v.nazwa = std::move(nazwa);
    v.kw = kw;
    v.km = km;
    v.ccm = ccm;
    v.kod = kod;
    v.cyl = poziom == 2 ? "4" : "";
    v.zaw = poziom == 2 ? "8" : "";
    source.vehicles.push_back(v);
  };
  vehicle("00001", "0", 0, "VW");
  vehicle("00010", "00001", 1, "GOLF IV          1997.09-2005.06");
  vehicle("00100", "00010", 2, "GOLF IV 1.9 TDI  1997.09-2005.06", "66", "90", "1896", "ALH");
  vehicle("00101", "00010", 2, "GOLF IV 1.6      1997.09-2000.10", "74", "100", "1595", "AKL");
  vehicle("00011", "00001", 1, "PASSAT B6        2005.03-       ");
  vehicle("00102", "00011", 2, "PASSAT B6 2.0 TDI 2005.03-       ", "103", "140", "1968", "BKP");
  vehicle("00002", "0", 0, "ŠKODA");
  vehicle("00012", "00002", 1, "OCTAVIA II       2004.02-2013.06");
  vehicle("00103", "00012", 2, "OCTAVIA II 1.6   2004.02-2010.11", "75", "102", "1595", "BSE");
  vehicle("00003", "0", 0, "MAN");
  vehicle("00013", "00003", 1, "TGA              2000.04-       ");
  vehicle("00104", "00013", 2, "TGA 18.430       2000.04-       ", "316", "430", "12419", "D2676LF");
  for (int i = 0; i < 300; i += 4) {
    source.vehicleLinks.push_back({Format("%06d", 100 + i), "00001", "00010", i % 8 == 0 ? "00100" : ""});
    if (i % 12 == 0) source.vehicleLinks.push_back({Format("%06d", 100 + i), "00003", "00013", ""});
  }
  source.symbols.push_back({"000100", "VW", "1J0 615 301 E"});
  source.symbols.push_back({"000100", "ŠKODA", "1J0615301E"});
  source.replacements.push_back({"1", "1", "000105", "000110"});  // same supplier (10)
  return source;
}

// Both services on a plain HTTP server bound to 127.0.0.1 on a free port, for one test suite.
class ServicesOnLoopback {
 public:
  static constexpr const char* kUser = "foto";
  static constexpr const char* kPass = "Tajne-Has\u0142o";

  explicit ServicesOnLoopback(const zunar::catalogue::CatalogueSource& source)
      : dir_(std::filesystem::temp_directory_path() /
             ("zunar_tecdoc_" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(dir_);
    WriteTecdocWorld(source, dir_);
    WriteMediaWorld(source, dir_);
    tecdoc_ = std::make_unique<TecdocService>(dir_);
    media_ = std::make_unique<MediaService>(dir_, kUser, kPass);
    // The service alone, open to all; the customer check of serve is tested through serve.
    tecdoc_->Register(server_, [](const httplib::Request&, httplib::Response&) { return true; });
    media_->Register(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~ServicesOnLoopback() {
    server_.stop();
    thread_.join();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  const std::filesystem::path& Dir() const { return dir_; }
  int Port() const { return port_; }

  // A client that sends the path exactly as given (as the catalogue client does).
  std::unique_ptr<httplib::Client> Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_url_encode(false);
    client->set_keep_alive(true);
    return client;
  }

 private:
  std::filesystem::path dir_;
  httplib::Server server_;
  std::unique_ptr<TecdocService> tecdoc_;
  std::unique_ptr<MediaService> media_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace zunar::server::testing

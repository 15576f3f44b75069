// Files the client downloads: the catalogue update manifest ("/UPL", "/UPL/" + language) and the
// files it lists, the program archive "/update.zip", and the start and home pages.
#include "server/endpoints/order_server.h"
#include "server/http/minimal_answers.h"
#include "server/endpoints/wire_values.h"

#include <httplib.h>

#include <fstream>
#include <iostream>
#include <memory>

namespace zunar::server {
namespace {

// The prefix the client strips from every manifest path (six characters).
constexpr const char* kManifestPrefix = "files/";

// Where a manifest's file is served: "db/" + name for Polish, the language code and "/db/" + name
// for another language (the client keeps only the name).
std::string FilePath(const std::string& lang, const std::string& name) {
  // For example, ("DE", "a.gz") gives "DE/db/a.gz" and ("PL", "a.gz") gives "db/a.gz", which
  // matches the two file routes registered below.
  return (lang == "PL" ? std::string() : lang + "/") + "db/" + name;
}

// The size is read before opening, because the content provider must announce the length up front.
// A missing file gives 404 with an empty JSON object.
void ServeFile(httplib::Response& res, const std::filesystem::path& file, const char* mime) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    res.status = 404;
    res.set_content("{}", "application/json");
    return;
  }
  // Held by shared_ptr so the stream lives on in the provider lambda after this function returns.
  auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
  if (!*in) {
    res.status = 404;
    res.set_content("{}", "application/json");
    return;
  }
  res.status = 200;
  res.set_content_provider(static_cast<size_t>(size), mime,
                           [in](size_t offset, size_t length, httplib::DataSink& sink) {
                             // Each call sends at most 256 KiB. The library calls again with a
                             // later offset until the announced size is sent, so each call seeks
                             // to its own offset first.
                             std::vector<char> buf(std::min<size_t>(length, 256 * 1024));
                             in->seekg(static_cast<std::streamoff>(offset));
                             in->read(buf.data(), static_cast<std::streamsize>(buf.size()));
                             auto got = in->gcount();
                             // Nothing read, for example because the file shrank after its size
                             // was taken, ends the transfer by returning false.
                             if (got <= 0) return false;
                             sink.write(buf.data(), static_cast<size_t>(got));
                             return true;
                           });
}

// Replaces the four characters listed below with entities, so database text placed in table cells
// cannot open tags or end a double-quoted attribute. Every other byte, multi-byte UTF-8 included,
// is copied unchanged.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

constexpr const char* kPageStyle =
    "<style>body{font-family:Verdana,Arial,sans-serif;margin:0;background:#f4f6f9;color:#1d2733}"
    "header{background:#1f4e79;color:#fff;padding:18px 28px}header h1{margin:0;font-size:22px}"
    "main{padding:18px 28px}section{background:#fff;border:1px solid #d3d7df;border-radius:4px;"
    "padding:12px 18px;margin-bottom:14px}h2{font-size:16px;margin:4px 0 10px;color:#1f4e79}"
    "table{border-collapse:collapse;width:100%}td,th{border-bottom:1px solid #e1e4ea;padding:5px;"
    "font-size:13px;text-align:left}th{background:#eef1f5}td.cena{text-align:right;font-weight:bold}"
    "</style>";

}  // namespace

void OrderServer::RegisterFiles(httplib::Server& server) {
  // The catalogue is the wholesaler's: only a customer gets it.
  auto manifest = [this](const httplib::Request& req, httplib::Response& res) {
    try {
      // On refusal BasicCustomer has already filled the response, here with a "UPL" flag-false
      // body.
      if (!BasicCustomer(req, res, "UPL")) return;
      SqliteDb& db = Db();
      // "/UPL" is the Polish catalogue, "/UPL/" + code another language's; a language without
      // files of its own has no manifest.
      const std::string lang = req.matches.size() > 1 ? std::string(req.matches[1]) : "PL";
      SqliteStatement st(db, "SELECT name, md5, size, stamp FROM update_files WHERE lang = ? ORDER BY rowid");
      st.Bind(1, lang);
      nlohmann::json files = nlohmann::json::array();
      while (st.Step()) {
        // For example, Polish row "a.gz" is listed as "files/db/a.gz". The client strips "files/"
        // and requests "/db/a.gz".
        files.push_back({{"file", std::string(kManifestPrefix) + FilePath(lang, st.Text(0))},
                         {"md5", st.Text(1)},
                         {"size", st.Int(2)},
                         {"stamp", st.Int(3)}});
      }
      // A language with no rows gets a refusal with status 404 rather than an empty list.
      nlohmann::json answer = files.empty() ? Refusal("UPL", "Brak plików katalogu w tym języku.")
                                            : nlohmann::json{{"UPL", true}, {"files", files}};
      // Both manifest routes are made minimal under the one key "/UPL".
      if (minimal_) MakeMinimal("/UPL", answer);
      res.status = files.empty() ? 404 : 200;
      res.set_content(answer.dump(), "application/json");
    } catch (const std::exception& e) {
      std::cerr << "error in " << req.path << ": " << e.what() << std::endl;
      res.status = 500;
      res.set_content(Refusal("UPL", "Błąd serwera.").dump(), "application/json");
    }
  };
  server.Get("/UPL", manifest);
  server.Get(R"(/UPL/([A-Z]{2}))", manifest);

  // Only files named in a manifest are served; the name never reaches the file system as given.
  auto file = [this](const httplib::Request& req, httplib::Response& res) {
    try {
      // An empty flag makes the refusal carry no JSON flag body.
      if (!BasicCustomer(req, res, "")) return;
      // The language route yields three matches (whole path plus two captures) and the plain route
      // two, so only the former takes a language. The file name is always the last capture.
      const std::string lang = req.matches.size() > 2 ? std::string(req.matches[1]) : "PL";
      // The served path comes from update_files, not from the URL; a name absent for that language
      // gives 404.
      SqliteStatement st(Db(), "SELECT path FROM update_files WHERE lang = ? AND name = ?");
      st.Bind(1, lang).Bind(2, std::string(req.matches[req.matches.size() - 1]));
      if (!st.Step()) {
        res.status = 404;
        res.set_content("{}", "application/json");
        return;
      }
      ServeFile(res, worldDir_ / st.Text(0), "application/gzip");
    } catch (const std::exception& e) {
      std::cerr << "error in " << req.path << ": " << e.what() << std::endl;
      // Unlike the manifest, a failure here sends status 500 with no body.
      res.status = 500;
    }
  };
  server.Get(R"(/db/([A-Za-z0-9_.\-]+))", file);
  server.Get(R"(/([A-Z]{2})/db/([A-Za-z0-9_.\-]+))", file);

  // Served by ServeFile with no customer check, so a missing archive answers 404.
  server.Get("/update.zip", [this](const httplib::Request&, httplib::Response& res) {
    ServeFile(res, worldDir_ / "update" / "update.zip", "application/zip");
  });

  server.Get("/start/", [this](const httplib::Request&, httplib::Response& res) {
    std::string rows;
    try {
      // Lists products without a deposit, ordered by numer: eight rows after skipping the first
      // three. Each row shows cena times 0.85, so 100 is shown as MoneyText(85) PLN.
      SqliteStatement st(Db(), "SELECT symbol, nazwa, cena FROM products WHERE kaucja = 0 "
                               "ORDER BY numer LIMIT 8 OFFSET 3");
      while (st.Step())
        rows += "<tr><td>" + Escape(st.Text(0)) + "</td><td>" + Escape(st.Text(1)) + "</td><td class=cena>" +
                MoneyText(st.Double(2) * 0.85) + " PLN</td></tr>";
    } catch (const std::exception&) {
    }
    std::string page = std::string("<!DOCTYPE html><html lang=pl><head><meta charset=utf-8><title>Zunar - start</title>") +
                       kPageStyle +
                       "</head><body><header><h1>Hurtownia Części Samochodowych Zunar</h1></header><main>"
                       "<section><h2>Witamy w katalogu</h2><p>Ceny i stany magazynowe są aktualizowane na bieżąco. "
                       "Zamówienia złożone do godziny 15:00 wysyłamy tego samego dnia.</p></section>"
                       "<section><h2>Promocje tygodnia</h2><table><tr><th>Symbol</th><th>Nazwa</th><th>Cena netto</th></tr>" +
                       rows +
                       "</table></section><section><h2>Godziny pracy</h2><p>Poniedziałek - piątek 7:30 - 18:00, "
                       "sobota 8:00 - 14:00.</p></section></main></body></html>";
    res.set_content(page, "text/html; charset=utf-8");
  });

  // Needs no database or customer, and the same page answers both "/home/" and "/".
  auto home = [](const httplib::Request&, httplib::Response& res) {
    std::string page = std::string("<!DOCTYPE html><html lang=pl><head><meta charset=utf-8><title>Zunar</title>") +
                       kPageStyle +
                       "</head><body><header><h1>Zunar - części samochodowe</h1></header><main>"
                       "<section><h2>O firmie</h2><p>Dostarczamy części do samochodów osobowych i dostawczych "
                       "warsztatom i sklepom w całym kraju.</p></section>"
                       "<section><h2>Kontakt</h2><p>Dział handlowy: tel. 22 000 00 00, handel@zunar.example</p>"
                       "</section></main></body></html>";
    res.set_content(page, "text/html; charset=utf-8");
  };
  server.Get("/home/", home);
  server.Get("/", home);
}

}  // namespace zunar::server

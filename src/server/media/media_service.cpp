#include "server/media/media_service.h"

#include <cctype>
#include <exception>
#include <optional>
#include <vector>

#include "core/app/wire_json.h"
#include "server/media/basic_auth.h"
#include "server/media/demo_picture.h"
#include "server/media/jpeg_writer.h"
#include "server/media/media_world.h"
#include "server/media/pdf_writer.h"
#include "server/world/sqlite_db.h"
#include "server/tecdoc/tecdoc_keys.h"
#include "server/tecdoc/tecdoc_world.h"

namespace zunar::server {


struct MediaService::State {
  State(const std::filesystem::path& dir, std::string user, std::string pass)
      : media(MediaDatabasePath(dir)), tecdoc(TecdocDatabasePath(dir)), photoUser(std::move(user)),
        photoPass(std::move(pass)) {}

  struct Product {
    std::string symbol, nazwa, opis;
    int photos = 0;
  };

  std::optional<Product> FindProduct(const std::string& numer) const {
    if (!media.Exists()) return std::nullopt;
    SqlitePool::Lease lease = media.Acquire();
    SqliteStatement st(lease.Db(), "SELECT symbol, nazwa, photos, opis FROM products WHERE numer = ?");
    st.Bind(1, tecdoc::Trim(numer));
    if (!st.Step()) return std::nullopt;
    return Product{st.Text(0), st.Text(1), st.Text(3), static_cast<int>(st.Int(2))};
  }

  SqlitePool media;
  SqlitePool tecdoc;
  std::string photoUser, photoPass;
};

namespace {

void JsonAnswer(httplib::Response& response, int status, const zunar::app::Json& body) {
  response.status = status;
  response.set_content(zunar::app::ToWireJson(body), "application/json; charset=utf-8");
}

void NotFound(httplib::Response& response) {
  response.status = 404;
  response.set_content("Not found", "text/plain");
}

bool Authorised(const MediaService::State& state, const httplib::Request& request, httplib::Response& response) {
  if (BasicAuthMatches(request.get_header_value("Authorization"), state.photoUser, state.photoPass)) return true;
  response.status = 401;
  response.set_header("WWW-Authenticate", "Basic realm=\"Zdjecia\", charset=\"UTF-8\"");
  response.set_content("Unauthorized", "text/plain");
  return false;
}

bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 3) return false;
  for (char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(ch);
    }
  }
  return out;
}

void ServePhoto(const MediaService::State& state, const std::string& path, httplib::Response& response) {
  // "<item>/<n>.jpg" or "<item>/" (or "<item>/index.html")
  std::size_t slash = path.find('/');
  if (slash == std::string::npos) return NotFound(response);
  std::string numer = path.substr(0, slash), file = path.substr(slash + 1);
  auto product = state.FindProduct(numer);
  if (!product || product->photos == 0) return NotFound(response);
  if (file.empty() || file == "index.html") {
    std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(product->symbol) +
                       "</title><style>body{margin:0;background:#f4f6f9;font-family:sans-serif;text-align:center}"
                       "h1{font-size:15px;color:#203050;margin:8px}img{max-width:96%;margin:6px;border:1px solid #c8cfd8}"
                       "</style></head><body><h1>" + HtmlEscape(product->symbol + " - " + product->nazwa) + "</h1>";
    for (int n = 1; n <= product->photos; ++n) page += "<img src=\"" + std::to_string(n) + ".jpg\" alt=\"\">";
    page += "</body></html>";
    response.set_content(page, "text/html; charset=utf-8");
    return;
  }
  if (file.size() < 5 || file.substr(file.size() - 4) != ".jpg") return NotFound(response);
  std::string index = file.substr(0, file.size() - 4);
  if (!AllDigits(index)) return NotFound(response);
  int n = std::stoi(index);
  if (n < 1 || n > product->photos) return NotFound(response);
  RasterImage image = MakeProductPicture(ShapeForName(product->nazwa), product->symbol, n - 1, 480, 360,
                                         tecdoc::StableHash(tecdoc::Trim(numer)));
  response.set_content(EncodeJpeg(image), "image/jpeg");
}

void ServeTecdocFile(const MediaService::State& state, const std::string& path, httplib::Response& response) {
  std::size_t slash = path.find('/');
  if (slash == std::string::npos || !state.tecdoc.Exists()) return NotFound(response);
  std::string folder = path.substr(0, slash), file = path.substr(slash + 1);
  std::size_t dot = file.rfind('.');
  if (dot == std::string::npos) return NotFound(response);
  std::string stem = file.substr(0, dot), extension = file.substr(dot);

  SqlitePool::Lease lease = state.tecdoc.Acquire();
  SqliteStatement st(lease.Db(),
                     "SELECT f.type, f.ord, a.id, a.artnr, s.name, g.name, a.descr FROM files f "
                     "JOIN articles a ON a.id = f.article JOIN suppliers s ON s.dlnr = a.dlnr "
                     "JOIN genarts g ON g.id = a.genart WHERE f.folder = ? AND f.file = ?");
  st.Bind(1, folder).Bind(2, stem);
  if (!st.Step()) return NotFound(response);
  std::string type = st.Text(0), artnr = st.Text(3), supplier = st.Text(4), genart = st.Text(5), descr = st.Text(6);
  std::int64_t article = st.Int(2);
  bool picture = type.rfind('1', 0) == 0 || type.rfind('3', 0) == 0;
  if (picture) {
    if (extension != ".jpg") return NotFound(response);
    RasterImage image = MakeProductPicture(ShapeForName(genart), supplier + " " + artnr, static_cast<int>(st.Int(1)),
                                           400, 300, tecdoc::StableHash(artnr));
    response.set_content(EncodeJpeg(image), "image/jpeg");
    return;
  }
  if (extension != ".pdf") return NotFound(response);
  std::vector<std::string> lines = {"Producent: " + supplier, "Numer artykułu: " + artnr, "Rodzaj części: " + genart};
  if (!descr.empty()) lines.push_back("Opis: " + descr);
  lines.emplace_back("");
  lines.emplace_back("#Dane techniczne");
  SqliteStatement criteria(lease.Db(), "SELECT name, value, unit FROM criteria WHERE article = ? ORDER BY ord");
  criteria.Bind(1, article);
  while (criteria.Step()) {
    std::string unit = criteria.Text(2);
    lines.push_back("  " + criteria.Text(0) + ": " + criteria.Text(1) + (unit.empty() ? "" : " " + unit));
  }
  lines.emplace_back("");
  lines.emplace_back("#Wskazówki montażowe");
  lines.emplace_back("1. Przed montażem porównaj część z częścią demontowaną.");
  lines.emplace_back("2. Dokręcaj połączenia gwintowe momentem podanym przez producenta pojazdu.");
  lines.emplace_back("3. Po montażu wykonaj jazdę próbną i sprawdź działanie układu.");
  response.set_content(MakeTextPdf("Instrukcja montażu: " + genart, lines), "application/pdf");
}

template <typename Handler>
httplib::Server::Handler Guarded(std::shared_ptr<MediaService::State> state, Handler handler) {
  return [state, handler](const httplib::Request& request, httplib::Response& response) {
    try {
      handler(*state, request, response);
    } catch (const std::exception&) {
      response.status = 500;
      response.set_content("Internal error", "text/plain");
    }
  };
}

}  // namespace

MediaService::MediaService(std::filesystem::path dir, std::string photoUser, std::string photoPass)
    : state_(std::make_shared<State>(dir, std::move(photoUser), std::move(photoPass))) {}

MediaService::~MediaService() = default;

void MediaService::Register(httplib::Server& server) {
  RegisterOrderPaths(server);
  RegisterPhotoPaths(server);
}

void MediaService::RegisterOrderPaths(httplib::Server& server) {
  server.Get(R"(/FOTKA/(.*))", Guarded(state_, [](const State& state, const httplib::Request& request,
                                                  httplib::Response& response) {
    auto product = state.FindProduct(request.matches[1].str());
    if (!product) return JsonAnswer(response, 404, {{"komunikat", "Nieznany towar"}});
    zunar::app::Json images = zunar::app::Json::array();
    std::string numer = tecdoc::Trim(request.matches[1].str());
    for (int n = 1; n <= product->photos; ++n) images.push_back({{"nazwa", "foto/" + numer + "/" + std::to_string(n) + ".jpg"}});
    JsonAnswer(response, 200, {{"img", images}});
  }));
  server.Get(R"(/OTOW/(.*))", Guarded(state_, [](const State& state, const httplib::Request& request,
                                                 httplib::Response& response) {
    auto product = state.FindProduct(request.matches[1].str());
    if (!product) return JsonAnswer(response, 404, {{"komunikat", "Nieznany towar"}});
    JsonAnswer(response, 200, {{"opis", product->opis}});
  }));
  server.Get(R"(/tdfoto/(.*))", Guarded(state_, [](const State& state, const httplib::Request& request,
                                                   httplib::Response& response) {
    if (Authorised(state, request, response)) ServeTecdocFile(state, request.matches[1].str(), response);
  }));
}

void MediaService::RegisterPhotoPaths(httplib::Server& server) {
  server.Get(R"(/foto/(.*))", Guarded(state_, [](const State& state, const httplib::Request& request,
                                                 httplib::Response& response) {
    if (Authorised(state, request, response)) ServePhoto(state, request.matches[1].str(), response);
  }));
}

}  // namespace zunar::server

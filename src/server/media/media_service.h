// Photos, descriptions and the TecDoc picture and document server, over HTTP(S).
//
// Order-server paths (JSON, UTF-8):
//   GET /FOTKA/<item>  {"img":[{"nazwa":"foto/<item>/1.jpg"},...]}   (empty list: no photos)
//   GET /OTOW/<item>   {"opis":"..."}                           (empty text: no description)
//   an unknown item gives 404 with {"komunikat":...}
// Photo service (HTTP Basic authentication with the photo user and password, else 401); the
// account's "photo_www" is the "ADDR:PORT" of the listener that carries these paths, so
// "http://user:pass@" + photo_www + "/" + nazwa reaches a photo:
//   GET /foto/<item>/<n>.jpg   the n-th photo (JPEG)
//   GET /foto/<item>/          a page showing all photos of the item
// TecDoc picture and document server of the item window (same credentials):
//   GET /tdfoto/<jpgNNNN|bmpNNNN>/<file>.jpg, GET /tdfoto/pdfNNNN/<file>.pdf
//   for the files that "/TD/info/fotki/" lists (JPEG pictures, PDF documents).
#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zunar::server {

class MediaService {
 public:
  static constexpr const char* kPhotoPrefix = "/foto/";
  static constexpr const char* kTecdocFilesPrefix = "/tdfoto/";

  // `dir` is the world folder (DIR/media/media.db3 from WriteMediaWorld; the TecDoc pictures
  // are looked up in DIR/tecdoc/tecdoc.db3 from WriteTecdocWorld).
  MediaService(std::filesystem::path dir, std::string photoUser, std::string photoPass);
  ~MediaService();

  // Every path on one server.
  void Register(httplib::Server& server);
  // The paths the client asks the order server for: "/FOTKA/", "/OTOW/" and "/tdfoto/".
  void RegisterOrderPaths(httplib::Server& server);
  // The photo service's paths ("/foto/"), for the listener that "photo_www" names.
  void RegisterPhotoPaths(httplib::Server& server);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace zunar::server

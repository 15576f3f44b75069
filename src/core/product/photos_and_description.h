// A product's photos ("/FOTKA/" lists them; the photo service shows them) and its description
// ("/OTOW/"), asked for by the information panel's buttons "Zdjęcie" and "Opis".
//
// The photo service wants the account's photo user and password. They are kept apart from the
// address: the address shown, logged or navigated to never carries them, and the browser hands
// them over only when the photo service asks for them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/wire_json.h"
#include "core/connection/server_settings.h"

namespace zunar::product {

// The photo service of the account: "photo_www", "photo_user", "photo_pass".
struct TPhotoService {
  std::string www;
  std::string user;
  std::string pass;

  static TPhotoService FromAccount(const app::Json& kl_info_obj);
  // "http://" + www + "/" + nazwa: the photo's address without the credentials.
  std::string Address(const std::string& nazwa) const;
};

// The "nazwa" of every entry of "img" (entries without one are skipped); nullopt when the answer
// is not an object with an "img" array.
std::optional<std::vector<std::string>> ReadPhotoList(const app::Json& answer);

// "/FOTKA/" + number for a product with photos: the photo names, or nullopt when nothing is to be
// shown (no photo mark, a blank number, a failed request, an answer without photos). Logs the
// number of photos and the first name.
std::optional<std::vector<std::string>> AsyncSqlCall_foto(const connection::TServerSettings& settings,
                                                          const std::string& numer, bool hasPhoto);

// The description of an "/OTOW/" answer: its "opis" text passed through the language's single-byte
// code page and back.
std::string ReadDescription(const app::Json& answer);

// "/OTOW/" + number for a product with a description: the "opis" text passed through the
// language's single-byte code page and back, or nullopt when nothing is to be shown.
std::optional<std::string> AsyncSqlCall_otow(const connection::TServerSettings& settings, const std::string& numer,
                                             bool hasDescription);

}  // namespace zunar::product

#include "core/product/photos_and_description.h"

#include "core/app/log.h"
#include "core/catalogue/value_routines.h"
#include "core/connection/lenient_json.h"
#include "core/connection/server_call.h"
#include "core/product/answer_fields.h"

namespace zunar::product {

TPhotoService TPhotoService::FromAccount(const app::Json& kl_info_obj) {
  return {connection::JsonText(kl_info_obj, "photo_www"), connection::JsonText(kl_info_obj, "photo_user"),
          connection::JsonText(kl_info_obj, "photo_pass")};
}

std::string TPhotoService::Address(const std::string& nazwa) const { return "http://" + www + "/" + nazwa; }

std::optional<std::vector<std::string>> ReadPhotoList(const app::Json& answer) {
  const Json& img = Member(answer, "img");
  if (!img.is_array()) return std::nullopt;
  std::vector<std::string> names;
  for (const Json& entry : img) {
    if (HasMember(entry, "nazwa")) names.push_back(connection::JsonText(entry, "nazwa"));
  }
  return names;
}

std::optional<std::vector<std::string>> AsyncSqlCall_foto(const connection::TServerSettings& settings,
                                                          const std::string& numer, bool hasPhoto) {
  if (!hasPhoto || connection::Trim(numer).empty()) return std::nullopt;
  const connection::TAnswer answer = connection::GetRequest(settings, connection::Endpoint::FOTKA, numer);
  if (answer.Failed() || answer.object.empty()) return std::nullopt;
  auto names = ReadPhotoList(answer.object);
  if (!names || names->empty()) return std::nullopt;
  app::toLog(std::to_string(names->size()));
  app::toLog(names->front());
  return names;
}

std::string ReadDescription(const app::Json& answer) {
  return catalogue::ToUtf(catalogue::Toansi(connection::JsonText(answer, "opis")));
}

std::optional<std::string> AsyncSqlCall_otow(const connection::TServerSettings& settings, const std::string& numer,
                                             bool hasDescription) {
  if (!hasDescription || connection::Trim(numer).empty()) return std::nullopt;
  const connection::TAnswer answer = connection::GetRequest(settings, connection::Endpoint::OTOW, numer);
  if (answer.Failed() || answer.object.empty()) return std::nullopt;
  return ReadDescription(answer.object);
}

}  // namespace zunar::product

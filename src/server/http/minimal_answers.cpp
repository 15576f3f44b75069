#include "server/http/minimal_answers.h"

#include <map>

namespace zunar::server {
namespace {

// What each answer must carry, as a shape: a member whose shape is 1 is kept whole, one whose
// shape is an object keeps only the members that object names (applied to every element of an
// array). Optional members the client takes only "when present" ("sessionId"), flags that no
// caller needs ("ZAM2", "WSTAWOK2", "NFO", "DOS2"), "viewOnly" (absent: orderable) and everything a
// server adds beyond the protocol ("komunikat" outside the authorisation, names, numbers) are not
// named.
const std::map<std::string, nlohmann::json, std::less<>>& Shapes() {
  static const std::map<std::string, nlohmann::json, std::less<>> shapes = [] {
    const std::pair<const char*, const char*> table[] = {
        {"/version.json", R"({"ver":1,"md5":1})"},
        {"/ATH/", R"({"ATH":1,"komunikat":1,"nazwa":1,"nazwa2":1,"mglist":1,"stany":1,"md":1,"tecdoc":1,
                     "tree":1,"gtowarowe":1,"elfvD":1,"allmg":1,"czyceny":1,"hideceny":1,"jezyki":1,"opony":1,
                     "waluta":1,"start":1,"home":1,"zam_rodz_dok":1,"DispGr2":1,"DispGr3":1,"TermDispSymbA":1,
                     "xorstr":1,"photo_www":1,"photo_user":1,"photo_pass":1})"},
        // The basket and the three document lists share the path.
        {"/LDO/", R"({"LDO":1,"dokument":{"magazyn":1,"numer":1,"unidok":1,"komentarz":1,"opis":1,"data":1,
                     "netto":1,"brutto":1,"waluta":1,"ok":1,
                     "pozycja":{"unitow":1,"symbol":1,"ilosc":1,"iloscbl":1,"netto":1,"brutto":1,"vat":1,
                                "typdok":1}}})"},
        {"/LISTPOZ/", R"({"LISTPOZ":1,"pozycja":{"unitow":1,"symbol":1,"ilosc":1,"netto":1,"brutto":1,"vat":1,
                         "typdok":1,"nazwa":1}})"},
        {"/ROZ/", R"({"ROZ":1,"dok":{"data_wystawienia":1,"data_zaplaty":1,"doksymbol":1,"kwota":1,"dozap":1,
                     "waluta":1}})"},
        {"/DODAJREKLAMACJE/", R"({"DODAJREKLAMACJE":1,"status":1,"errkom":1})"},
        // The whole complaint goes to the printout.
        {"/LISTAREKLAMACJI/", R"({"LISTAREKLAMACJI":1,"reklamacja":1})"},
        {"/LISTADOREK/", R"({"LISTADOREK":1,"wynik":{"mg":1,"dokument":1,"data":1,"unidok":1}})"},
        {"/DELPOZ/", R"({"DELPOZ":1,"towar":{"status":1}})"},
        {"/DELREZ/", R"({"DELREZ":1})"},
        {"/WSTAWOK2/", R"({})"},
        {"/WSTAWOPIS/", R"({"WSTAWOPIS":1})"},
        {"/NFO/", R"({"getOrderStockInfoResponse":{"itemsCount":1,"items":{"item":{"productReference":1,
                     "productName":1,"quantity":1,"quantityInStock":1,"unit":1,"stockInfo":1}}}})"},
        // Any object: the reloaded basket tells what became of the order.
        {"/ZAM2/", R"({})"},
        {"/ISORNOT/", R"({"ISORNOT":1,"ilosc":1})"},
        {"/DOS2/", R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":1,"currency":1,
                      "priceCatExclTax":1,"priceCatInclTax":1,"hasDeposit":1,"depositPriceExclTax":1,
                      "depositPriceInclTax":1,"unit":1,"tax":1,"stockInfoList":{"stockInfo":{"warehouseId":1,
                      "quantityShow":1,"quantity":1,"priceExclTax":1,"priceInclTax":1,"quantityMultiplier":1,
                      "externalStockInfo":{"warehouseShow":1,"deliveryTimeShow":1,"quantityShow":1}}}}}}})"},
        {"/DOS/", R"({"DOS":1,"towar0":{"towar":{"mg":{"symbol":1,"ilosc":1}}}})"},
        {"/DOZ/", R"({"DOZ":1,"towar0":{"towar":{"uni":1,"symbol":1,"nazwa":1,"waluta":1,"vat":1,"stan":1,
                     "mg":{"cena":1}}}})"},
        {"/TREE/", R"({"TREE":1,"wynik":{"katid":1,"parid":1,"nazwa":1}})"},
        {"/TREEPARTS/", R"({"TREEPARTS":1,"wynik":{"numer":1,"sum":1}})"},
        {"/UPL", R"({"UPL":1,"files":{"file":1,"md5":1,"size":1,"stamp":1}})"},
    };
    std::map<std::string, nlohmann::json, std::less<>> m;
    for (const auto& [path, shape] : table) m.emplace(path, nlohmann::json::parse(shape));
    return m;
  }();
  return shapes;
}

void Trim(nlohmann::json& value, const nlohmann::json& shape) {
  if (!shape.is_object()) return;  // kept whole
  if (value.is_array()) {
    for (nlohmann::json& element : value) Trim(element, shape);
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end();) {
    auto member = shape.find(it.key());
    if (member == shape.end()) {
      it = value.erase(it);
    } else {
      Trim(it.value(), *member);
      ++it;
    }
  }
}

}  // namespace

void MakeMinimal(std::string_view path, nlohmann::json& answer) {
  // "/UPL/EN" answers as "/UPL" does.
  if (path.rfind("/UPL/", 0) == 0) path = "/UPL";
  const auto& shapes = Shapes();
  auto shape = shapes.find(path);
  if (shape != shapes.end()) Trim(answer, shape->second);
}

std::string MinimalAnswerText(std::string_view path, const std::string& text) {
  nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return text;
  MakeMinimal(path, answer);
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zunar::server

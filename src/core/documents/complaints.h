// Complaints: the list of the customer's complaints by group ("/LISTAREKLAMACJI/"), the documents
// that hold the product being complained about ("/LISTADOREK/"), and filing a complaint from the
// five-page form ("/DODAJREKLAMACJE/").
//
// A reported complaint ("typ" "zgłoszona") gets a "Wydruk" button whose action carries the whole
// complaint as compact JSON ("ACT:DO_PRINT//" + JSON + "//"); the JSON is written with every
// non-ASCII character as a \u escape and every solidus as "\/", so it never holds "//".
#pragma once

#include <optional>
#include <string>

#include "core/app/wire_json.h"
#include "core/connection/server_settings.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"
#include "core/views/view_action.h"

namespace zunar::documents {

// `REKL_`: 0 "Zgłoszone", 1 "Niezakończone", 2 "Zakończone"; the "typ" sent for it.
std::string ComplaintGroupTyp(int rekl);

// The complaints page of a "/LISTAREKLAMACJI/" answer; nullopt unless "LISTAREKLAMACJI" is true
// (the viewer keeps its page).
std::optional<views::THTmlPage> BuildComplaintsPage(const app::Json& answer, const views::ColorRoles& roles);

// The documents page of a "/LISTADOREK/" answer ("Wybierz" per document: "ACT:DO_SEL//" + unidok
// as a JSON string in the same form as the printout's JSON + "//", so that any unidok, "//" and
// all, comes back whole); nullopt unless "LISTADOREK" is true (`czylistadorek` false).
std::optional<views::THTmlPage> BuildComplaintDocumentsPage(const app::Json& answer, const views::ColorRoles& roles);

// The unidok that a "Wybierz" of the documents page carries; nullopt for any other action.
std::optional<std::string> ChosenComplaintDocument(const views::ViewAction& action);

// What the complaint form holds (texts as typed; the dates as "yyyymmdd").
struct TComplaintForm {
  std::string cardata_model, cardata_vin, cardata_year, cardata_nrrej, cardata_engnr, cardata_capacity;
  std::string cardata_counter_before_assembly, cardata_counter_after_assembly;
  std::string datamont, datademont;
  std::string nrser, ilosc = "1", opis;
  int osr = 0;  // 0 "Wymiana towaru", 1 "Zwrot gotówki"
  int fr = 0;   // 0 "Odesłanie", 1 "Zezłomowanie"
};

// The members of the complaint request after "klient" and "pass", in the order they are sent.
app::Json ComplaintMembers(const TComplaintForm& form, const std::string& towar, const std::string& unidok);

// The add-complaint window's state after sending: `dodajreklamacjestatus` and `errkom`.
struct TComplaintSending {
  int dodajreklamacjestatus = -1;
  std::string errkom;  // kept from an earlier failure when this one sends none
};

// Applies a "/DODAJREKLAMACJE/" answer (status 404 or 500: nothing changes but the status -1).
void ReadComplaintAnswer(int httpStatus, const app::Json& answer, TComplaintSending& sending);

// The message after sending: "Reklamacje dodano." when the status is 1, otherwise
// "Błąd dodawania reklamacji." + line break + errkom (translated).
std::string ComplaintSentMessage(const TComplaintSending& sending);

// The customer's name for the complaint document: "nazwa" + " " + "nazwa2" of the account, each
// without surrounding blanks.
std::string ComplainantName(const app::Json& account);

// The value of a complaint document variable: the complaint's text for `name` ("" when missing),
// the customer's name for "nazwarekl".
std::string ComplaintVariable(const app::Json& complaint, const std::string& name, const std::string& nazwarekl);

// ---- calls through the calling pattern ---------------------------------------------------------

// `WczytajREKL`: "AsyncSqlCall_REKL_LDO:Start", "/LISTAREKLAMACJI/", ":Stop".
std::optional<views::THTmlPage> LoadComplaints(const connection::TServerSettings& settings, int rekl,
                                               const views::ColorRoles& roles);

// "AsyncSqlCall_LISTADOREK:Start", "/LISTADOREK/" for the product `towar`, ":Stop". nullopt: no
// documents to complain about.
std::optional<views::THTmlPage> LoadComplaintDocuments(const connection::TServerSettings& settings,
                                                       const std::string& towar, const views::ColorRoles& roles);

// "AsyncSqlCall_DODAJREKLAMACJE:Start", "/DODAJREKLAMACJE/", ":Stop"; updates `sending`.
void SendComplaint(const connection::TServerSettings& settings, const TComplaintForm& form, const std::string& towar,
                   const std::string& unidok, TComplaintSending& sending);

}  // namespace zunar::documents

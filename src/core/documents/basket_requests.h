// The requests of the basket and what their answers yield. Each builder returns the members under
// "dane" that follow "klient" and "pass", in the order they are sent.
//
//   GET_BASKET  "/LDO/"       "id" "KOSZYK", "dataod" "20000101", "langid", "datado" (today)
//   delpoz      "/DELPOZ/"    "unidok", "towary" {"uni", "ilosc", "typdok"}
//   delrez      "/DELREZ/"    "unidok"
//   wstawok     "/WSTAWOK2/"  "unidok", "sessionId"
//   opisrez     "/WSTAWOPIS/" "unidok", "opis", "komentarz"
//   nfo         "/NFO/"       "sessionId", "unidok"
#pragma once

#include <string>

#include "core/app/wire_json.h"

namespace zunar::documents {

app::Json BasketRequestMembers(const std::string& langid, const std::string& today);
app::Json DelPozMembers(const std::string& unidok, const std::string& unitow, const std::string& ilosc,
                        const std::string& typdok);
app::Json DelRezMembers(const std::string& unidok);
app::Json WstawOkMembers(const std::string& unidok, const std::string& session);
app::Json OpisRezMembers(const std::string& unidok, const std::string& opis, const std::string& komentarz);
app::Json NfoMembers(const std::string& session, const std::string& unidok);

// Today's local date as "yyyymmdd".
std::string TodayYyyymmdd();

// The result of `AsyncSqlCall_delpoz`: element 0's "status" of "towar" when "DELPOZ" is true; 0
// when it is false, when the answer is empty and when the request failed (404, 500).
int DelPozResult(int status, const app::Json& answer);

// The comment and description editor (`TOPIS_KOM_FORM`) takes at most this many characters.
inline constexpr int kCommentMaxLength = 40;
inline constexpr int kDescriptionMaxLength = 340;

}  // namespace zunar::documents

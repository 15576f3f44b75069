// "Rozrachunki": the open settlements of the customer ("/ROZ/") as a list page, and beside it the
// "Bilans" card with receivables, liabilities and balance per currency.
//
// "dozap" > 0 is owed by the customer (liabilities, "zob"), < 0 owed to it (receivables, "nal"); a
// currency appears on the card once one of its documents has a "dozap" other than 0.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/app/wire_json.h"
#include "core/connection/server_settings.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::documents {

struct TSettlementPages {
  views::THTmlPage settlements;  // the list
  views::THTmlPage balance;      // "Bilans"
};

// "dataod" "19760228", "datado" today.
app::Json RozMembers(std::chrono::year_month_day today);

// Days past due of a document due on `dueDate` ("yyyymmdd") at the moment `now`: whole days since
// the due date's midnight, positive once it is past, negative (0 within the last day) before it.
// nullopt when the date cannot be read.
std::optional<long long> DaysPastDue(const std::string& dueDate, std::chrono::system_clock::time_point now);

// Both pages of a "/ROZ/" answer; nullopt unless "ROZ" is true and "dok" is an array (both viewers
// then stay empty).
std::optional<TSettlementPages> BuildSettlementPages(const app::Json& answer, const std::string& defwaluta,
                                                     std::chrono::system_clock::time_point now,
                                                     const views::ColorRoles& roles);

// `WczytajROZ` without its windows: "AsyncSqlCall_ROZ:Start", the call, "AsyncSqlCall_ROZ:Finished".
std::optional<TSettlementPages> LoadSettlements(const connection::TServerSettings& settings,
                                                const std::string& defwaluta, const views::ColorRoles& roles);

}  // namespace zunar::documents

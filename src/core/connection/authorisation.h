// The authorisation: the client number and password verified by the server ("/ATH/"), whose answer
// describes the account and switches features on or off for the session.
#pragma once

#include <string>

#include "core/app/dane.h"
#include "core/connection/account_switches.h"
#include "core/connection/server_settings.h"

namespace zunar::connection {

// The main window's share of the connection state.
struct TMainFormConnection {
  TServerSettings settings;   // dbfd_prot, dbfd_addr, dbfd_cl, dbfd_pp, dbfd_tout, tecdoc_url
  std::string danekl;         // the account line of the window caption
  TAccountSwitches switches;  // what the last authorisation switched on
};

struct TAthResult {
  int status = 0;             // the HTTP status (500 for a transport failure)
  TAccountSwitches switches;  // verified only when "ATH" was true
};

// The routine (runs on a worker): `kl_info_obj` := {"ATH": false}; POSTs "klient" and the
// password's MD5 to "/ATH/" from the worker; then, inside a main-thread section, applies the
// answer (see ApplyAccountAnswer). When the server cannot be reached (404, 500) `kl_info_obj`
// gets "komunikat" := "Brak połączenia z serwerem lub autoryzacji użytkownika."; an answer that is
// not a JSON object leaves {"ATH": false}. The caller refreshes the caption afterwards.
TAthResult AsyncSqlCall_ath(TMainFormConnection& form, app::TDane& dane);

// The calling pattern around it: "AsyncSqlCall_ATH:Start", the routine on a pool worker while the
// caller processes events, "AsyncSqlCall_ATH:Stop". Also stores the switches in `form`.
TAthResult Authorise(TMainFormConnection& form, app::TDane& dane);

// The account's "komunikat" as text ("" when absent).
std::string Komunikat(const app::Json& kl_info_obj);

}  // namespace zunar::connection

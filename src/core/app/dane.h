// TDane: the data module. Created at start-up in both modes (and for a pending data update); it
// owns the catalogue datasets (BAZA_OFERTA, ..., errorOPEN: see catalogue_datasets.h) and holds the
// session state that the authorisation and the views change. Later subsystems add their tables
// here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/app/wire_json.h"
#include "core/catalogue/catalogue_datasets.h"

namespace zunar::app {

class TDane : public catalogue::CatalogueDatasets {
 public:
  // Starts in the initial state; a non-empty "langID" in programFolder + "zunar2.cfg" selects the
  // language first, so the status texts come out translated.
  explicit TDane(const std::string& programFolder);

  bool work = false;
  std::string session;                  // order-session id; replaced by every answer that carries one
  bool td_relations = false;
  std::string last_Search_Inline_Edit;
  std::string defwaluta;
  std::int64_t lasttimer = 0;           // steady tick count in ms at creation (information panel)
  bool czykatalogowe = true;
  bool opony = true;
  bool czyceny = false;
  std::string nazwa_firmy = "Zunar2";   // first part of the main window's caption

  // The account of the session, set by the authorisation: the whole account answer (null until
  // the first authorisation) and what is taken from it.
  Json kl_info_obj;
  std::string mglist;                   // the client's warehouses, "," between them
  std::int64_t stany = 0;               // stock display mode
  std::string md;
  bool allmg = false;
  std::string walutka;                  // the account currency, or defwaluta

  // The last successful "/TREE/" and "/TREEPARTS/" answers (null until one arrives); shared by
  // the vehicle tree and the group tree, whichever asked last.
  Json tree_info_obj;
  Json treeparts_info_obj;

  // Status texts of the updater window, translated.
  std::string akt_kom;
  std::string akt_plikow_kom;
  std::string err_download;
  std::string kom_restart;
};

// The data module of the running program (made by the entry routine).
extern std::unique_ptr<TDane> Dane;

// Milliseconds of a monotonic clock (the system tick count).
std::int64_t TickCountMs();

}  // namespace zunar::app

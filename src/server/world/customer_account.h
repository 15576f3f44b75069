// A trade customer as the server keeps it: the hash of its password digest and every switch of the account
// answer, plus the commercial terms (discount, currency, warehouses).
#pragma once

#include "server/world/sqlite_db.h"

#include <optional>
#include <string>
#include <vector>

namespace zunar::server {

struct CustomerAccount {
  std::string klient;
  std::string passHash;              // salted slow hash of the password digest (password_digest.h)
  std::string nazwa, nazwa2;
  std::vector<std::string> mglist;   // warehouses the customer orders from
  std::vector<std::string> viewOnly; // warehouses whose stock it only sees
  std::string md;                    // default warehouse of the order dialog
  int stany = 4;                     // stock display mode
  bool tecdoc = true;
  int gtowarowe = 2;
  bool elfvD = true, allmg = true, czyceny = true, hideceny = true, jezyki = true, opony = true;
  std::string waluta = "PLN";
  bool zamRodzDok = true;
  int dispGr2 = 1, dispGr3 = 1, termDispSymbA = 1;
  double rabat = 0;                  // discount in percent off the catalogue price
  bool aktywny = true;               // a blocked account is refused at log-in
  std::string opis;                  // what the account demonstrates (README, init output)
  std::string password;              // only while the demo world is written; never stored

  bool OrdersFrom(const std::string& mg) const;
  std::string MglistText() const;    // "01,02,03"
};

// Reads a customer by its number; nullopt when unknown.
std::optional<CustomerAccount> LoadCustomer(SqliteDb& db, const std::string& klient);

// Writes (inserts or replaces) a customer.
void SaveCustomer(SqliteDb& db, const CustomerAccount& customer);

// Every customer, ordered by number.
std::vector<CustomerAccount> LoadCustomers(SqliteDb& db);

}  // namespace zunar::server

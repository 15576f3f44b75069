// The demo world's trade customers. 100001 (password DEMO) has every feature of the account
// switched on; each of the others switches features off, so every switch of the account can be
// seen in the client. Their passwords are upper case because the login window upper-cases.
#pragma once

#include "server/world/customer_account.h"

#include <string>
#include <vector>

namespace zunar::server {

// The customers for a world whose warehouses are `warehouses` (codes, at least one). The password
// digests are filled; `password` holds the plain password while the world is written (never stored).
std::vector<CustomerAccount> DemoCustomers(const std::vector<std::string>& warehouses);

// The demo password of a customer number, or empty when it is not a demo customer.
std::string DemoPassword(const std::string& klient);

}  // namespace zunar::server

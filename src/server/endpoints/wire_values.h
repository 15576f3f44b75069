// How the server writes values into its answers and reads them from requests: money with two
// decimals and a full stop, quantities without trailing zeros, dates as "yyyymmdd".
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunar::server {

// Rounds to two decimals (half away from zero), as amounts are kept.
double RoundMoney(double value);

// "12.30", "-4.00".
std::string MoneyText(double value);

// "2", "1.5", "0.125".
std::string QuantityText(double value);

// Gross from net at a VAT rate in percent, rounded to two decimals.
double Gross(double net, int vatPercent);

// Today's date in local time as "yyyymmdd", shifted by `days`.
std::string DateText(int days = 0);

// True for eight digits forming a real calendar date.
bool IsDateText(std::string_view text);

// A request member as text: strings as they are, numbers in their shortest form, anything else
// (missing, null, objects) empty.
std::string MemberText(const nlohmann::json& object, const char* name);

// A decimal number from a request member (text with "." or "," or a JSON number); nullopt when it
// is not a finite number.
std::optional<double> MemberNumber(const nlohmann::json& object, const char* name);

// Splits a warehouse list as the client sends it ("01,02", "01.02", "'01','02'") into codes.
std::vector<std::string> SplitWarehouseList(std::string_view list);

// Quantity shown to a customer in its stock display mode ("stany").
std::string QuantityShow(double quantity, int mode);

std::string Trim(std::string_view text);

// UTF-8 text cut to at most `n` characters, never inside a character.
std::string CutUtf8(const std::string& text, size_t n);

}  // namespace zunar::server

/*
 * Converts values between the server's wire forms and C++ types: money rounded to cents with two
 * decimals, quantities with at most three decimals and no trailing zeros, local dates as eight
 * digits, and JSON request members read leniently as text or numbers. MemberText and QuantityShow
 * format through QuantityText, and MemberNumber trims through Trim before parsing.
 */
#include "server/endpoints/wire_values.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace zunar::server {

// Scales to cents, rounds and scales back: 4.125 becomes 412.5, then 413, then 4.13.
double RoundMoney(double value) { return std::round(value * 100.0) / 100.0; }

std::string MoneyText(double value) {
  char buf[64];
  double v = RoundMoney(value);
  // For example, -0.004 rounds to -0.0, which compares equal to 0 and is replaced by a positive
  // zero.
  if (v == 0) v = 0;  // no "-0.00"
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string QuantityText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", value);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // Once "2.000" has lost its zeros the dot is left, so "2." becomes "2".
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative such as -0.0001 prints as "-0.000" and is stripped down to "-0".
  if (s == "-0") s = "0";
  return s;
}

// Net 10 at 23 percent gives 10 * 123 / 100 = 12.3.
double Gross(double net, int vatPercent) { return RoundMoney(net * (100.0 + vatPercent) / 100.0); }

std::string DateText(int days) {
  // Moves by whole days of 86400 seconds before converting, so -1 gives yesterday's date.
  std::time_t t = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
  return buf;
}

bool IsDateText(std::string_view text) {
  if (text.size() != 8) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // Every character was checked as a digit, so stoi cannot throw here.
  int y = std::stoi(std::string(text.substr(0, 4)));
  int m = std::stoi(std::string(text.substr(4, 2)));
  int d = std::stoi(std::string(text.substr(6, 2)));
  if (m < 1 || m > 12 || d < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int max = kDays[m - 1] + (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 1 : 0);
  return d <= max;
}

std::string MemberText(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return {};
  auto it = object.find(name);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  // Non-integer numbers keep at most three decimals: 1.23456 becomes "1.235".
  if (it->is_number()) return QuantityText(it->get<double>());
  if (it->is_boolean()) return it->get<bool>() ? "1" : "0";
  return {};
}

std::optional<double> MemberNumber(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(name);
  if (it == object.end()) return std::nullopt;
  if (it->is_number()) {
    double v = it->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  }
  if (!it->is_string()) return std::nullopt;
  // Commas become dots, so "1,5" parses as 1.5.
  std::string text = Trim(it->get<std::string>());
  for (char& c : text)
    if (c == ',') c = '.';
  if (text.empty() || text.size() > 32) return std::nullopt;
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(text, &used);
  } catch (...) {
    return std::nullopt;
  }
  // The whole text must be consumed, so "1.5kg" is refused, and isfinite refuses "inf" and "nan".
  if (used != text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::vector<std::string> SplitWarehouseList(std::string_view list) {
  std::vector<std::string> out;
  std::string cur;
  // Drops quotes and spaces from a piece, so "'01', '02'" gives "01" and "02", and empty pieces
  // such as in ",," are skipped.
  auto flush = [&] {
    std::string code;
    for (char c : cur)
      if (c != '\'' && c != ' ' && c != '"') code += c;
    if (!code.empty()) out.push_back(code);
    cur.clear();
  };
  for (char c : list) {
    if (c == ',' || c == '.' || c == ';')
      flush();
    else
      cur += c;
  }
  flush();
  return out;
}

std::string QuantityShow(double quantity, int mode) {
  // Modes 7 and 8 compare the rounded value: 0.4 shows "-", 10.4 shows "10.4", and 10.6 shows
  // ">10".
  long r = std::lround(quantity);
  switch (mode) {
    case 2:
    case 5:
      return quantity != 0 ? "*" : "-";
    case 3:
      // Any value other than exactly 0 or 1, such as 0.5 or a negative, shows "2".
      return quantity == 0 ? "0" : quantity == 1 ? "1" : "2";
    case 7:
      return r == 0 ? "-" : r <= 10 ? QuantityText(quantity) : ">10";
    case 8:
      return r == 0 ? "-" : r <= 5 ? QuantityText(quantity) : ">5";
    default:
      return QuantityText(quantity);
  }
}

std::string Trim(std::string_view text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(b, e - b + 1));
}

std::string CutUtf8(const std::string& text, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Counts only bytes that do not start with bits 10, so each character is counted once; "zółw"
    // cut to 2 gives "zó".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == n) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

}  // namespace zunar::server

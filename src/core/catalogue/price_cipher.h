// The digit-shift cipher of catalogue prices (CKAT of noferta.dbf) and further symbols (SYMBOL of
// nsoryg.dbf).
//
// The key is ten printable ASCII characters; key character k shifts a byte down by k - '0' when
// deciphering (up when k is below '0'). The key is a setting of the installation; without one the
// built-in default applies, which is also the key the catalogue tools write with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zunar::catalogue {

// The price key the catalogue is produced with unless the installation names another.
inline constexpr std::string_view kDefaultPriceKey = "3917460285";

// The installation's price key (kDefaultPriceKey until SetPriceKey is called).
std::string PriceKey();

// Sets the installation's price key. Returns false (and keeps the old key) unless `key` is exactly
// ten printable ASCII characters.
bool SetPriceKey(std::string_view key);

// Byte i becomes (text[i] - (key[i mod n] - 48)) mod 256; an empty key leaves the text unchanged.
std::string GronsfeldDecipher(std::string_view text, std::string_view key);

// The inverse: byte i becomes (text[i] + (key[i mod n] - 48)) mod 256.
std::string GronsfeldEncipher(std::string_view text, std::string_view key);

// The catalogue price of a stored CKAT field: deciphered with the installation's key, blanks
// trimmed, read as a decimal with a full stop; anything that is not a number gives 0.
double DE3332541(std::string_view text);

// The same with an explicit key.
double DecipherPrice(std::string_view text, std::string_view key);
// The price when the deciphered, trimmed text is a decimal number; nothing otherwise (blank text
// included).
std::optional<double> TryDecipherPrice(std::string_view text, std::string_view key);

// A CKAT field value for `price`: the price with two decimals, padded with blanks to `width` and
// enciphered whole (so the padding deciphers back to blanks).
std::string EncipherPrice(double price, std::string_view key, int width = 15);

}  // namespace zunar::catalogue

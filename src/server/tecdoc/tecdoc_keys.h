// Small rules shared by the TecDoc world writer, the TecDoc service and the media service.
#pragma once

#include <cstdint>
#include <string>

namespace zunar::server::tecdoc {

// The search form of a number: upper case (ASCII), without " ", "_", "-", "." and ",", the way
// the number search sends what the user typed.
std::string NormalizeNumber(const std::string& text);

// A stable 64-bit hash (FNV-1a) for deterministic demo choices.
std::uint64_t StableHash(const std::string& text, std::uint64_t salt = 0);

// Folder of a TecDoc picture or document on the picture server: "jpg", "bmp" or "pdf" + the
// supplier number left-padded with zeros to 4 digits (type "3" pictures, type "1" pictures,
// anything else a document).
std::string MediaFolder(const std::string& type, const std::string& dlnr);

// Text with leading and trailing blanks removed.
std::string Trim(const std::string& text);

}  // namespace zunar::server::tecdoc

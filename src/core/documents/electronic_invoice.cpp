/*
 * Downloads the PDF form of an invoice from the order server into a chosen folder and turns the
 * outcome into an ElfvResult and a translated message. ElfvNames derives both the local file name
 * and the server path from the invoice's number, warehouse and date. The download creates the
 * folder, fetches the file through BinaryGet with LooksLikePdf passed along, and reads the outcome
 * in a fixed order: a refused body, then a file error, then the HTTP status.
 * DownloadElectronicInvoice runs that download through platform::RunCall.
 */
#include "core/documents/electronic_invoice.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/app/debug_log.h"
#include "core/app/write_failure.h"
#include "core/connection/binary_get.h"
#include "core/connection/endpoints.h"
#include "core/connection/status_rules.h"
#include "platform/async_call.h"
#include "platform/translate.h"

namespace zunar::documents {
namespace {

// Casting through unsigned char keeps std::tolower defined for bytes above 0x7f, which a negative
// plain char would not be.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Drops every occurrence of `drop`, so "2023-05-09" becomes "20230509"; a text without it comes
// back unchanged.
std::string Without(const std::string& text, char drop) {
  std::string out;
  for (char c : text)
    if (c != drop) out += c;
  return out;
}

// A character that may stand in a file name: no separator, no control character.
std::string FileSafe(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept, so a multi-byte UTF-8 name survives; only '/', '\\', controls
    // below 0x20 and DEL become '_'.
    out += (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) ? '_' : c;
  }
  return out;
}

// Percent-encodes every byte outside the unreserved set, one byte at a time: "/" becomes "%2F",
// and each byte of a two-byte UTF-8 letter becomes its own "%XX" triple in upper-case hex.
std::string UrlEncoded(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // High nibble first, then low nibble: 0x2F gives '2' then 'F'.
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

}  // namespace

// Splits NUMER at its first two slashes. "PA/7" gives kind "pa" and number "7", because with no
// second slash the number runs to the end. A NUMER without any slash gives the whole text,
// lower-cased, as kind and an empty number. Anything after the second slash is left out of both
// names.
TElfvNames ElfvNames(const std::string& NUMER, const std::string& MG, const std::string& DATA) {
  TElfvNames names;
  names.datePart = Without(DATA, '-');
  const std::size_t first = NUMER.find('/');
  names.kind = Lower(NUMER.substr(0, first));
  if (first != std::string::npos) {
    const std::size_t second = NUMER.find('/', first + 1);
    names.number = NUMER.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  }
  // The raw name is made safe in two separate ways, '_' for the local file and percent-encoding
  // for the address. A warehouse "A/B" therefore gives "a_b" in the file name and "a%2Fb" in the
  // address.
  const std::string name = names.kind + names.number + "_" + Lower(MG) + "_" + names.datePart + ".pdf";
  names.fileName = FileSafe(name);
  names.path = "/elfv/" + UrlEncoded(names.datePart) + "/" + UrlEncoded(name);
  return names;
}

// A missing or unreadable file reads nothing, so head ends empty and the answer is false. A file
// shorter than 1024 bytes is cut to what gcount reports before the search.
bool LooksLikePdf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head.find("%PDF-") != std::string::npos;
}

// Any status not named here, such as a 3xx redirect, 500 or 0, counts as Unavailable.
ElfvResult ElfvResultOfStatus(int status) {
  if (status >= 200 && status <= 299) return ElfvResult::Downloaded;
  if (status == connection::kNotFoundStatus) return ElfvResult::Missing;
  if (status == 401 || status == 403 || status == 429) return ElfvResult::Refused;
  return ElfvResult::Unavailable;
}

std::string ElfvResultMessage(ElfvResult result) {
  switch (result) {
    case ElfvResult::Downloaded: return platform::translate("TDocumentListPage", "Dokumenty elektroniczne pobrano.");
    case ElfvResult::Missing: return platform::translate("TDocumentListPage", "Brak postaci elektronicznej.");
    case ElfvResult::Refused:
      return platform::translate("TDocumentListPage",
                                 "Serwer odmówił pobrania faktury: nie przyjął numeru klienta lub hasła. "
                                 "Sprawdź dane logowania lub spróbuj ponownie za kilka minut.");
    case ElfvResult::Unavailable:
      return platform::translate("TDocumentListPage",
                                 "Nie można pobrać faktury: serwer jest niedostępny lub zgłosił błąd. "
                                 "Spróbuj ponownie później.");
    case ElfvResult::NotWritable:
      return platform::translate("TDocumentListPage", "Nie można zapisać faktury w wybranym katalogu.");
    case ElfvResult::DiskFull:
      return platform::translate("TDocumentListPage",
                                 "Nie można zapisać faktury: brak miejsca na dysku. Wcześniej pobrany plik "
                                 "pozostał bez zmian. Zwolnij miejsce i spróbuj ponownie.");
    case ElfvResult::NotPdf:
      return platform::translate("TDocumentListPage",
                                 "Serwer nie przysłał faktury w postaci pliku PDF. Wcześniej pobrany plik "
                                 "pozostał bez zmian. Spróbuj ponownie później.");
  }
  // Reached only for a value outside the enumerators, since every case above returns; it gives an
  // empty message.
  return {};
}

ElfvResult AsyncSqlCall_FAK_ELFV(const connection::TServerSettings& settings, const TDocumentRow& invoice,
                                 const std::string& folder) {
  namespace fs = std::filesystem;
  const TElfvNames names = ElfvNames(invoice.NUMER, invoice.MG, invoice.DATA);
  std::error_code ec;
  // The error_code overload keeps a failure from throwing. Success is judged by the is_directory
  // check below, which also catches a plain file standing at that path.
  fs::create_directories(fs::path(folder), ec);
  if (!fs::is_directory(fs::path(folder))) {
    app::debug("GetElfvPdf:Error " + folder);
    return ElfvResult::NotWritable;
  }
  const std::string local = (fs::path(folder) / names.fileName).string();
  const std::string url = settings.Url(names.path);
  app::debug(url);
  const connection::TBinaryGetResult got =
      connection::BinaryGet(url, local, settings.dbfd_tout, settings.BasicAuth(), true, LooksLikePdf);
  // The checks below read the outcome in a fixed order: a refused body, then a file error, and
  // only then the status. A 200 answer carrying an HTML page therefore ends as NotPdf, not
  // Downloaded.
  if (got.ok) {
    app::debug("GetElfvPdf:OK");
    return ElfvResult::Downloaded;
  }
  app::debug("GetElfvPdf:Error");
  if (!got.transportError.empty()) app::debug(got.transportError);
  if (got.bodyRefused) return ElfvResult::NotPdf;
  // The file could be fetched but not written: the disk or the folder is at fault, not the server.
  if (got.fileError) return app::IsDiskFull(got.fileError) ? ElfvResult::DiskFull : ElfvResult::NotWritable;
  const ElfvResult result = ElfvResultOfStatus(got.status);
  // A failed removal is kept in ec and ignored, so an absent file is no error here.
  if (result == ElfvResult::Missing) fs::remove(fs::path(local), ec);  // the server has none
  return result;
}

ElfvResult DownloadElectronicInvoice(const connection::TServerSettings& settings, const TDocumentRow& invoice,
                                     const std::string& folder) {
  // Runs under the name "FAK_elfv" with Unavailable given to RunCall as its fallback result. The
  // lambda captures the arguments by reference.
  return platform::RunCall<ElfvResult>(
      "FAK_elfv", [&] { return AsyncSqlCall_FAK_ELFV(settings, invoice, folder); }, ElfvResult::Unavailable,
      "Finished");
}

}  // namespace zunar::documents

// libFuzzer target: a server answer's bytes through the document readers. The body is decoded and
// parsed as every answer is; then it is read as a document list and as positions of each kind (with
// the document card, every position field and the electronic invoice's names), as settlements,
// and as complaints, complaint documents and a complaint's sending. Whatever arrives must end in
// a result or an empty one, never a crash or an exception, and the invoice's file name must stay
// a plain name in its folder.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection/answer_decoding.h"
#include "core/documents/complaints.h"
#include "core/documents/document_lists.h"
#include "core/documents/electronic_invoice.h"
#include "core/documents/settlements_page.h"
#include "core/views/color_roles.h"

namespace {

using zunar::app::Json;
using namespace zunar::documents;

std::optional<TCatalogueItem> KnownProduct(const std::string& numer) {
  if (numer.empty() || numer.back() == '9') return std::nullopt;  // some products the catalogue lacks
  return TCatalogueItem{"Klocki hamulcowe \xb3\xB9", "kpl"};       // single-byte catalogue text
}

std::optional<std::string> KnownWarehouse(const std::string& mg) {
  if (mg.empty()) return std::nullopt;
  return "Magazyn " + mg;
}

void ReadDocuments(const Json& answer, DocumentKind kind, const zunar::views::ColorRoles& roles) {
  const std::vector<TDocumentRow> rows = ReadDocumentList(answer, kind, "PLN");
  (void)BuildDocumentCard(kind, nullptr, KnownWarehouse, roles);
  for (const TDocumentRow& row : rows) {
    (void)BuildDocumentCard(kind, &row, KnownWarehouse, roles);
    if (kind != DocumentKind::Invoices) continue;
    const TElfvNames names = ElfvNames(row.NUMER, row.MG, row.DATA);
    // The file is saved in the folder the user chose: its name never leaves it.
    if (names.fileName.find_first_of("/\\") != std::string::npos || names.fileName == "." ||
        names.fileName == "..")
      std::abort();
  }
  const std::vector<TPositionRow> positions = ReadPositions(answer, kind, KnownProduct);
  for (const TPositionRow& row : positions) {
    for (const char* field : {"UNITOW", "SYMBOL", "NAZWA", "ILOSC", "NETTO", "VAT", "BRUTTO", "NAZWAUTF",
                              "SYMBOLUTF", "JM", "WN", "WB", "TYPDOK", "other"})
      (void)PositionField(row, field);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const Json answer = connection::ParseAnswer(connection::DecodeAnswerText(body));
  const views::ColorRoles roles;

  for (DocumentKind kind : {DocumentKind::Reservations, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
    ReadDocuments(answer, kind, roles);

  // A fixed moment, so that a replay does the same every day.
  const auto now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 13} + std::chrono::hours{10};
  (void)BuildSettlementPages(answer, "PLN", now, roles);
  (void)BuildSettlementPages(answer, "", now, roles);

  (void)BuildComplaintsPage(answer, roles);
  (void)BuildComplaintDocumentsPage(answer, roles);
  for (int status : {200, 404}) {
    TComplaintSending sending;
    sending.errkom = "earlier";
    ReadComplaintAnswer(status, answer, sending);
    (void)ComplaintSentMessage(sending);
  }
  (void)ComplainantName(answer);
  if (answer.is_object()) {
    for (auto it = answer.begin(); it != answer.end(); ++it) (void)ComplaintVariable(answer, it.key(), "Firma");
  }
  return 0;
}

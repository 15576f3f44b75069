// The electronic form of an invoice: an A4 PDF with the seller, the buyer, the positions and the
// totals, and the path under which the client asks for it.
#pragma once

#include "server/world/customer_account.h"
#include "server/world/document_store.h"

#include <string>
#include <vector>

namespace zunar::server {

// "/elfv/" + date + "/" + kind + number + "_" + warehouse + "_" + date + ".pdf", all lower case;
// kind and number are the first two "/"-separated parts of the invoice number.
std::string ElectronicInvoicePath(const DocumentRow& invoice);

std::string InvoicePdf(const DocumentRow& invoice, const std::vector<PositionRow>& positions,
                       const CustomerAccount& buyer);

}  // namespace zunar::server

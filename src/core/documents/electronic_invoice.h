// The electronic (PDF) form of an invoice: its address on the order server and the file it is
// saved as in the folder the user chose ("elfvpath").
//
// For FV/123/2014 of warehouse 01 dated 2014-01-15 the file is "fv123_01_20140115.pdf" and the
// address "/elfv/20140115/fv123_01_20140115.pdf". The number and warehouse come from the server:
// in the address every character but letters, digits and "-._~" is percent-encoded (a blank is
// "%20"), so they cannot point the request at another path; in the file name separators and
// control characters become "_", so the file stays in the chosen folder.
#pragma once

#include <string>

#include "core/connection/server_settings.h"
#include "core/documents/document_lists.h"

namespace zunar::documents {

struct TElfvNames {
  std::string datePart;  // DATA without "-"
  std::string kind;      // NUMER before the first "/", lower case
  std::string number;    // NUMER between the first and the second "/"
  std::string fileName;  // kind number "_" mg "_" datePart ".pdf" (mg in lower case)
  std::string path;      // "/elfv/" datePart "/" + the same name, encoded for the address
};

TElfvNames ElfvNames(const std::string& NUMER, const std::string& MG, const std::string& DATA);

enum class ElfvResult {
  Downloaded,   // the file is in the folder
  Missing,      // 404: the server has no electronic form; no file of the invoice is left
  Refused,      // 401, 403 or 429: the server refused the customer's login
  Unavailable,  // no connection, a time-out, a 5xx or any other answer that is not the file
  NotWritable,  // the folder cannot be made or the file not written
  DiskFull,     // the file could not be written whole for want of space; an earlier one is kept
  NotPdf,       // a 2xx answer whose body is no PDF (empty, a proxy's HTML page)
};

// What a status (500 for a transport failure) of the download means; 2xx is Downloaded.
ElfvResult ElfvResultOfStatus(int status);

// Whether the file holds a PDF: "%PDF-" within its first 1024 bytes, as readers accept it.
bool LooksLikePdf(const std::string& path);

// The message the user reads for a result (translated).
std::string ElfvResultMessage(ElfvResult result);

// `AsyncSqlCall_FAK_ELFV`: makes `folder` (with its parents) when missing and downloads the
// invoice's file into it, replacing an earlier one; the customer names itself by Basic
// authentication. Only a 2xx answer whose body is a PDF is the file. Only a 404 removes an earlier
// file of the invoice: a refused login, a server in trouble or a body that is no PDF says nothing
// about the invoice, and the file saved before may be the only copy at hand. Runs on a worker.
ElfvResult AsyncSqlCall_FAK_ELFV(const connection::TServerSettings& settings, const TDocumentRow& invoice,
                                 const std::string& folder);

// The download through the calling pattern ("AsyncSqlCall_FAK_elfv:Start" ... ":Finished").
ElfvResult DownloadElectronicInvoice(const connection::TServerSettings& settings, const TDocumentRow& invoice,
                                     const std::string& folder);

}  // namespace zunar::documents

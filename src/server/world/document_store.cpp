/*
 * Stores documents in documents, their lines in positions, invoice PDFs in invoice_pdfs and open
 * settlements in settlements. Readers share kDocColumns and ReadDocument, so the column order
 * fixes the result indexes, and writers bind in the same order. ReplaceDocument swaps a document's
 * lines and PDF wholesale. Totals derives the money sums from the positions alone.
 */
#include "server/world/document_store.h"

#include "server/endpoints/wire_values.h"

namespace zunar::server {
namespace {

constexpr const char* kDocColumns =
    "unidok, klient, rodzaj, mg, numer, data, waluta, komentarz, opis, ok, elfv";

// Indexes follow kDocColumns; elfv is stored as 0 or 1.
DocumentRow ReadDocument(const SqliteStatement& st) {
  DocumentRow d;
  d.unidok = st.Text(0);
  d.klient = st.Text(1);
  d.rodzaj = st.Text(2);
  d.mg = st.Text(3);
  d.numer = st.Text(4);
  d.data = st.Text(5);
  d.waluta = st.Text(6);
  d.komentarz = st.Text(7);
  d.opis = st.Text(8);
  d.ok = st.Text(9);
  d.elfv = st.Int(10) != 0;
  return d;
}

}  // namespace

// Matching klient as well as unidok answers nullopt for a key that belongs to another customer.
std::optional<DocumentRow> FindDocument(SqliteDb& db, const std::string& klient, const std::string& unidok) {
  SqliteStatement st(db, std::string("SELECT ") + kDocColumns +
                             " FROM documents WHERE unidok = ? AND klient = ?");
  st.Bind(1, unidok).Bind(2, klient);
  if (!st.Step()) return std::nullopt;
  return ReadDocument(st);
}

std::optional<DocumentRow> DocumentByKey(SqliteDb& db, const std::string& unidok) {
  SqliteStatement st(db, std::string("SELECT ") + kDocColumns + " FROM documents WHERE unidok = ?");
  st.Bind(1, unidok);
  if (!st.Step()) return std::nullopt;
  return ReadDocument(st);
}

std::vector<DocumentRow> ListDocuments(SqliteDb& db, const std::string& klient, const std::string& rodzaj,
                                       const std::string& from, const std::string& to) {
  // BETWEEN is inclusive and compares text, which orders yyyymmdd dates correctly. The CAST makes
  // key "10" sort after "9" among documents of the same day.
  SqliteStatement st(db, std::string("SELECT ") + kDocColumns +
                             " FROM documents WHERE klient = ? AND rodzaj = ? AND data BETWEEN ? AND ? "
                             "ORDER BY data, CAST(unidok AS INTEGER)");
  st.Bind(1, klient).Bind(2, rodzaj).Bind(3, from).Bind(4, to);
  std::vector<DocumentRow> out;
  while (st.Step()) out.push_back(ReadDocument(st));
  return out;
}

std::vector<DocumentRow> ListBasket(SqliteDb& db, const std::string& klient) {
  // Only the two open basket kinds, kBasketOrder and kBasketReservation, ordered by the numeric
  // value of the key.
  SqliteStatement st(db, std::string("SELECT ") + kDocColumns +
                             " FROM documents WHERE klient = ? AND rodzaj IN ('ZAM', 'REZN') "
                             "ORDER BY CAST(unidok AS INTEGER)");
  st.Bind(1, klient);
  std::vector<DocumentRow> out;
  while (st.Step()) out.push_back(ReadDocument(st));
  return out;
}

std::vector<PositionRow> LoadPositions(SqliteDb& db, const std::string& unidok) {
  SqliteStatement st(db,
                     "SELECT id, unidok, unitow, symbol, nazwa, ilosc, iloscbl, netto, brutto, vat, typdok "
                     "FROM positions WHERE unidok = ? ORDER BY id");
  st.Bind(1, unidok);
  std::vector<PositionRow> out;
  while (st.Step()) {
    PositionRow p;
    p.id = st.Int(0);
    p.unidok = st.Text(1);
    p.unitow = st.Text(2);
    p.symbol = st.Text(3);
    p.nazwa = st.Text(4);
    p.ilosc = st.Double(5);
    p.iloscbl = st.Double(6);
    p.netto = st.Double(7);
    p.brutto = st.Double(8);
    p.vat = static_cast<int>(st.Int(9));
    p.typdok = st.Text(10);
    out.push_back(std::move(p));
  }
  return out;
}

void InsertDocument(SqliteDb& db, const DocumentRow& d) {
  // Eleven placeholders, bound in kDocColumns order.
  SqliteStatement st(db, std::string("INSERT INTO documents(") + kDocColumns +
                             ") VALUES(?,?,?,?,?,?,?,?,?,?,?)");
  st.Bind(1, d.unidok).Bind(2, d.klient).Bind(3, d.rodzaj).Bind(4, d.mg).Bind(5, d.numer);
  st.Bind(6, d.data).Bind(7, d.waluta).Bind(8, d.komentarz).Bind(9, d.opis).Bind(10, d.ok);
  st.Bind(11, d.elfv ? 1 : 0);
  st.Run();
}

// id is left out of the insert, so the stored row gets whatever the positions table assigns.
void InsertPosition(SqliteDb& db, const PositionRow& p) {
  SqliteStatement st(db,
                     "INSERT INTO positions(unidok, unitow, symbol, nazwa, ilosc, iloscbl, netto, brutto, "
                     "vat, typdok) VALUES(?,?,?,?,?,?,?,?,?,?)");
  st.Bind(1, p.unidok).Bind(2, p.unitow).Bind(3, p.symbol).Bind(4, p.nazwa).Bind(5, p.ilosc);
  st.Bind(6, p.iloscbl).Bind(7, p.netto).Bind(8, p.brutto).Bind(9, p.vat).Bind(10, p.typdok);
  st.Run();
}

void ReplaceDocument(SqliteDb& db, const DocumentRow& d, const std::vector<PositionRow>& positions,
                     const std::string& pdf) {
  // Matching on unidok and klient together means the update changes nothing when the key is absent
  // or is stored under another customer.
  SqliteStatement upd(db,
                      "UPDATE documents SET rodzaj = ?, mg = ?, numer = ?, data = ?, waluta = ?, komentarz = ?, "
                      "opis = ?, ok = ?, elfv = ? WHERE unidok = ? AND klient = ?");
  upd.Bind(1, d.rodzaj).Bind(2, d.mg).Bind(3, d.numer).Bind(4, d.data).Bind(5, d.waluta).Bind(6, d.komentarz);
  upd.Bind(7, d.opis).Bind(8, d.ok).Bind(9, d.elfv ? 1 : 0).Bind(10, d.unidok).Bind(11, d.klient);
  upd.Run();
  // When no row was updated, this is a new document with no old positions or PDF to clear.
  // Otherwise the old lines and PDF are deleted before the new ones are written, so nothing of the
  // earlier version remains.
  if (db.Changes() == 0) {
    InsertDocument(db, d);
  } else {
    for (const char* sql : {"DELETE FROM positions WHERE unidok = ?", "DELETE FROM invoice_pdfs WHERE unidok = ?"}) {
      SqliteStatement del(db, sql);
      del.Bind(1, d.unidok);
      del.Run();
    }
  }
  // Each position is bound from its own unidok field, not from doc, so the positions must already
  // carry doc's key to belong to it.
  for (const auto& p : positions) InsertPosition(db, p);
  // An empty pdf means none: nothing is stored, and ImportedInvoicePdf then answers nullopt for
  // this key.
  if (!pdf.empty()) {
    SqliteStatement ins(db, "INSERT INTO invoice_pdfs(unidok, pdf) VALUES(?, ?)");
    ins.Bind(1, d.unidok).BindBlob(2, pdf);
    ins.Run();
  }
}

std::optional<std::string> ImportedInvoicePdf(SqliteDb& db, const std::string& unidok) {
  SqliteStatement st(db, "SELECT pdf FROM invoice_pdfs WHERE unidok = ?");
  st.Bind(1, unidok);
  if (!st.Step()) return std::nullopt;
  return std::string(st.Bytes(0));
}

void ReplaceSettlements(SqliteDb& db, const std::vector<SettlementRow>& rows) {
  // Full replacement, not a merge: settlements missing from rows disappear, and an empty rows
  // clears the table.
  db.Exec("DELETE FROM settlements");
  SqliteStatement ins(db,
                      "INSERT INTO settlements(klient, doksymbol, data_wystawienia, data_zaplaty, kwota, dozap, "
                      "waluta) VALUES(?,?,?,?,?,?,?)");
  // One prepared statement serves every row and is rebound each time.
  for (const auto& s : rows) {
    ins.Bind(1, s.klient).Bind(2, s.doksymbol).Bind(3, s.dataWystawienia).Bind(4, s.dataZaplaty).Bind(5, s.kwota);
    ins.Bind(6, s.dozap).Bind(7, s.waluta);
    ins.Run();
  }
}

DocumentTotals Totals(const std::vector<PositionRow>& positions) {
  DocumentTotals t;
  for (const auto& p : positions) {
    // Each line's value is rounded with RoundMoney before it is added, so the total is the sum of
    // the rounded line values. The sum is then rounded once more.
    t.netto += RoundMoney(p.ilosc * p.netto);
    t.brutto += RoundMoney(p.ilosc * p.brutto);
  }
  t.netto = RoundMoney(t.netto);
  t.brutto = RoundMoney(t.brutto);
  return t;
}

}  // namespace zunar::server

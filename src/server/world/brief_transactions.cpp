/*
 * Splits a long write into back-to-back BEGIN IMMEDIATE transactions: Row measures the time since
 * Begin and, once kHold has passed, commits, sleeps kPause and begins again.
 */
#include "server/world/brief_transactions.h"

#include <thread>

namespace zunar::server {

BriefTransactions::BriefTransactions(SqliteDb& db) : db_(db) { Begin(); }

BriefTransactions::~BriefTransactions() {
  if (!open_) return;
  // A destructor must not throw, so a failed rollback is swallowed.
  try {
    db_.Exec("ROLLBACK");
  } catch (...) {
  }
}

void BriefTransactions::Begin() {
  db_.Exec("BEGIN IMMEDIATE");
  open_ = true;
  began_ = std::chrono::steady_clock::now();
}

void BriefTransactions::Row() {
  if (std::chrono::steady_clock::now() - began_ < kHold) return;
  Finish();
  std::this_thread::sleep_for(kPause);
  Begin();
}

void BriefTransactions::Finish() {
  if (!open_) return;
  db_.Exec("COMMIT");
  open_ = false;
}

}  // namespace zunar::server

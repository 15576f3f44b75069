// Many rows written in short write transactions, so that the customers' requests that write
// (orders, complaints) never wait long for the world's write lock while a publish or an import
// writes: each transaction ends once it has been open for `hold`, and the writer pauses before it
// takes the lock again, long enough for a waiting request (which polls every millisecond) to get in.
//
// Only for rows nobody reads yet (staged tables): the transactions are not all or nothing.
#pragma once

#include "server/world/sqlite_db.h"

#include <chrono>

namespace zunar::server {

class BriefTransactions {
 public:
  static constexpr std::chrono::milliseconds kHold{20};
  static constexpr std::chrono::milliseconds kPause{3};

  // Begins the first transaction.
  explicit BriefTransactions(SqliteDb& db);
  // Rolls back a transaction still open (Finish was not reached).
  ~BriefTransactions();
  BriefTransactions(const BriefTransactions&) = delete;
  BriefTransactions& operator=(const BriefTransactions&) = delete;

  // Called after each row (or statement): commits, pauses and begins anew once `kHold` has passed.
  void Row();
  // Commits the open transaction.
  void Finish();

 private:
  void Begin();
  SqliteDb& db_;
  bool open_ = false;
  std::chrono::steady_clock::time_point began_;
};

}  // namespace zunar::server

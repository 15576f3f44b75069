// Faults under the order server, with its real program and files: a power cut right after an
// answer, the server killed in the middle of an order, a basket confirmation and a complaint, and
// a full disk under its world while orders come in. After each, the world's database is whole:
// every transaction is there completely or not at all, and what the client was told had succeeded
// is there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/app/dane.h"
#include "core/catalogue/sqlite_db.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_call.h"
#include "core/connection/tls_trust.h"
#include "core/documents/basket_requests.h"
#include "core/documents/complaints.h"
#include "core/product/product_calls.h"
#include "server/endpoints/order_server.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar::testing {
namespace {

namespace fs = std::filesystem;
using catalogue::SqliteDatabase;
using Clock = std::chrono::steady_clock;

// The customer whose orders, confirmations and complaints these tests send.
constexpr const char* kKlient = "100002";
constexpr const char* kPassword = "ŁĄKA";

// A demo world made once for the program, the customer's basket emptied; each test works on a
// copy of its own. The invariants are checked on what the tests add: the demo's own documents
// were never confirmed through the server.
struct Template {
  std::string world;
  std::int64_t lastUnidok = 0, lastComplaint = 0, lastNote = 0;
};
const Template& TemplateWorld() {
  static TempDir dir;
  static Template t;
  if (t.world.empty()) {
    std::string out;
    const std::string path = dir.File("world");
    if (RunServerCommand("init '" + path + "' --demo --products 60 --seed 11", &out) != 0)
      throw std::runtime_error("zunar-server init failed: " + out);
    SqliteDatabase db(fs::path(path) / "world.db3");
    db.Exec("DELETE FROM positions WHERE unidok IN (SELECT unidok FROM documents WHERE klient = '100002' AND "
            "rodzaj IN ('ZAM', 'REZN')); DELETE FROM documents WHERE klient = '100002' AND rodzaj IN ('ZAM', 'REZN')");
    t.lastUnidok = db.QueryInt("SELECT max(CAST(unidok AS INTEGER)) FROM documents");
    t.lastComplaint = db.QueryInt("SELECT max(id) FROM complaints");
    t.lastNote = db.QueryInt("SELECT max(stamp) FROM outbox");
    t.world = path;
  }
  return t;
}

// What one client call came back with.
enum class Outcome { kSucceeded, kRefused, kFailed };

const char* Name(Outcome o) {
  return o == Outcome::kSucceeded ? "succeeded" : o == Outcome::kRefused ? "refused" : "failed";
}

// Reads the world's database while no server runs (or beside a running one: WAL readers never
// wait), and checks that it is whole.
class WorldDatabase {
 public:
  explicit WorldDatabase(const std::string& world) : db_(fs::path(world) / "world.db3") {}

  std::int64_t Int(const std::string& sql) { return db_.QueryInt(sql, -1); }
  std::string Text(const std::string& sql) { return db_.QueryText(sql).value_or(""); }

  // SQLite's own checks, and the invariants of the customer's documents and complaints: a basket
  // document is never without its positions, a confirmed order or a complaint never without its
  // note for the ERP, nor a note without what it names.
  ::testing::AssertionResult Whole() {
    const std::string integrity = Text("PRAGMA integrity_check");
    if (integrity != "ok") return ::testing::AssertionFailure() << "integrity_check: " << integrity;
    if (Int("SELECT count(*) FROM pragma_foreign_key_check") != 0)
      return ::testing::AssertionFailure() << "a foreign key without its row";
    const Template& t = TemplateWorld();
    const std::string newDocument = " AND CAST(d.unidok AS INTEGER) > " + std::to_string(t.lastUnidok);
    const std::string newComplaint = " AND c.id > " + std::to_string(t.lastComplaint);
    const std::string newNote = " AND o.stamp > " + std::to_string(t.lastNote);
    const struct {
      const char* what;
      std::string sql;
    } checks[] = {
        {"a document without positions",
         "SELECT count(*) FROM documents d WHERE d.klient = '100002' AND NOT EXISTS "
         "(SELECT 1 FROM positions p WHERE p.unidok = d.unidok)"},
        {"a confirmed order without its note for the ERP",
         "SELECT count(*) FROM documents d WHERE d.rodzaj = 'REZ'" + newDocument +
             " AND NOT EXISTS (SELECT 1 FROM outbox o WHERE o.kind = 'order' AND o.ref = d.unidok)"},
        {"a note for the ERP of an order not confirmed",
         "SELECT count(*) FROM outbox o WHERE o.kind = 'order'" + newNote +
             " AND NOT EXISTS (SELECT 1 FROM documents d WHERE d.unidok = o.ref AND d.rodzaj = 'REZ' AND d.ok = '1')"},
        {"a complaint without its note for the ERP",
         "SELECT count(*) FROM complaints c WHERE 1" + newComplaint +
             " AND NOT EXISTS (SELECT 1 FROM outbox o WHERE o.kind = 'complaint' AND o.ref = CAST(c.id AS TEXT))"},
        {"a note for the ERP of a complaint not filed",
         "SELECT count(*) FROM outbox o WHERE o.kind = 'complaint'" + newNote +
             " AND NOT EXISTS (SELECT 1 FROM complaints c WHERE CAST(c.id AS TEXT) = o.ref)"},
    };
    for (const auto& c : checks) {
      const std::int64_t n = Int(c.sql);
      if (n != 0) return ::testing::AssertionFailure() << c.what << " (" << n << ")";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  SqliteDatabase db_;
};

// strace attached to a running server (all its threads): what it traces goes to a file, and an
// injection given in `args` kills the server at a chosen system call, the one place a power cut
// can be put deterministically between two writes of a commit.
class Tracer {
 public:
  static bool Installed() { return std::system("strace -V >/dev/null 2>&1") == 0; }

  Tracer(pid_t server, const std::vector<std::string>& args, const std::string& output) : server_(server) {
    std::vector<std::string> all = {"strace", "-qq", "-f", "-o", output, "-p", std::to_string(server)};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execvp("strace", argv.data());
      _exit(127);
    }
    // Attached once every thread of the server names a tracer.
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < until && !attached_) {
      attached_ = AllThreadsTraced();
      if (!attached_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ~Tracer() { Detach(); }
  Tracer(const Tracer&) = delete;
  Tracer& operator=(const Tracer&) = delete;

  // False when ptrace is not permitted here (an unprivileged container).
  bool Attached() const { return attached_; }

  // Ends the trace (strace ends by itself once the server died).
  void Detach() {
    if (pid_ <= 0) return;
    kill(pid_, SIGINT);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  bool AllThreadsTraced() const {
    std::error_code ec;
    int threads = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(server_) + "/task", ec)) {
      std::ifstream status(task.path() / "status");
      std::string line;
      while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0 && std::atoi(line.c_str() + 10) == 0) return false;
      ++threads;
    }
    return threads > 0;
  }

  pid_t server_;
  pid_t pid_ = -1;
  bool attached_ = false;
};

// Whether the child `pid` has ended (it stays to be reaped).
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

class ServerFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = dir_.File("world");
    fs::copy(TemplateWorld().world, world_, fs::copy_options::recursive);
    dane_ = std::make_unique<app::TDane>(dir_.path());
    settings_.dbfd_cl = kKlient;
    settings_.dbfd_pp = kPassword;
    settings_.dbfd_tout = 20000;
    WorldDatabase db(world_);
    mg_ = db.Text("SELECT substr(mglist, 1, 2) FROM customers WHERE klient = '100002'");
    uni_ = db.Text("SELECT numer FROM products WHERE krotnosc = 1 AND ildec = 0 ORDER BY numer LIMIT 1");
    invoice_ = db.Text(
        "SELECT d.unidok FROM documents d JOIN positions p ON p.unidok = d.unidok "
        "WHERE d.klient = '100002' AND d.rodzaj = 'FAK' AND p.ilosc >= 1 ORDER BY d.unidok LIMIT 1");
    bought_ = db.Text("SELECT unitow FROM positions WHERE unidok = '" + invoice_ + "' AND ilosc >= 1 LIMIT 1");
    ASSERT_EQ(mg_.size(), 2u);
    ASSERT_FALSE(uni_.empty());
    ASSERT_FALSE(invoice_.empty());
    ASSERT_FALSE(bought_.empty());
  }
  void TearDown() override {
    server_.reset();
    if (!mounted_.empty() && umount(mounted_.c_str()) != 0) umount2(mounted_.c_str(), MNT_DETACH);
    connection::SetExtraCaFile(std::nullopt);
  }

  // Moves the world onto a tmpfs of `bytes`; false (and the reason) when no file system may be
  // mounted here.
  bool WorldOnSmallDisk(std::size_t bytes, std::string* why) {
    const std::string point = dir_.File("small");
    fs::create_directories(point);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      *why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
      return false;
    }
    mounted_ = point;
    const std::string moved = point + "/world";
    fs::copy(world_, moved, fs::copy_options::recursive);
    world_ = moved;
    return true;
  }

  void Start() {
    // Few threads: strace attaches to each.
    server_ = std::make_unique<ServerProcess>(world_, std::vector<std::string>{"--threads", "2"});
    settings_.dbfd_addr = "127.0.0.1:" + std::to_string(server_->Port());
    connection::SetExtraCaFile(server_->CaFile());
  }
  // A power cut as far as the server knows: no chance to finish anything.
  void Kill() {
    if (!server_) return;
    kill(server_->Pid(), SIGKILL);
    server_->Stop();
    server_.reset();
  }

  // "/ZAM2/" through the client's own call: a new reservation (one document, one position) or a
  // line added to the warehouse's open order.
  Outcome Order(bool isNew, const std::string& kom = "") {
    product::TZamowOrder order;
    order.mg = mg_;
    order.uni = uni_;
    order.ilosc = "1";
    order.typdok = "0";
    order.isNew = isNew;
    order.kom = kom;
    const product::TZamowResult r = product::AsyncSqlCall_zamow(settings_, *dane_, order);
    return r.failed ? Outcome::kFailed : r.refused ? Outcome::kRefused : Outcome::kSucceeded;
  }
  // "/WSTAWOK2/": the basket document sent for execution.
  Outcome Confirm(const std::string& unidok) {
    connection::TRequest request(settings_, connection::Endpoint::WSTAWOK2);
    const app::Json members = documents::WstawOkMembers(unidok, dane_->session);
    for (auto it = members.begin(); it != members.end(); ++it) request.Put(it.key(), it.value());
    const connection::TAnswer a = connection::PostRequest(settings_, request, connection::AnswerEcho::None);
    return a.Failed() ? Outcome::kFailed : a.Succeeded("WSTAWOK2") ? Outcome::kSucceeded : Outcome::kRefused;
  }
  // "/DODAJREKLAMACJE/" through the client's complaint form.
  Outcome Complain() {
    documents::TComplaintForm form;
    form.cardata_model = "Škoda Octavia II";
    form.opis = "Pęknięta obudowa";
    form.ilosc = "1";
    documents::TComplaintSending sending;
    documents::SendComplaint(settings_, form, bought_, invoice_, sending);
    return sending.dodajreklamacjestatus == 1 ? Outcome::kSucceeded
           : sending.dodajreklamacjestatus == -1 ? Outcome::kFailed
                                                  : Outcome::kRefused;
  }

  // The open order of `positions` positions in warehouse `mg` (default: the first), ready to be
  // confirmed; its key.
  std::string BasketOf(int positions, std::string mg = "") {
    if (mg.empty()) mg = mg_;
    WorldDatabase db(world_);
    const std::string first = uni_, firstMg = mg_;
    mg_ = mg;
    for (int i = 0; i < positions; ++i) {
      uni_ = db.Text("SELECT numer FROM products WHERE krotnosc = 1 AND ildec = 0 ORDER BY numer LIMIT 1 OFFSET " +
                     std::to_string(i));
      EXPECT_EQ(Order(false), Outcome::kSucceeded);
    }
    uni_ = first;
    mg_ = firstMg;
    return db.Text("SELECT unidok FROM documents WHERE klient = '100002' AND rodzaj = 'ZAM' AND mg = '" + mg + "'");
  }
  // An open order of three positions (one a confirmation that did not go through left), or "".
  std::string OpenBasket() {
    return WorldDatabase(world_).Text(
        "SELECT unidok FROM documents d WHERE klient = '100002' AND rodzaj = 'ZAM' AND "
        "(SELECT count(*) FROM positions p WHERE p.unidok = d.unidok) = 3 ORDER BY unidok LIMIT 1");
  }
  // The server has died (it may take a moment after its connections broke).
  bool Died() {
    for (int i = 0; i < 500; ++i) {
      if (Ended(server_->Pid())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  std::string WalFile() const { return (fs::canonical(world_) / "world.db3-wal").string(); }

  // One write a customer makes, as the kill tests send it.
  struct Write {
    const char* what;
    std::function<void()> prepare;                  // run with the server up before each try
    std::function<Outcome()> send;                  // through the client's call
    std::function<std::int64_t(WorldDatabase&)> there;  // 1: there whole, 0: not there at all
  };
  std::vector<Write> Writes() {
    return {
        {"order", [this] { tag_ = "zamowienie " + std::to_string(++tries_); }, [this] { return Order(true, tag_); },
         [this](WorldDatabase& db) {
           return db.Int("SELECT count(*) FROM documents WHERE klient = '100002' AND opis = '" + tag_ + "'");
         }},
        {"confirmation", [this] {
           basket_ = OpenBasket();
           if (basket_.empty()) basket_ = BasketOf(3);
         }, [this] { return Confirm(basket_); },
         [this](WorldDatabase& db) {
           // The basket's three positions stay with it either way.
           if (db.Int("SELECT count(*) FROM positions WHERE unidok = '" + basket_ + "'") != 3) return std::int64_t{-1};
           return db.Int("SELECT count(*) FROM documents WHERE unidok = '" + basket_ + "' AND rodzaj = 'REZ' AND ok = '1'");
         }},
        {"complaint",
         [this] { complaints_ = WorldDatabase(world_).Int("SELECT count(*) FROM complaints WHERE klient = '100002'"); },
         [this] { return Complain(); },
         [this](WorldDatabase& db) {
           return db.Int("SELECT count(*) FROM complaints WHERE klient = '100002'") - complaints_;
         }},
    };
  }

  // What the tries of one kill point came to.
  struct Tries {
    int killed = 0;  // tries the server died in
    int there = 0;   // of them, those whose write is there after the restart
  };
  // Sends `w` with the server killed at the n-th system call `call` on the world's WAL file, for
  // n = 1, 2, 4, ... (each: `step(n)`) until a try goes through untouched. A killed try must fail at
  // the client and leave the write there whole or not at all; the untouched one must succeed.
  Tries KillAt(const Write& w, const std::string& call, const std::function<int(int)>& step) {
    Tries tries;
    for (int n = 1; n <= 4096; n = step(n)) {
      w.prepare();
      const std::string trace = dir_.File("trace.txt");
      Tracer tracer(server_->Pid(), {"-P", WalFile(), "-e", "trace=" + call,
                                     "-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(n)},
                    trace);
      if (!tracer.Attached()) {
        ADD_FAILURE() << "strace did not attach";
        return tries;
      }
      const Outcome outcome = w.send();
      const bool killed = outcome != Outcome::kSucceeded ? Died() : Ended(server_->Pid());
      tracer.Detach();
      const std::string where = std::string(w.what) + ", killed at " + call + " " + std::to_string(n);
      if (!killed) {
        EXPECT_EQ(outcome, Outcome::kSucceeded) << where << ": " << Name(outcome);
        WorldDatabase db(world_);
        EXPECT_EQ(w.there(db), 1) << where;
        return tries;
      }
      ++tries.killed;
      EXPECT_EQ(outcome, Outcome::kFailed) << where << ": " << Name(outcome);
      Kill();
      {
        WorldDatabase db(world_);
        EXPECT_TRUE(db.Whole()) << where;
        const std::int64_t there = w.there(db);
        EXPECT_TRUE(there == 0 || there == 1) << where << ": " << there;
        tries.there += there == 1;
      }
      Start();
    }
    ADD_FAILURE() << w.what << ": never went through untouched";
    return tries;
  }

  TempDir dir_;
  std::string world_;
  std::string mounted_;
  std::string tag_, basket_;
  int tries_ = 0;
  std::int64_t complaints_ = 0;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<app::TDane> dane_;
  connection::TServerSettings settings_;
  std::string mg_, uni_, invoice_, bought_;
};

// ---- a power cut right after the answer ------------------------------------------------------

// The connection the server writes the world with commits durably: the answer to an order goes
// out only once its transaction is on the disk, not merely in the operating system's cache.
TEST_F(ServerFaultsTest, TheServersConnectionCommitsDurably) {
  server::OrderServer orders(world_, {});
  SqliteDatabase& db = SqliteDatabase::ForThread(orders.DatabaseFile());
  EXPECT_EQ(db.QueryText("PRAGMA journal_mode").value_or(""), "wal");
  EXPECT_EQ(db.QueryInt("PRAGMA synchronous"), 2) << "synchronous=FULL";
}

// What the server answered as done is there after the process dies right after its answer, for
// each of the three writes a customer makes.
TEST_F(ServerFaultsTest, WhatWasAnsweredSurvivesTheServersDeath) {
  Start();
  const std::string basket = BasketOf(3);
  ASSERT_FALSE(basket.empty());
  Kill();
  Start();
  struct Case {
    const char* what;
    std::function<Outcome()> send;
    std::string count;
    std::int64_t more;
  } cases[] = {
      {"order", [&] { return Order(true, "po awarii"); },
       "SELECT count(*) FROM documents WHERE klient = '100002' AND rodzaj = 'REZN' AND opis = 'po awarii'", 1},
      {"confirmation", [&] { return Confirm(basket); },
       "SELECT count(*) FROM documents WHERE rodzaj = 'REZ' AND ok = '1' AND unidok = '" + basket +
           "' AND (SELECT count(*) FROM positions WHERE unidok = documents.unidok) = 3",
       1},
      {"complaint", [&] { return Complain(); }, "SELECT count(*) FROM complaints WHERE klient = '100002'", 1},
  };
  for (auto& c : cases) {
    const std::int64_t before = WorldDatabase(world_).Int(c.count);
    ASSERT_EQ(c.send(), Outcome::kSucceeded) << c.what;
    Kill();
    WorldDatabase db(world_);
    EXPECT_EQ(db.Int(c.count), before + c.more) << c.what;
    EXPECT_TRUE(db.Whole()) << c.what;
    Start();
  }
}

// The answer to an order leaves only after the commit's last WAL frame is on the disk: the
// handling thread syncs the WAL file between its last write to it and the answer's first byte.
TEST_F(ServerFaultsTest, TheAnswerLeavesAfterTheCommitIsOnTheDisk) {
  if (!Tracer::Installed()) GTEST_SKIP() << "strace is not installed";
  Start();
  for (auto& w : Writes()) {
    w.prepare();
    const std::string trace = dir_.File("durable.txt");
    Tracer tracer(server_->Pid(), {"-y", "-e", "trace=pwrite64,fdatasync,fsync,write,sendto,sendmsg"}, trace);
    if (!tracer.Attached()) GTEST_SKIP() << "ptrace is not permitted here (strace cannot attach)";
    ASSERT_EQ(w.send(), Outcome::kSucceeded) << w.what;
    tracer.Detach();
    // Lines "TID call(FD<path>, ...": the thread that wrote the WAL last, and what it did after.
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::string wal = "<" + WalFile() + ">";
    std::size_t last = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find("pwrite64(") != std::string::npos && lines[i].find(wal) != std::string::npos) last = i;
    ASSERT_LT(last, lines.size()) << w.what << ": no write to the WAL";
    const std::string tid = lines[last].substr(0, lines[last].find(' ') + 1);
    std::string after;
    for (std::size_t i = last + 1; i < lines.size() && after.empty(); ++i) {
      if (lines[i].rfind(tid, 0) != 0) continue;
      if (lines[i].find("sync(") != std::string::npos && lines[i].find(wal) != std::string::npos) after = "sync";
      if (lines[i].find("socket:[") != std::string::npos) after = "answer";
    }
    EXPECT_EQ(after, "sync") << w.what << ": after the commit's last write to the WAL came "
                             << (after.empty() ? "nothing" : "the answer");
  }
}

// The server killed in the middle of each write, at every few system calls of its commit: before
// a frame, between frames and before the commit's sync. The client reports a failure each time,
// and after the restart the write is there whole or not at all; a commit killed before its first
// frame is not there, one killed before its sync (the frames written) is.
TEST_F(ServerFaultsTest, KilledInTheMiddleAWriteIsWholeOrAbsent) {
  if (!Tracer::Installed()) GTEST_SKIP() << "strace is not installed";
  Start();
  {
    Tracer probe(server_->Pid(), {"-e", "trace=none"}, dir_.File("probe.txt"));
    if (!probe.Attached()) GTEST_SKIP() << "ptrace is not permitted here (strace cannot attach)";
  }
  for (auto& w : Writes()) {
    const Tries writes = KillAt(w, "pwrite64", [](int n) { return n * 2; });
    EXPECT_GT(writes.killed, 1) << w.what;
    EXPECT_EQ(writes.there, 0) << w.what << ": there without all its frames";
    const Tries syncs = KillAt(w, "fdatasync", [](int n) { return n + 1; });
    EXPECT_GT(syncs.there, 0) << w.what << ": a commit killed at its sync is not there";
  }
}

// Without a tracer: the server killed at varied moments after the call leaves the client. Whatever
// the moment, what the client was told had succeeded is there, and nothing is there in part.
TEST_F(ServerFaultsTest, KilledAtAnyMomentWhatSucceededIsThere) {
  Start();
  for (auto& w : Writes()) {
    // How long one answer takes, to spread the kills over it.
    w.prepare();
    const auto t0 = Clock::now();
    ASSERT_EQ(w.send(), Outcome::kSucceeded) << w.what;
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);
    int failed = 0;
    constexpr int kTries = 8;
    for (int i = 0; i < kTries; ++i) {
      w.prepare();
      const auto delay = took * i / (kTries - 1);
      const pid_t pid = server_->Pid();
      std::thread killer([pid, delay] {
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
      });
      const Outcome outcome = w.send();
      killer.join();
      Kill();
      WorldDatabase db(world_);
      const std::string where = std::string(w.what) + ", killed after " + std::to_string(delay.count()) + " us";
      EXPECT_TRUE(db.Whole()) << where;
      const std::int64_t there = w.there(db);
      EXPECT_TRUE(there == 0 || there == 1) << where << ": " << there;
      if (outcome == Outcome::kSucceeded) {
        EXPECT_EQ(there, 1) << where;
      }
      EXPECT_NE(outcome, Outcome::kRefused) << where;
      failed += outcome == Outcome::kFailed;
      Start();
    }
    EXPECT_GT(failed, 0) << w.what << ": no kill came before the answer";
  }
}

// ---- a full disk under the world -------------------------------------------------------------

// Orders, confirmations and complaints while the world's disk is full: each is refused with an
// error answer the client reports (never a success that is not there, never half a write), the
// server goes on answering, takes them again once there is room, and its database is whole after
// a restart.
TEST_F(ServerFaultsTest, AFullDiskRefusesWritesAndLosesNothing) {
  std::string why;
  if (!WorldOnSmallDisk(4 << 20, &why)) GTEST_SKIP() << why;
  Start();
  std::vector<Write> writes = Writes();
  for (auto& w : writes) {
    w.prepare();
    ASSERT_EQ(w.send(), Outcome::kSucceeded) << w.what;
  }
  // An open order in each of the customer's warehouses: confirmations that need no order first.
  const std::string mglist = WorldDatabase(world_).Text("SELECT mglist FROM customers WHERE klient = '100002'");
  for (std::size_t at = 0; at < mglist.size(); at += 3) ASSERT_FALSE(BasketOf(3, mglist.substr(at, 2)).empty());
  // Every block taken.
  const std::string filler = mounted_ + "/filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
  }
  ServerClient http(server_->BaseUrl(), server_->CaFile());
  for (auto& w : writes) {
    int refused = 0;
    for (int i = 0; i < 40 && refused < 3; ++i) {
      if (std::string(w.what) == "confirmation" && OpenBasket().empty()) break;
      w.prepare();
      const Outcome outcome = w.send();
      WorldDatabase db(world_);
      const std::int64_t there = w.there(db);
      const std::string where = std::string(w.what) + " " + std::to_string(i) + " on a full disk";
      if (outcome == Outcome::kSucceeded) {
        EXPECT_EQ(there, 1) << where << ": answered as done but not there";
      } else {
        EXPECT_EQ(outcome, Outcome::kFailed) << where << ": not reported as a failure";
        EXPECT_EQ(there, 0) << where << ": refused but there";
        ++refused;
      }
      // Still serving: reads go on.
      ASSERT_FALSE(Ended(server_->Pid())) << where << ": the server died";
      EXPECT_EQ(http.Get("/version.json").status, 200) << where;
      HttpAnswer basket = http.Post("/LDO/", {{"klient", kKlient}, {"pass", kPassword}, {"id", "KOSZYK"},
                                              {"dataod", "20000101"}, {"datado", "20991231"}, {"langid", "PL"}});
      EXPECT_EQ(basket.status, 200) << where << ": " << basket.body;
    }
    EXPECT_GT(refused, 0) << w.what << ": never refused on a full disk";
  }
  // Room again: the same server takes every write.
  fs::remove(filler);
  for (auto& w : writes) {
    w.prepare();
    EXPECT_EQ(w.send(), Outcome::kSucceeded) << w.what << " after the disk has room again";
  }
  EXPECT_TRUE(WorldDatabase(world_).Whole());
  server_->Stop();
  server_.reset();
  EXPECT_TRUE(WorldDatabase(world_).Whole()) << "after a restart";
  Start();
  for (auto& w : writes) {
    w.prepare();
    EXPECT_EQ(w.send(), Outcome::kSucceeded) << w.what << " after a restart";
  }
}

}  // namespace
}  // namespace zunar::testing

// zunar-catalog: the wholesaler's catalogue tools.
//
//   zunar-catalog generate SOURCE [--products N] [--seed S]
//   zunar-catalog build SOURCE DBDIR [--key K]
//   zunar-catalog dump DBDIR TABLE [--tag TAG] [--key K]
//   zunar-catalog verify DBDIR [--key K]
//   zunar-catalog reindex DBDIR [--key K]
//
// "build" also adds to tervin.db3 the search indexes that the client adds when it installs a
// catalogue. An empty or absent key writes and reads plain files. Exit code 0 on success; otherwise a
// one-line reason on standard error and a non-zero code (2 for a wrong command line).
#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/catalogue/dbf_dataset.h"
#include "core/catalogue/index_rebuild.h"
#include "core/catalogue/source_data.h"
#include "core/catalogue/value_routines.h"

namespace {

using namespace zunar::catalogue;

constexpr const char* kUsage =
    "usage: zunar-catalog generate SOURCE [--products N] [--seed S]\n"
    "       zunar-catalog build SOURCE DBDIR [--key K]\n"
    "       zunar-catalog dump DBDIR TABLE [--tag TAG] [--key K]\n"
    "       zunar-catalog verify DBDIR [--key K]\n"
    "       zunar-catalog reindex DBDIR [--key K]\n";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Positional arguments and --name value options, each option allowed only where listed.
struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;

  Arguments(int argc, char** argv, const std::vector<std::string>& allowed) {
    for (int i = 2; i < argc; ++i) {
      const std::string a = argv[i];
      if (a.rfind("--", 0) == 0) {
        const std::string name = a.substr(2);
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) throw UsageError("unknown option " + a);
        if (i + 1 >= argc) throw UsageError("option " + a + " needs a value");
        options[name] = argv[++i];
      } else {
        positional.push_back(a);
      }
    }
  }
  std::string Option(const std::string& name, const std::string& fallback = "") const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  }
  void Expect(std::size_t n) const {
    if (positional.size() != n) throw UsageError("expected " + std::to_string(n) + " arguments, got " + std::to_string(positional.size()));
  }
};

std::uint64_t Number(const std::string& text, const char* what) {
  std::uint64_t v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) throw UsageError(std::string(what) + " must be a whole number: " + text);
  return v;
}

int Generate(const Arguments& a) {
  a.Expect(1);
  const std::uint64_t products = Number(a.Option("products", "1000"), "--products");
  const std::uint64_t seed = Number(a.Option("seed", "1"), "--seed");
  WriteCatalogueSource(GenerateCatalogueSource(products, seed), a.positional[0]);
  return 0;
}

int Build(const Arguments& a) {
  a.Expect(2);
  BuildCatalogue(ReadCatalogueSource(a.positional[0]), a.positional[1], a.Option("key"));
  AddCatalogueSqlIndexes(std::filesystem::path(a.positional[1]) / kCatalogueDatabase);
  const VerifyReport report = VerifyCatalogue(a.positional[1], a.Option("key"));
  if (!report.Ok()) throw std::runtime_error("the built catalogue does not verify: " + report.problems.front());
  return 0;
}

int Dump(const Arguments& a) {
  a.Expect(2);
  std::string table = a.positional[1];
  if (std::filesystem::path(table).extension().empty()) table += ".dbf";
  DbfDataset ds;
  ds.SetFilePath(a.positional[0]);
  ds.SetTableName(table);
  ds.SetKey(a.Option("key"));
  ds.SetIndexName(a.Option("tag"));
  ds.Open();
  const auto& fields = ds.Table().Fields();
  std::string line = "RECNO";
  for (const DbfField& f : fields) line += "|" + f.name;
  std::cout << line << '\n';
  for (; !ds.Eof(); ds.Next()) {
    line = std::to_string(ds.RecNo());
    if (ds.IsDeleted()) line += "*";
    for (const DbfField& f : fields) line += "|" + ToUtf(ds.FieldText(f.name));
    std::cout << line << '\n';
  }
  std::cout.flush();
  if (!std::cout) throw std::runtime_error("cannot write the output");
  return 0;
}

int Verify(const Arguments& a) {
  a.Expect(1);
  const VerifyReport report = VerifyCatalogue(a.positional[0], a.Option("key"));
  for (const std::string& fact : report.facts) std::cout << fact << '\n';
  for (const std::string& problem : report.problems) std::cout << "PROBLEM " << problem << '\n';
  if (!report.Ok()) {
    throw std::runtime_error(std::to_string(report.problems.size()) + " problems, the first: " + report.problems.front());
  }
  std::cout << "OK\n";
  return 0;
}

int Reindex(const Arguments& a) {
  a.Expect(1);
  if (!std::filesystem::is_directory(a.positional[0])) throw std::runtime_error(a.positional[0] + ": no such folder");
  const std::vector<std::string> problems = RebuildCatalogueIndexes(a.positional[0], a.Option("key"));
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string command = argv[1];
  try {
    if (command == "generate") return Generate(Arguments(argc, argv, {"products", "seed"}));
    if (command == "build") return Build(Arguments(argc, argv, {"key"}));
    if (command == "dump") return Dump(Arguments(argc, argv, {"tag", "key"}));
    if (command == "verify") return Verify(Arguments(argc, argv, {"key"}));
    if (command == "reindex") return Reindex(Arguments(argc, argv, {"key"}));
    throw UsageError("unknown command " + command);
  } catch (const UsageError& e) {
    std::cerr << "zunar-catalog: " << e.what() << '\n' << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::string reason = e.what();
    for (char& c : reason) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    std::cerr << "zunar-catalog: " << reason << '\n';
    return 1;
  }
}

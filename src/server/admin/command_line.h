// What the commands of `zunar-server` share: their arguments, numbers, secrets read from standard
// input, and where the program itself lies.
#pragma once

#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zunar::server {

// Positional arguments and "--name value" options (flags take no value).
struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  bool ok = true;

  bool Has(const std::string& name) const { return options.count(name) > 0; }
  std::string Option(const std::string& name) const {
    auto it = options.find(name);
    return it == options.end() ? std::string() : it->second;
  }
};

// Parses argv[from..argc): options in `valued` take the next argument, those in `flags` none. An
// unknown or incomplete option is named on standard error and clears `ok`.
Arguments ParseArguments(int argc, char** argv, int from, const std::vector<std::string>& valued,
                         const std::vector<std::string>& flags);

template <typename T>
std::optional<T> Number(const std::string& text) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The folder of the running program.
std::filesystem::path ProgramDir();

// One line of standard input without its line end (echo off on a terminal, after `prompt`);
// nullopt at the end of input.
std::optional<std::string> ReadSecretLine(const std::string& prompt);

}  // namespace zunar::server

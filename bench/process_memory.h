// Resident memory of this program and of the processes it started, read from /proc: the program
// itself, its browser helpers (the web engine's zygote, renderers and utility processes, and any
// other child) and, apart, one child named by its pid (the order server of the benchmark).
// RSS counts every shared page in each process; PSS shares them out, so the helpers' PSS can be
// added up while their RSS cannot.
#pragma once

#include <malloc.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zunar::bench {

struct ProcessMemory {
  std::int64_t rssKb = 0;
  std::int64_t pssKb = 0;
  std::int64_t peakRssKb = 0;  // VmHWM: the process's own peak
};

struct TreeMemory {
  ProcessMemory program;        // this process
  std::int64_t heapKb = 0;      // malloc's bytes in use: the main arena and mmapped blocks (not the
                                // arenas of other threads, so a hint only)
  ProcessMemory helpers;        // every descendant except `apart` and its own descendants
  int helperCount = 0;
  ProcessMemory apart;          // the process `apart` and its descendants
};

namespace detail {

// "Key:   1234 kB" lines of a /proc file.
inline std::map<std::string, std::int64_t> ReadKbFields(const std::string& path) {
  std::map<std::string, std::int64_t> fields;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream value(line.substr(colon + 1));
    std::int64_t kb = 0;
    if (value >> kb) fields[line.substr(0, colon)] = kb;
  }
  return fields;
}

inline ProcessMemory ReadProcess(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid);
  auto status = ReadKbFields(dir + "/status");
  auto rollup = ReadKbFields(dir + "/smaps_rollup");
  ProcessMemory m;
  m.rssKb = status["VmRSS"];
  m.peakRssKb = status["VmHWM"];
  m.pssKb = rollup.count("Pss") ? rollup["Pss"] : m.rssKb;
  return m;
}

// The parent of every process of the system (the 4th field of /proc/PID/stat, after the name in
// parentheses, which may itself hold spaces and parentheses).
inline std::map<pid_t, pid_t> Parents() {
  std::map<pid_t, pid_t> parents;
  DIR* proc = opendir("/proc");
  if (!proc) return parents;
  while (dirent* entry = readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in("/proc/" + name + "/stat");
    std::string stat;
    std::getline(in, stat);
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    if (rest >> state >> parent) parents[static_cast<pid_t>(std::stol(name))] = parent;
  }
  closedir(proc);
  return parents;
}

inline std::set<pid_t> Descendants(pid_t root, const std::map<pid_t, pid_t>& parents) {
  std::set<pid_t> found;
  std::vector<pid_t> todo{root};
  while (!todo.empty()) {
    const pid_t p = todo.back();
    todo.pop_back();
    for (const auto& [child, parent] : parents)
      if (parent == p && found.insert(child).second) todo.push_back(child);
  }
  return found;
}

inline void Add(ProcessMemory& sum, const ProcessMemory& m) {
  sum.rssKb += m.rssKb;
  sum.pssKb += m.pssKb;
  sum.peakRssKb += m.peakRssKb;
}

}  // namespace detail

inline TreeMemory ReadTreeMemory(pid_t apart) {
  TreeMemory t;
  const pid_t self = getpid();
  t.program = detail::ReadProcess(self);
  const struct mallinfo2 heap = mallinfo2();
  t.heapKb = static_cast<std::int64_t>((heap.uordblks + heap.hblkhd) / 1024);
  const auto parents = detail::Parents();
  std::set<pid_t> apartTree;
  if (apart > 0) {
    apartTree = detail::Descendants(apart, parents);
    apartTree.insert(apart);
  }
  for (pid_t p : detail::Descendants(self, parents)) {
    const ProcessMemory m = detail::ReadProcess(p);
    if (apartTree.count(p)) {
      detail::Add(t.apart, m);
    } else {
      detail::Add(t.helpers, m);
      ++t.helperCount;
    }
  }
  return t;
}

}  // namespace zunar::bench

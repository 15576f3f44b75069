#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zunar::platform {

int CurrentProcessId() { return static_cast<int>(::getpid()); }

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

bool TerminateProcessByID(int processId) {
  if (processId <= 0) return false;
  if (::kill(processId, 0) != 0) return false;  // no such process, or not ours to end
  return ::kill(processId, SIGKILL) == 0;
}

bool AskProcessToEnd(int processId) {
  if (processId <= 0) return false;
  return ::kill(processId, SIGTERM) == 0;
}

std::vector<int> ChildProcesses(int processId) {
  std::vector<int> children;
  DIR* proc = ::opendir("/proc");
  if (!proc) return children;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
    std::string stat;
    std::getline(in, stat);
    // "pid (name) state ppid ...": the name may hold blanks and brackets, so read after the last ')'.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    long ppid = 0;
    if (rest >> state >> ppid && ppid == processId) children.push_back(static_cast<int>(pid));
  }
  ::closedir(proc);
  return children;
}

bool TerminateProcessTree(int processId) {
  if (processId <= 0) return false;
  // The whole tree is known before anything ends: an ended parent hands its children to init.
  std::vector<int> tree{processId};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (int child : ChildProcesses(tree[i])) tree.push_back(child);
  }
  const bool ended = TerminateProcessByID(processId);
  for (std::size_t i = 1; i < tree.size(); ++i) ::kill(tree[i], SIGKILL);
  return ended;
}

void KeepOpenFilesFromStartedPrograms() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return;
  const int listing = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (*end != '\0' || fd <= 2 || fd == listing) continue;
    const int flags = ::fcntl(static_cast<int>(fd), F_GETFD);
    if (flags >= 0) ::fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
  }
  ::closedir(dir);
}

bool BindToFirstProcessor() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  // The first processor the process may run on (CPU 0 may be outside a container's set).
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return ::sched_setaffinity(0, sizeof one, &one) == 0;
  }
  return false;
}

}  // namespace zunar::platform

#include "platform/process.h"

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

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

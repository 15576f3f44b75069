#include "platform/qt/quit_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zunar::platform {
namespace {
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_requested = 0;

void OnSignal(int) {
  g_requested = 1;
  const char byte = 1;
  // Only async-signal-safe work here: wake the event loop.
  [[maybe_unused]] ssize_t n = ::write(g_pipe[0], &byte, 1);
}
}  // namespace

void CatchTerminationSignals() {
  if (g_pipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void QuitOnTerminationSignal() {
  if (g_pipe[1] < 0) return;
  auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte;
    [[maybe_unused]] ssize_t n = ::read(g_pipe[1], &byte, 1);
    QCoreApplication::exit(0);
  });
}

bool TerminationRequested() { return g_requested != 0; }

}  // namespace zunar::platform

// The run's interrupts: SIGINT and SIGTERM only set a flag here (the handler does nothing else,
// so it is async-signal-safe); the run stops at its next safe point, every record transfer of
// the file layer and the driver's points between phases and load cases, where a failure of the
// file layer could end it anyway: every routine there may be left by an exception.
// Holds   the signal received, 0 while none; the stop the driver installed for it.
// Stops   check_interrupt() through the installed stop, which never returns.
#include <signal.h>

#include <csignal>

#include "units/units.hpp"

namespace {

volatile std::sig_atomic_t received = 0;
InterruptStop installed = nullptr;

extern "C" void on_signal(int number) {
  if (received == 0) received = number;
}

}  // namespace

void install_interrupt_handlers() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read of the console that waits returns, and the run reaches its stop.
  action.sa_flags = 0;
  for (const int number : {SIGINT, SIGTERM}) ::sigaction(number, &action, nullptr);
}

int interrupt_received() { return received; }

void set_interrupt_stop(InterruptStop stop) { installed = stop; }

void check_interrupt() {
  if (received == 0 || installed == nullptr) return;
  const InterruptStop stop = installed;
  installed = nullptr;  // the stop writes records itself
  stop(received);
}

/*
 * Turns the first SIGTERM, SIGINT or SIGHUP into a stored number that the session polls between
 * frames.
 */
#include "app/run/EndSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

// A signal handler may portably write a volatile sig_atomic_t.
volatile std::sig_atomic_t received = 0;

void OnEndSignal(int number) {
    if (received == 0) {
        received = number;
    }
}

}  // namespace

void EndSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(number, &action, nullptr);
    }
}

int EndSignals::Received() {
    return received;
}

}  // namespace app

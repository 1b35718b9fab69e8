#pragma once
// Running a piece of a test in a child process: to stop it if it hangs (a reader that blocks on
// a FIFO), or to run it as a player without root's powers (a file of mode 000 is unreadable to
// a player, never to root).
#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// The browser build's tests run under node, where a program starts no processes of its own.
#ifdef __EMSCRIPTEN__
#define NEMOKA_SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "the browser build has no processes"
#else
#define NEMOKA_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#endif

namespace nemoka::testing {

inline constexpr uid_t kNobody = 65534;  // the unprivileged user a root test run drops to

struct ChildRun {
  bool finished = false;  // false: still running at the deadline, and killed
  int exit_code = -1;
  std::string output;     // what body returned
};

// Runs body in a child process and returns what it returned. With as_player, a child of root
// first becomes the user nobody. The child is killed when it has not ended within timeout.
inline ChildRun run_in_child(const std::function<std::string()>& body, bool as_player = false,
                             std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(out[0]);
    if (as_player && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(3);
    const std::string text = body();
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(out[1], text.data() + done, text.size() - done);
      if (n <= 0) ::_exit(4);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(out[1]);
  ChildRun run;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  for (;;) {
    pollfd readable{out[0], POLLIN, 0};
    if (::poll(&readable, 1, 10) > 0) {
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n > 0) {
        run.output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      while (true) {  // what is still in the pipe
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
      }
      run.finished = true;
      run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
  }
  ::close(out[0]);
  return run;
}

}  // namespace nemoka::testing

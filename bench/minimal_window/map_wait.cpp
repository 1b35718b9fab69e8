// Starts a program and prints a line for every top-level window that is mapped or unmapped,
// with the wall-clock time in nanoseconds, as soon as the X server reports it:
//   start <ns> <pid>
//   map <ns> <window id> <name>
//   unmap <ns> <window id>
// Usage: map_wait <program> [arguments...]   (runs until the program ends or is killed)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

static long long now_ns() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

static std::string window_name(Display* display, Window window) {
  XTextProperty property{};
  std::string name;
  const Atom utf8_name = XInternAtom(display, "_NET_WM_NAME", False);
  if (XGetTextProperty(display, window, &property, utf8_name) && property.value) {
    name.assign(reinterpret_cast<char*>(property.value), property.nitems);
    XFree(property.value);
  } else if (XGetWMName(display, window, &property) && property.value) {
    name.assign(reinterpret_cast<char*>(property.value), property.nitems);
    XFree(property.value);
  }
  return name;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_wait <program> [arguments...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "map_wait: cannot open the display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const long long start = now_ns();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  std::printf("start %lld %d\n", start, static_cast<int>(child));
  std::fflush(stdout);

  const int fd = ConnectionNumber(display);
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        const long long t = now_ns();
        std::printf("map %lld %lu %s\n", t, event.xmap.window,
                    window_name(display, event.xmap.window).c_str());
        std::fflush(stdout);
      } else if (event.type == UnmapNotify) {
        std::printf("unmap %lld %lu\n", now_ns(), event.xunmap.window);
        std::fflush(stdout);
      }
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) break;
    fd_set read_set;
    FD_ZERO(&read_set);
    FD_SET(fd, &read_set);
    timeval timeout{0, 20000};
    select(fd + 1, &read_set, nullptr, nullptr, &timeout);
  }
  XCloseDisplay(display);
  return 0;
}

// The benchmarks' redraw watcher: runs a program on an X server (Xvfb) and times what a person
// sees, from a key press (or the program's start) until the X server shows the frame that
// answers it, as its own damage reports tell, not when the program thinks it has painted.
// It watches one rectangle of the screen (inside the main list): after each report of damage it
// reads the rectangle back and decides whether the answer is there (COND below). It prints a
// line per timed step with the milliseconds and the program's peak and resident memory.
//
// Usage: bench_redraw [--region=X,Y,W,H] [--timeout-ms=N] STEP... -- PROGRAM [ARGUMENTS...]
// Steps, run in turn:
//   start=NAME:COND      start the program (timed from just before it is forked)
//   key=NAME:KEYS:COND   press keys (timed from the press of the last one): "ctrl+o", "F3", "q"
//   keys=KEYS            press keys, untimed       type=TEXT   type a text, untimed
//   settle               wait until the screen has not changed for a while
//   mem=NAME             print the program's memory now
// COND: "rows" (the rectangle differs from before the step and shows dark text on a light list),
// "new" (rows that also differ from those the last timed step ended on: what a dialog covered
// comes back first) or "changed" (it differs from before the step). Each step waits first until the screen is quiet.
// The X server should be started with a black root (Xvfb -br): the list is light.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/rows/parallel.h"

namespace {

double NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_redraw: %s\n", what.c_str());
    std::exit(1);
}

struct Region {
    int x = 40, y = 320, width = 360, height = 240;
};

// What the rectangle showed: a digest of its pixels and whether they look like rows of text.
struct Frame {
    std::uint64_t digest = 0;
    bool rows = false;
};

class Screen {
public:
    explicit Screen(Region region) : region_(region) {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) Fail("cannot reach the X server (DISPLAY)");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) Fail("the X server has no damage extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        damage_ = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage_, root_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        LoadKeyboard();
        xcb_flush(connection_);
    }
    ~Screen() { xcb_disconnect(connection_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Frame Read() {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(region_.x),
                          static_cast<std::int16_t>(region_.y), static_cast<std::uint16_t>(region_.width),
                          static_cast<std::uint16_t>(region_.height), ~0u),
            nullptr);
        if (!image) Fail("cannot read the screen back");
        const std::uint8_t* pixels = xcb_get_image_data(image);
        const int bytes = xcb_get_image_data_length(image);
        Frame frame;
        std::uint64_t digest = 1469598103934665603ull;
        std::size_t dark = 0, light = 0, count = 0;
        for (int i = 0; i + 3 < bytes; i += 4) {
            const int luminance = (pixels[i] + 2 * pixels[i + 1] + pixels[i + 2]) / 4;
            dark += luminance < 100;
            light += luminance > 200;
            ++count;
            for (int k = 0; k < 3; ++k) digest = (digest ^ pixels[i + k]) * 1099511628211ull;
        }
        free(image);
        frame.digest = digest;
        frame.rows = count > 0 && dark * 500 >= count && light * 2 >= count;
        return frame;
    }

    // Waits up to the milliseconds for a report of damage; true when one came (and is taken back,
    // so that the next change reports again). The time it came is kept.
    bool WaitForDamage(int ms) {
        const double until = NowMs() + ms;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool damaged = (event->response_type & 0x7f) == damageEvent_;
                free(event);
                if (damaged) {
                    lastDamage_ = NowMs();
                    while (xcb_generic_event_t* more = xcb_poll_for_event(connection_)) free(more);
                    xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
                    xcb_flush(connection_);
                    return true;
                }
            }
            if (xcb_connection_has_error(connection_)) Fail("lost the X server");
            const double left = until - NowMs();
            if (left <= 0) return false;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left) + 1);
        }
    }
    double LastDamage() const { return lastDamage_; }

    // Until nothing has changed on the screen for the milliseconds (at most ten seconds).
    void Settle(int quietMs = 300) {
        const double until = NowMs() + 10000;
        while (WaitForDamage(quietMs) && NowMs() < until) {
        }
    }

    // Presses and lets go the keys of "ctrl+shift+x", "F3", "Return" or one character; calls
    // pressed() just before the last key goes down.
    template <class Pressed>
    void Press(std::string_view keys, const Pressed& pressed) {
        std::vector<xcb_keycode_t> held;
        std::size_t from = 0;
        for (;;) {
            const std::size_t plus = keys.find('+', from + 1);
            const std::string_view name = keys.substr(from, plus == std::string_view::npos ? keys.npos : plus - from);
            bool shift = false;
            const xcb_keycode_t code = Keycode(name, shift);
            const bool last = plus == std::string_view::npos;
            if (shift) {
                bool unused = false;
                held.push_back(Keycode("shift", unused));
                Fake(XCB_KEY_PRESS, held.back());
            }
            if (last) {
                pressed();
                Fake(XCB_KEY_PRESS, code);
                Fake(XCB_KEY_RELEASE, code);
                break;
            }
            held.push_back(code);
            Fake(XCB_KEY_PRESS, code);
            from = plus + 1;
        }
        for (auto k = held.rbegin(); k != held.rend(); ++k) Fake(XCB_KEY_RELEASE, *k);
        xcb_flush(connection_);
    }

private:
    void Fake(std::uint8_t type, xcb_keycode_t code) {
        xcb_test_fake_input(connection_, type, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
    }

    void LoadKeyboard() {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        minKeycode_ = setup->min_keycode;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            connection_,
            xcb_get_keyboard_mapping(connection_, minKeycode_,
                                     static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1)),
            nullptr);
        if (!map) Fail("cannot read the keyboard map");
        perKey_ = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        free(map);
    }

    static xcb_keysym_t Keysym(std::string_view name) {
        struct Named {
            const char* name;
            xcb_keysym_t sym;
        };
        static const Named named[] = {{"ctrl", 0xffe3},   {"shift", 0xffe1},     {"alt", 0xffe9},  {"Return", 0xff0d},
                                      {"Escape", 0xff1b}, {"BackSpace", 0xff08}, {"Tab", 0xff09},  {"Down", 0xff54},
                                      {"Up", 0xff52},     {"space", 0x20},       {"Home", 0xff50}, {"End", 0xff57}};
        for (const Named& n : named)
            if (name == n.name) return n.sym;
        if (name.size() >= 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9')
            return 0xffbe + static_cast<xcb_keysym_t>(std::atoi(std::string(name.substr(1)).c_str()) - 1);
        if (name.size() == 1) return static_cast<unsigned char>(name[0]);
        Fail("no key named " + std::string(name));
    }

    xcb_keycode_t Keycode(std::string_view name, bool& shift) {
        const xcb_keysym_t sym = Keysym(name);
        for (std::size_t i = 0; i < keysyms_.size(); ++i)
            if (keysyms_[i] == sym && i % perKey_ < 2) {
                shift = i % perKey_ == 1;
                return static_cast<xcb_keycode_t>(minKeycode_ + i / perKey_);
            }
        Fail("no key gives " + std::string(name));
    }

    Region region_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint8_t damageEvent_ = 0;
    xcb_damage_damage_t damage_ = 0;
    double lastDamage_ = 0;
    xcb_keycode_t minKeycode_ = 8;
    std::size_t perKey_ = 1;
    std::vector<xcb_keysym_t> keysyms_;
};

double StatusMiB(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(by, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Region region;
    int timeoutMs = 60000;
    std::vector<std::string> steps;
    int program = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            program = i + 1;
            break;
        }
        if (arg.rfind("--region=", 0) == 0) {
            if (std::sscanf(arg.c_str() + 9, "%d,%d,%d,%d", &region.x, &region.y, &region.width, &region.height) != 4)
                Fail("--region=X,Y,W,H");
        } else if (arg.rfind("--timeout-ms=", 0) == 0) {
            timeoutMs = std::atoi(arg.c_str() + 13);
        } else {
            steps.push_back(arg);
        }
    }
    if (program < 0 || program >= argc)
        Fail("usage: bench_redraw [--region=X,Y,W,H] STEP... -- PROGRAM [ARGUMENTS...]");

    Screen screen(region);
    std::printf("bulk_threads=%zu\n", fylo::BulkThreads());
    pid_t child = -1;
    const auto finish = [&](int code) {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        std::fflush(stdout);
        return code;
    };
    Frame ended;  // what the last timed step ended on
    // Waits for the frame that meets the condition; its time, or a negative one on a timeout.
    const auto until = [&](const std::string& cond, const Frame& before) {
        const double limit = NowMs() + timeoutMs;
        for (;;) {
            if (!screen.WaitForDamage(static_cast<int>(limit - NowMs()))) return -1.0;
            const Frame now = screen.Read();
            if (now.digest == before.digest || (cond != "changed" && !now.rows)) continue;
            if (cond == "new" && now.digest == ended.digest) continue;
            ended = now;
            return screen.LastDamage();
        }
    };
    for (const std::string& step : steps) {
        const std::size_t equals = step.find('=');
        const std::string verb = step.substr(0, equals);
        const std::vector<std::string> fields = Split(equals == std::string::npos ? "" : step.substr(equals + 1), ':');
        if (verb == "settle") {
            screen.Settle();
            continue;
        }
        if (verb == "keys" || verb == "type") {
            screen.Settle();
            if (verb == "keys") {
                for (const std::string& keys : Split(fields[0], ' ')) screen.Press(keys, [] {});
            } else {
                for (const char c : fields[0]) screen.Press(std::string(1, c), [] {});
            }
            screen.Settle();
            continue;
        }
        if (verb == "mem") {
            screen.Settle();
            std::printf("%s peak_MiB=%.1f resident_MiB=%.1f\n", fields[0].c_str(), StatusMiB(child, "VmHWM:"),
                        StatusMiB(child, "VmRSS:"));
            continue;
        }
        const bool start = verb == "start";
        if ((!start && verb != "key") || fields.size() != (start ? 2u : 3u)) Fail("unknown step " + step);
        const std::string& cond = fields.back();
        screen.Settle();
        const Frame before = screen.Read();
        double from = 0;
        if (start) {
            std::fflush(stdout);  // the child gets no copy of what is still buffered
            from = NowMs();
            child = ::fork();
            if (child < 0) Fail("cannot start the program");
            if (child == 0) {
                // The program's messages would mix with the figures.
                std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
                quiet = std::freopen("/dev/null", "w", stderr);
                (void)quiet;
                ::execvp(argv[program], argv + program);
                ::_exit(127);
            }
        } else {
            screen.Press(fields[1], [&] { from = NowMs(); });
        }
        const double shown = until(cond, before);
        if (shown < 0) {
            std::printf("%s timeout\n", fields[0].c_str());
            return finish(1);
        }
        std::printf("%s ms=%.2f peak_MiB=%.1f resident_MiB=%.1f\n", fields[0].c_str(), shown - from,
                    StatusMiB(child, "VmHWM:"), StatusMiB(child, "VmRSS:"));
        std::fflush(stdout);
    }
    return finish(0);
}

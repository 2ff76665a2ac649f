// The built program as a user meets it: started in a folder of its own
// under a real X server, driven through its windows, and watched until it
// ends. Every wait is bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::eventually;
using testing_support::Launch;
using testing_support::Process;
using testing_support::read_file;
using testing_support::TempDir;
using namespace std::chrono_literals;

constexpr const char* kCaption = "VELMOR AFND => AFD";

// Xvfb on a display it picks itself, so tests can run side by side.
class XServer {
 public:
  explicit XServer(const TempDir& dir) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    server_.emplace(Launch{.argv = {XVFB, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                    "1280x800x24", "-nolisten", "tcp"},
                           .err = dir.path() / "xvfb.log",
                           .keep_fd = fds[1]});
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    std::string number;
    char c;
    while (poll(&ready, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb gave no display");
    display_ = ":" + number;
  }
  const std::string& display() const { return display_; }

 private:
  std::optional<Process> server_;
  std::string display_;
};

struct XWindow {
  std::string id;
  std::string title;
  int width = 0, height = 0;
};

// One line of "xwininfo -root -children", such as
//      0x200007 "VELMOR AFND => AFD": ("velmor" "velmor")  579x263+610+408  +610+408
// as a window: its id, its title and the size before the position; nullopt
// for any other line, a window without a title among them.
std::optional<XWindow> child_window(const std::string& line) {
  std::istringstream words(line);
  XWindow w;
  if (!(words >> w.id) || w.id.rfind("0x", 0) != 0) return std::nullopt;
  const std::size_t open = line.find('"');
  const std::size_t close = open == std::string::npos ? open : line.find("\": ", open + 1);
  if (close == std::string::npos) return std::nullopt;
  w.title = line.substr(open + 1, close - open - 1);
  std::istringstream rest(line.substr(close + 3));
  for (std::string word; rest >> word;) {
    char sign = 0;
    if (std::sscanf(word.c_str(), "%dx%d%c", &w.width, &w.height, &sign) == 3 &&
        (sign == '+' || sign == '-')) {
      return w;
    }
  }
  return std::nullopt;
}

class ProgramTest : public testing::Test {
 protected:
  ProgramTest() : x_(dir_) {
    std::filesystem::create_directory(dir_.path() / "run");
    chmod((dir_.path() / "run").c_str(), 0700);
    std::filesystem::create_directory(dir_.path() / "work");
  }

  // Runs an X tool on the display and gives its output; nullopt when it
  // failed (a window can go between listing it and asking about it).
  std::optional<std::string> try_tool(std::vector<std::string> argv) {
    const auto out = dir_.path() / "tool.out";
    Process p(Launch{.argv = std::move(argv), .env = {{"DISPLAY", x_.display()}}, .out = out});
    const std::optional<int> status = p.wait_for(10s);
    if (!status) ADD_FAILURE() << "an X tool hung";
    if (status != 0) return std::nullopt;
    return read_file(out);
  }

  std::string tool(std::vector<std::string> argv) {
    const std::string command = argv.at(1);
    std::optional<std::string> out = try_tool(std::move(argv));
    if (!out) ADD_FAILURE() << "an X tool failed: " << command;
    return out.value_or("");
  }

  // The viewable top-level windows of the display, by title.
  std::vector<XWindow> windows() {
    std::vector<XWindow> found;
    std::istringstream tree(tool({XWININFO, "-root", "-children"}));
    for (std::string text; std::getline(tree, text);) {
      const std::optional<XWindow> w = child_window(text);
      if (!w) continue;
      const std::optional<std::string> state = try_tool({XWININFO, "-id", w->id});
      if (!state || state->find("IsViewable") == std::string::npos) continue;
      found.push_back(*w);
    }
    return found;
  }

  std::optional<XWindow> window(const std::string& title) {
    for (const XWindow& w : windows()) {
      if (w.title == title) return w;
    }
    return std::nullopt;
  }

  Launch program(std::vector<std::string> args = {}) {
    args.insert(args.begin(), VELMOR_PROGRAM);
    return Launch{.argv = std::move(args),
                  .cwd = dir_.path() / "work",
                  .env = {{"DISPLAY", x_.display()},
                          {"QT_QPA_PLATFORM", "xcb"},
                          {"XDG_RUNTIME_DIR", (dir_.path() / "run").string()}},
                  .out = dir_.path() / "out.txt",
                  .err = dir_.path() / "err.txt"};
  }

  void click(const XWindow& w, int x, int y) {
    tool({XDOTOOL, "mousemove", "--window", w.id, std::to_string(x), std::to_string(y), "click",
          "1"});
  }

  // A click at (x, y) of the main window's client area, below its menu bar:
  // the window is the client area's 579 x 263 and the bar's height.
  void click_client(const XWindow& main, int x, int y) {
    click(main, x, y + menu_bar_height(main));
  }
  static int menu_bar_height(const XWindow& main) { return main.height - 263; }

  TempDir dir_;
  XServer x_;
};

TEST_F(ProgramTest, ShowsTheExampleAndEndsCleanlyOnSalir) {
  std::filesystem::copy_file(VELMOR_EXAMPLE, dir_.path() / "work" / "AFND.TXT");
  Process velmor(program());

  std::optional<XWindow> main;
  ASSERT_TRUE(eventually([&] { return (main = window(kCaption)).has_value(); }, 20s))
      << read_file(dir_.path() / "err.txt");
  EXPECT_EQ(main->width, 579);
  EXPECT_GT(menu_bar_height(*main), 10) << "the menu bar above the client area";
  EXPECT_LT(menu_bar_height(*main), 60);

  click_client(*main, 48, 228);  // "Ver AFND"
  std::optional<XWindow> afnd;
  ASSERT_TRUE(eventually(
      [&] { return (afnd = window("Automata Finito No Determinista")).has_value(); }, 10s));
  EXPECT_EQ(afnd->width, 495);
  EXPECT_EQ(afnd->height, 308);

  // Both windows open centred; move AFND off "Salir" before pressing it.
  tool({XDOTOOL, "windowmove", afnd->id, "0", "0"});
  click_client(*main, 536, 228);  // "Salir"
  EXPECT_EQ(velmor.wait_for(10s), 0) << "the program did not end on Salir\n"
                                     << read_file(dir_.path() / "err.txt");
}

// The context menu is a popup window of its own, titled with the program's
// name; the right click and the menu key both reach it through the X
// server, as a student's would.
TEST_F(ProgramTest, RightClickAndMenuKeyOpenTheDiagramsContextMenu) {
  std::filesystem::copy_file(VELMOR_EXAMPLE, dir_.path() / "work" / "AFND.TXT");
  Process velmor(program());
  std::optional<XWindow> main;
  ASSERT_TRUE(eventually([&] { return (main = window(kCaption)).has_value(); }, 20s))
      << read_file(dir_.path() / "err.txt");
  click_client(*main, 48, 228);  // "Ver AFND"
  std::optional<XWindow> afnd;
  ASSERT_TRUE(eventually(
      [&] { return (afnd = window("Automata Finito No Determinista")).has_value(); }, 10s));

  const auto menu_open = [&] {
    for (const XWindow& w : windows()) {
      if (w.title == "velmor" && w.width > 50 && w.height > 20) return true;
    }
    return false;
  };
  EXPECT_FALSE(menu_open());
  tool({XDOTOOL, "mousemove", "--window", afnd->id, "100", "50", "click", "3"});
  EXPECT_TRUE(eventually(menu_open, 10s)) << "no menu on a right click";
  tool({XDOTOOL, "key", "Escape"});
  EXPECT_TRUE(eventually([&] { return !menu_open(); }, 10s));

  tool({XDOTOOL, "windowfocus", "--sync", afnd->id});
  tool({XDOTOOL, "key", "Menu"});
  EXPECT_TRUE(eventually(menu_open, 10s)) << "no menu on the menu key";
  tool({XDOTOOL, "key", "Escape"});
  EXPECT_TRUE(eventually([&] { return !menu_open(); }, 10s));
  EXPECT_TRUE(velmor.running());
}

TEST_F(ProgramTest, WithoutTheFileReportsBeforeAnyWindowAndEndsWithAFailure) {
  Process velmor(program());

  std::optional<XWindow> box;
  ASSERT_TRUE(eventually([&] { return (box = window(kCaption)).has_value(); }, 20s))
      << read_file(dir_.path() / "err.txt");
  EXPECT_NE(read_file(dir_.path() / "err.txt").find("No se encuentra el archivo \"AFND.TXT\""),
            std::string::npos)
      << read_file(dir_.path() / "err.txt");
  EXPECT_TRUE(velmor.running()) << "the report ended the program before it was read";
  EXPECT_EQ(windows().size(), 1u);  // the message box alone
  EXPECT_FALSE(box->width == 579 && box->height == 263) << "the main window came up";

  // It offers Abrir…, Nuevo and Salir; Escape is Salir. The box goes on the
  // key press, so xdotool's key release finds no window and it fails; only
  // the program's exit tells.
  try_tool({XDOTOOL, "key", "--window", box->id, "Escape"});
  EXPECT_EQ(velmor.wait_for(10s), 1);
}

// The box's "Nuevo" (its key N): the program's window with no automaton,
// titled as ever, and the editor on the bundled example, unsaved.
TEST_F(ProgramTest, WithoutTheFileNuevoOpensTheEditorOnTheExample) {
  Process velmor(program());
  std::optional<XWindow> box;
  ASSERT_TRUE(eventually([&] { return (box = window(kCaption)).has_value(); }, 20s))
      << read_file(dir_.path() / "err.txt");
  tool({XDOTOOL, "windowfocus", "--sync", box->id});
  try_tool({XDOTOOL, "key", "--window", box->id, "n"});
  std::optional<XWindow> editor;
  ASSERT_TRUE(
      eventually([&] { return (editor = window("Autómata nuevo* — Editar")).has_value(); }, 10s))
      << read_file(dir_.path() / "err.txt");
  std::optional<XWindow> main;
  ASSERT_TRUE(eventually([&] { return (main = window(kCaption)).has_value(); }, 10s));
  EXPECT_EQ(main->width, 579) << "the program's window, not the box";
  EXPECT_TRUE(velmor.running());
}

// The menus by keyboard: Alt+V and N open AFND as its button does; Escape
// closes it, and so does Ctrl+W; Ctrl+Q is Salir.
TEST_F(ProgramTest, MenusAndKeysWorkFromTheKeyboard) {
  std::filesystem::copy_file(VELMOR_EXAMPLE, dir_.path() / "work" / "AFND.TXT");
  Process velmor(program());
  std::optional<XWindow> main;
  ASSERT_TRUE(eventually([&] { return (main = window(kCaption)).has_value(); }, 20s))
      << read_file(dir_.path() / "err.txt");
  const std::string afnd_title = "Automata Finito No Determinista";
  for (const char* closing : {"Escape", "ctrl+w"}) {
    SCOPED_TRACE(closing);
    tool({XDOTOOL, "windowfocus", "--sync", main->id});
    tool({XDOTOOL, "key", "--clearmodifiers", "alt+v"});
    std::this_thread::sleep_for(300ms);
    tool({XDOTOOL, "key", "n"});
    std::optional<XWindow> afnd;
    ASSERT_TRUE(eventually([&] { return (afnd = window(afnd_title)).has_value(); }, 10s));
    tool({XDOTOOL, "windowfocus", "--sync", afnd->id});
    tool({XDOTOOL, "key", closing});
    EXPECT_TRUE(eventually([&] { return !window(afnd_title).has_value(); }, 10s));
  }
  tool({XDOTOOL, "windowfocus", "--sync", main->id});
  tool({XDOTOOL, "key", "ctrl+q"});
  EXPECT_EQ(velmor.wait_for(10s), 0) << "Ctrl+Q did not end the program";
}

// FILE anywhere, with Qt's options before it. The working folder holds an
// "AFND.TXT" of two records, which would end in a message box: the main
// window comes up only if FILE, and not that one, was read.
TEST_F(ProgramTest, OpensTheFileNamedFromAnotherFolder) {
  const std::filesystem::path elsewhere = dir_.path() / "otra carpeta";
  std::filesystem::create_directory(elsewhere);
  const std::filesystem::path file = elsewhere / "autómata de clase.txt";
  std::filesystem::copy_file(VELMOR_EXAMPLE, file);
  std::ofstream(dir_.path() / "work" / "AFND.TXT") << "\"A={a}\"\n\"E={q0}\"\n";

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {file.string()}, {"-style", "Fusion", file.string()}}) {
    Process velmor(program(args));
    // The title names the file.
    const std::string title = std::string("autómata de clase.txt — ") + kCaption;
    std::optional<XWindow> main;
    ASSERT_TRUE(eventually([&] { return (main = window(title)).has_value(); }, 20s))
        << args.front() << ": " << read_file(dir_.path() / "err.txt");
    EXPECT_EQ(main->width, 579) << args.front() << ": not the main window";
    EXPECT_GT(menu_bar_height(*main), 10) << args.front();
    click_client(*main, 536, 228);  // "Salir"
    EXPECT_EQ(velmor.wait_for(10s), 0) << args.front() << ": the program did not end on Salir";
    EXPECT_EQ(read_file(dir_.path() / "err.txt"), "") << args.front();
  }
}

// A FILE that is not there is named with the folder where it was looked for.
TEST_F(ProgramTest, AMissingFileIsNamedWithItsFolder) {
  Process velmor(program({"../falta.txt"}));
  std::optional<XWindow> box;
  ASSERT_TRUE(eventually([&] { return (box = window(kCaption)).has_value(); }, 20s))
      << read_file(dir_.path() / "err.txt");
  const std::string err = read_file(dir_.path() / "err.txt");
  const std::string folder = std::filesystem::canonical(dir_.path()).string();
  EXPECT_NE(err.find("No se encuentra el archivo \"falta.txt\" en la carpeta " + folder + "."),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("velmor ARCHIVO"), std::string::npos) << err;
  try_tool({XDOTOOL, "key", "--window", box->id, "Return"});
  EXPECT_EQ(velmor.wait_for(10s), 1);
}

// A display that cannot be reached is one line and status 1, not Qt's
// abort. A display number that no server holds, and none at all.
TEST(ProgramWithoutScreen, AnUnreachableDisplayIsOneLine) {
  TempDir dir;
  dir.write("AFND.TXT", read_file(VELMOR_EXAMPLE));
  int free_number = 900;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(free_number)) ||
         std::filesystem::exists("/tmp/.X" + std::to_string(free_number) + "-lock")) {
    ++free_number;
  }
  const struct {
    std::string display;
    std::string mentions;
  } cases[] = {
      {":" + std::to_string(free_number), "\":" + std::to_string(free_number) + "\" (DISPLAY)"},
      {"", "no está definida"}};
  for (const auto& c : cases) {
    std::filesystem::create_directory(dir.path() / "run");
    chmod((dir.path() / "run").c_str(), 0700);
    Process velmor(Launch{.argv = {VELMOR_PROGRAM},
                          .cwd = dir.path(),
                          .env = {{"DISPLAY", c.display},
                                  {"WAYLAND_DISPLAY", ""},
                                  {"QT_QPA_PLATFORM", "xcb"},
                                  {"XDG_RUNTIME_DIR", (dir.path() / "run").string()}},
                          .err = dir.path() / "err.txt"});
    EXPECT_EQ(velmor.wait_for(10s), 1) << c.display;
    const std::string err = read_file(dir.path() / "err.txt");
    EXPECT_TRUE(err.starts_with("velmor: ")) << err;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  }
}

// Where no screen can show the box, the report on standard error is all,
// and the program ends at once; a session without a runtime folder adds
// nothing to it.
TEST(ProgramWithoutScreen, ReportsOnStandardErrorAndEnds) {
  TempDir dir;
  dir.write("AFND.TXT", "\"A={a}\"\n\"E={q0}\"\n");
  Process velmor(Launch{.argv = {VELMOR_PROGRAM},
                        .cwd = dir.path(),
                        .env = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", ""}},
                        .err = dir.path() / "err.txt"});
  EXPECT_EQ(velmor.wait_for(10s), 1);
  const std::string err = read_file(dir.path() / "err.txt");
  EXPECT_NE(err.find("\"AFND.TXT\""), std::string::npos) << err;
  EXPECT_NE(err.find("2 registros"), std::string::npos) << err;
  EXPECT_EQ(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
}

}  // namespace
}  // namespace velmor

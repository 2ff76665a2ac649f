// The program's headless modes, run as a process without a display: the
// controls a build creates, listed as text; the three windows as PNG files;
// the diagrams as SVG files; and failures reported in one line.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ink.h"
#include "tests/support/problem_lines.h"
#include "tests/support/process.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::Launch;
using testing_support::Outcome;
using testing_support::outline_ends_inked;
using testing_support::read_file;
using testing_support::run_to_end;
using testing_support::TempDir;
using namespace std::chrono_literals;

// Runs the program in `dir` with no display and no platform chosen, so it
// has to pick the offscreen one itself.
Outcome velmor(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), VELMOR_PROGRAM);
  const Launch launch{.argv = std::move(args),
                      .cwd = dir.path(),
                      .env = {{"DISPLAY", ""},
                              {"WAYLAND_DISPLAY", ""},
                              {"QT_QPA_PLATFORM", ""},
                              {"XDG_RUNTIME_DIR", ""}},
                      .out = dir.path() / "stdout.txt",
                      .err = dir.path() / "stderr.txt"};
  const std::optional<Outcome> run = run_to_end(launch, 30s);
  if (!run) ADD_FAILURE() << "velmor did not end within 30 s";
  return run.value_or(Outcome{});
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    result.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) result.push_back(text.substr(start));
  return result;
}

// The fields of a listed control up to its Height: the caption, and the
// size of a label, depend on the fonts at hand.
std::string placement(const std::string& line, int fields = 7) {
  std::size_t end = 0;
  for (int i = 0; i < fields && end != std::string::npos; ++i) end = line.find('\t', end + 1);
  return line.substr(0, end);
}

std::string caption(const std::string& line) {
  return line.substr(line.rfind('\t') + 1);
}

constexpr const char* kThreeStates =
    "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
    "\"d(q0,a)={q0,q1}\"\n\"d(q0,b)={q2}\"\n\"d(q1,b)={q0}\"\n\"d(q2,a)={q0}\"\n";

TEST(HeadlessControls, ListTheNfaBuildInCreationOrderWithItsFinalValues) {
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  const Outcome run = velmor(dir, {"--controls", "nfa"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "a run that succeeds says nothing on standard error";
  const std::vector<std::string> got = lines(run.out);

  // Every element: start arrow, three clones per state, then arrow and label
  // pairs by source, symbol, line and target.
  const std::vector<std::string> expected = {
      "fig_line\t1\t1\t500\t2200\t500\t195",
      "fig_estado\t1\t1\t1000\t2000\t615\t615",
      "nom_estado\t1\t1\t1207.5\t2200",
      "fig_estado_final\t1\t0\t1200\t360\t855\t735",
      "fig_estado\t2\t1\t2500\t2000\t615\t615",
      "nom_estado\t2\t1\t2707.5\t2200",
      "fig_estado_final\t2\t0\t1200\t360\t855\t735",
      "fig_estado\t3\t1\t4000\t2000\t615\t615",
      "nom_estado\t3\t1\t4207.5\t2200",
      "fig_estado_final\t3\t1\t3880\t1940\t855\t735",
      "Fig_linemi\t1\t1\t1000\t1300\t675\t705",
      "Alfabeto\t1\t1\t1215\t1100",
      "fig_line\t2\t1\t1615\t2100\t885\t195",
      "Alfabeto\t2\t1\t1615\t1900",
      "fig_line_arriba\t1\t1\t1515\t1049\t2585\t1051",
      "Alfabeto\t3\t1\t2607.5\t849",
      "fig_line_atras\t1\t1\t1615\t2400\t885\t195",
      "Alfabeto\t4\t1\t2015\t2600",
      "fig_line_abajo\t1\t1\t1515\t2615\t2585\t1051",
      "Alfabeto\t5\t1\t2407.5\t3666",
  };
  ASSERT_EQ(got.size(), expected.size()) << run.out;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const bool label = got[i].rfind("nom_estado", 0) == 0 || got[i].rfind("Alfabeto", 0) == 0;
    EXPECT_EQ(placement(got[i], label ? 5 : 7), expected[i]) << "line " << i + 1;
  }
  EXPECT_EQ(got[0], "fig_line\t1\t1\t500\t2200\t500\t195\t") << "no caption, empty field";
  EXPECT_EQ(caption(got[2]), "q0");
  EXPECT_EQ(caption(got[19]), "a");
}

TEST(HeadlessControls, ListTheDfaBuildAndItsLegend) {
  TempDir dir;
  dir.write("AFND.TXT",
            "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
            "\"d(q0,a)={q1}\"\n\"d(q0,b)={q2}\"\n\"d(q1,a)={q1}\"\n\"d(q1,b)={q0}\"\n"
            "\"d(q2,a)={q0}\"\n\"d(q2,b)={q2}\"\n");
  const Outcome run = velmor(dir, {"--controls", "dfa"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> got = lines(run.out);
  ASSERT_FALSE(got.empty());

  EXPECT_EQ(got.back(), "Referencia\t     r1={q0}     r2={q1}     r3={q2}");
  EXPECT_EQ(caption(got[2]), "r1");
  std::vector<std::string> arrows;
  for (const std::string& line : got) {
    if (line.rfind("fig_", 0) == 0 || line.rfind("Fig_", 0) == 0) arrows.push_back(placement(line));
  }
  const std::vector<std::string> expected = {
      "fig_line\t1\t1\t500\t2200\t500\t195",
      "fig_estado\t1\t1\t1000\t2000\t615\t615",
      "fig_estado_final\t1\t0\t720\t2040\t855\t735",
      "fig_estado\t2\t1\t2500\t2000\t615\t615",
      "fig_estado_final\t2\t0\t720\t2040\t855\t735",
      "fig_estado\t3\t1\t4000\t2000\t615\t615",
      "fig_estado_final\t3\t1\t3880\t1940\t855\t735",
      "fig_line\t2\t1\t1615\t2100\t885\t195",
      "fig_line_arriba\t1\t1\t1515\t1049\t2585\t1051",
      "Fig_linemi\t1\t1\t2500\t1300\t675\t705",
      "fig_line_atras\t1\t1\t1615\t2400\t885\t195",
      "fig_line_abajo\t1\t1\t1515\t2615\t2585\t373",
      "Fig_linemi\t2\t1\t4000\t1300\t675\t705",
  };
  EXPECT_EQ(arrows, expected);
}

// --conjuntos before the mode or after its word: the DFA of the textbooks'
// construction, where q1,q2 and q2,q1 are one state, in the controls and
// the pictures.
TEST(HeadlessControls, TheDfaAndItsPicturesFollowConjuntos) {
  TempDir dir;
  dir.write("AFND.TXT",
            "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
            "\"d(q0,a)={q1,q2}\"\n\"d(q0,b)={q2,q1}\"\n");
  const Outcome listing = velmor(dir, {"--controls", "dfa"});
  const Outcome textbook = velmor(dir, {"--controls", "dfa", "--conjuntos"});
  ASSERT_EQ(textbook.status, 0) << textbook.err;
  EXPECT_EQ(lines(listing.out).back(),
            "Referencia\t     r1={q0}     r2={q1,q2}     r3={q2,q1}     r4={Ø}");
  EXPECT_EQ(lines(textbook.out).back(), "Referencia\t     r1={q0}     r2={q1,q2}     r3={Ø}");
  EXPECT_EQ(velmor(dir, {"--conjuntos", "--controls", "dfa"}).out, textbook.out)
      << "the flag before the mode";
  EXPECT_EQ(velmor(dir, {"--controls", "nfa", "--conjuntos"}).out,
            velmor(dir, {"--controls", "nfa"}).out);

  ASSERT_EQ(velmor(dir, {"--png", "libro", "--conjuntos"}).status, 0);
  ASSERT_EQ(velmor(dir, {"--png", "lista"}).status, 0);
  for (const char* name : {"Automatas.png", "AFD.png"}) {
    EXPECT_NE(read_file(dir.path() / "libro" / name), read_file(dir.path() / "lista" / name))
        << name;
  }
  EXPECT_EQ(read_file(dir.path() / "libro" / "AFND.png"),
            read_file(dir.path() / "lista" / "AFND.png"));
}

TEST(HeadlessControls, DfaBeforeTheConversionIsTheStartArrowAndAnEmptyLegend) {
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  const Outcome run = velmor(dir, {"--controls", "dfa", "--before-conversion"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "fig_line\t1\t1\t500\t2200\t500\t195\t\nReferencia\t\n");
}

// Width and height from a PNG file's header; {0, 0} when it is not one.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

TEST(HeadlessPictures, PngWritesTheThreeWindowsAtOnePixelPer15Twips) {
  TempDir dir;
  const auto file = dir.write("otro.txt", kThreeStates);
  const Outcome run = velmor(dir, {"--png", "fotos", file.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  using Size = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(png_size(read_file(dir.path() / "fotos" / "Automatas.png")), Size(579, 263));
  EXPECT_EQ(png_size(read_file(dir.path() / "fotos" / "AFND.png")), Size(495, 308));
  EXPECT_EQ(png_size(read_file(dir.path() / "fotos" / "AFD.png")), Size(487, 302));
}

// kThreeStates with its initial state second, then last: the entry arrow
// stands under that circle's middle, from its bottom edge (y = 2615 twips,
// pixel 174) down 500 twips, and nothing points at the first circle from
// the left.
TEST(HeadlessPictures, TheEntryArrowStandsUnderTheInitialStatesCircle) {
  for (const auto& [inicial, circle_left] : {std::pair{"q1", 2500}, std::pair{"q2", 4000}}) {
    TempDir dir;
    std::string file = kThreeStates;
    file.replace(file.find("Eo={q0}"), 7, std::string("Eo={") + inicial + "}");
    dir.write("AFND.TXT", file);
    const Outcome run = velmor(dir, {"--png", "fotos"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage picture(QString::fromStdString((dir.path() / "fotos" / "AFND.png").string()));
    ASSERT_FALSE(picture.isNull());
    const int middle = static_cast<int>(std::lround((circle_left + 307.5) / 15));
    for (int y = 178; y <= 205; y += 3) {
      EXPECT_TRUE(testing_support::ink_near(picture, {middle, y})) << inicial << " at y " << y;
    }
    EXPECT_FALSE(testing_support::ink_near(picture, {middle, 212})) << inicial << ": too long";
    for (int x = 35; x <= 64; x += 3) {
      EXPECT_FALSE(testing_support::ink_near(picture, {x, 152})) << inicial << " at x " << x;
    }
  }
}

TEST(HeadlessPictures, SvgWritesTheTwoDiagrams) {
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  const Outcome run = velmor(dir, {"--svg", "."});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"AFND.svg", "AFD.svg"}) {
    const std::string svg = read_file(dir.path() / name);
    EXPECT_NE(svg.find("viewBox=\"0 0 "), std::string::npos) << name;
    EXPECT_NE(svg.find("<path"), std::string::npos) << name << " has its arrows";
  }
  EXPECT_NE(read_file(dir.path() / "AFND.svg").find("Automata Finito No Determinista"),
            std::string::npos);
}

// q0 to q6 in a row, q6 final with a loop: its circle starts at x = 10000
// twips, beyond the window's right edge (7425). In the window's pixels the
// whole drawing starts at the start arrow's Left (500 twips, pixel 33) and
// the loop's label's Top (1100 twips, pixel 73), so a whole picture, with
// its margin of 15 pixels, starts at (18, 58).
constexpr const char* kSevenStates =
    "\"A={a}\"\n\"E={q0,q1,q2,q3,q4,q5,q6}\"\n\"Eo={q0}\"\n\"F={q6}\"\n\"d(q6,a)={q6}\"\n";
const QPoint kSevenStatesOrigin(18, 58);

// Circle i of the row in the window's pixels, as the view rounds it:
// Left 1500 x i - 500, Top 2000, 615 across.
QRect circle_box(int i) {
  const auto px = [](double twips) { return qRound(twips / 15); };
  return QRect(QPoint(px(1500 * i - 500), px(2000)), QPoint(px(1500 * i + 115) - 1, px(2615) - 1));
}

int circles_drawn(const QImage& picture, QPoint origin) {
  int drawn = 0;
  for (int i = 1; i <= 7; ++i) {
    if (outline_ends_inked(picture, circle_box(i).translated(-origin)) == 4) ++drawn;
  }
  return drawn;
}

QImage svg_drawn(const std::filesystem::path& file) {
  QSvgRenderer renderer(QString::fromStdString(file.string()));
  EXPECT_TRUE(renderer.isValid()) << file;
  QImage image(renderer.viewBox().size(), QImage::Format_RGB32);  // logical pixels
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// The lit fill, light amber, at `at`.
bool lit(const QImage& image, QPoint at) {
  const QColor c = image.pixelColor(at);
  return c.red() > 220 && c.green() > 170 && c.green() < 230 && c.blue() < 120;
}

// Circle i lit: the fill shows inside it, above its name.
bool circle_lit(const QImage& image, int i) {
  const QRect box = circle_box(i);
  return lit(image, QPoint(box.center().x(), box.top() + 8));
}

QImage picture(const TempDir& dir, const std::string& name) {
  return QImage(QString::fromStdString((dir.path() / "fotos" / name).string()));
}

// "ab" on q0 -a-> {q0,q1}, q0 -b-> {q2}, q1 -b-> {q0}: the NFA in {q0},
// {q0,q1}, {q2,q0}; the DFA in r1, r2, r4; and at the end each says
// "acepta" in its top-left corner.
TEST(HeadlessPictures, AWordsRunLitStepByStep) {
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  const Outcome run = velmor(dir, {"--png", "fotos", "--word", "ab"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "fotos")) {
    written.push_back(entry.path().filename().string());
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"AFD-0.png", "AFD-1.png", "AFD-2.png", "AFND-0.png",
                                               "AFND-1.png", "AFND-2.png"}));
  const bool afnd[3][3] = {{true, false, false}, {true, true, false}, {true, false, true}};
  const int afd[3] = {1, 2, 4};
  for (int k = 0; k < 3; ++k) {
    const QImage nfa = picture(dir, "AFND-" + std::to_string(k) + ".png");
    const QImage dfa = picture(dir, "AFD-" + std::to_string(k) + ".png");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(circle_lit(nfa, i), afnd[k][i - 1]) << k << " q" << i;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(circle_lit(dfa, i), i == afd[k]) << k << " r" << i;
    EXPECT_EQ(lit(nfa, QPoint(5, 8)), k == 2) << "the note, after " << k;
    EXPECT_EQ(lit(dfa, QPoint(5, 8)), k == 2);
  }
}

// A symbol outside the alphabet stops the run, and its pictures, there; a
// word that is not UTF-8 is a misuse; too many pictures are refused before
// any is written.
TEST(HeadlessPictures, AWordsPicturesStopOutsideTheAlphabetAndHaveABudget) {
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  ASSERT_EQ(velmor(dir, {"--png", "fotos", "--word", "acab"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "fotos" / "AFD-1.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fotos" / "AFD-2.png"));
  EXPECT_TRUE(lit(picture(dir, "AFND-1.png"), QPoint(5, 8)));

  const Outcome misuse = velmor(dir, {"--png", "otra", "--word", "a\xff"});
  EXPECT_EQ(misuse.status, 2);
  EXPECT_NE(misuse.err.find("UTF-8"), std::string::npos) << misuse.err;

  const Outcome too_many = velmor(dir, {"--png", "muchas", "--word", std::string(500, 'a')});
  EXPECT_EQ(too_many.status, 1);
  EXPECT_EQ(too_many.err,
            "Serían 1002 imágenes, dos por cada símbolo de la palabra y otras dos al principio, "
            "más de las 1000 que se guardan de una vez; no se ha guardado ninguna.\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "muchas"));
}

// The construction's ten steps: after the first, r1 moved and r2 reached
// are lit and the states not found yet are not drawn; after the last, all
// are there (r5 past the window's edge).
TEST(HeadlessPictures, TheConstructionLitStepByStep) {
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  const Outcome run = velmor(dir, {"--steps-png", "fotos"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "fotos" / "AFND-paso-10.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fotos" / "AFD-paso-11.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fotos" / "AFD-paso-0.png"));
  const QImage first = picture(dir, "AFD-paso-1.png");
  EXPECT_TRUE(circle_lit(first, 1));
  EXPECT_TRUE(circle_lit(first, 2));
  EXPECT_EQ(outline_ends_inked(first, circle_box(3)), 0);
  EXPECT_TRUE(circle_lit(picture(dir, "AFND-paso-1.png"), 1));
  EXPECT_FALSE(circle_lit(picture(dir, "AFND-paso-1.png"), 2));
  // Step 4, r2 on b: q0 and q1 moved, r4 = {q2,q0} found.
  const QImage fourth = picture(dir, "AFD-paso-4.png");
  EXPECT_TRUE(circle_lit(fourth, 2) && circle_lit(fourth, 4));
  EXPECT_EQ(outline_ends_inked(fourth, circle_box(5)), 0);
  const QImage last = picture(dir, "AFD-paso-10.png");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(outline_ends_inked(last, circle_box(i)), 4) << i;
  EXPECT_FALSE(circle_lit(last, 4));
}

TEST(HeadlessPictures, WholeDiagramsHoldTheSeventhCircleAsPngAndAsSvg) {
  TempDir dir;
  dir.write("AFND.TXT", kSevenStates);
  ASSERT_EQ(velmor(dir, {"--png", "ventana"}).status, 0);
  const Outcome png = velmor(dir, {"--png", "entero", "--whole"});
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.err, "");
  const Outcome svg = velmor(dir, {"--svg", "entero", "--whole", "AFND.TXT"});
  ASSERT_EQ(svg.status, 0) << svg.err;

  const QImage window(QString::fromStdString((dir.path() / "ventana" / "AFND.png").string()));
  ASSERT_EQ(window.size(), QSize(495, 308));
  EXPECT_EQ(circles_drawn(window, QPoint(0, 0)), 4) << "the window shows four whole circles";

  const QImage whole(QString::fromStdString((dir.path() / "entero" / "AFND.png").string()));
  ASSERT_FALSE(whole.isNull());
  EXPECT_EQ(circles_drawn(whole, kSevenStatesOrigin), 7);
  const QRect ring7 = circle_box(7).adjusted(-8, -4, 8, 4).translated(-kSevenStatesOrigin);
  EXPECT_EQ(outline_ends_inked(whole, ring7), 4) << "the ring of q6";
  EXPECT_EQ(whole.pixelColor(0, 0), QColor(192, 192, 192)) << "the window's background";
  EXPECT_EQ(whole.pixelColor(whole.width() - 1, whole.height() - 1), QColor(192, 192, 192));

  const QImage drawn = svg_drawn(dir.path() / "entero" / "AFND.svg");
  EXPECT_EQ(drawn.size(), whole.size());
  EXPECT_EQ(circles_drawn(drawn, kSevenStatesOrigin), 7);

  // The main window's picture does not change.
  EXPECT_EQ(read_file(dir.path() / "entero" / "Automatas.png"),
            read_file(dir.path() / "ventana" / "Automatas.png"));
}

TEST(HeadlessPictures, WholePictureThatCannotBeWrittenIsOneLineAndStatus1) {
  TempDir dir;
  dir.write("AFND.TXT", kSevenStates);
  std::filesystem::create_directories(dir.path() / "fotos" / "AFD.png");
  std::filesystem::create_directories(dir.path() / "fotos" / "AFND.svg");
  for (const char* mode : {"--png", "--svg"}) {
    const Outcome run = velmor(dir, {mode, "fotos", "--whole"});
    EXPECT_EQ(run.status, 1) << mode;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << mode << ", one line: " << run.err;
    EXPECT_NE(run.err.find(std::string(mode) == "--png" ? "AFD.png" : "AFND.svg"),
              std::string::npos)
        << run.err;
  }
}

// A folder named with a line end and a tab: the line that names it is
// still one, with both escaped.
TEST(HeadlessPictures, AFolderNamedToBreakTheLineIsNamedInOneLine) {
  TempDir dir;
  dir.write("AFND.TXT", kSevenStates);
  dir.write("archivo", "");
  std::filesystem::create_directories(dir.path() / "fo\ntos" / "AFND.svg");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--png", "archivo/fo\tos"}, "No se puede crear la carpeta \"archivo/fo\\tos\"."},
      {{"--svg", "fo\ntos", "--whole"}, "fo\\ntos/AFND.svg\""},
  };
  for (const auto& c : cases) {
    const Outcome run = velmor(dir, c.args);
    EXPECT_EQ(run.status, 1) << c.says;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST(HeadlessPictures, WholePngTooLargeForAnImageIsOneLineAndTheSvgIsWritten) {
  TempDir dir;
  // The 512 states of "the 9th symbol from the end is a": a row and a legend
  // tens of thousands of pixels wide.
  dir.write("AFND.TXT", samples::afnd_txt(samples::kth_from_end(9)));
  const Outcome png = velmor(dir, {"--png", "fotos", "--whole"});
  EXPECT_EQ(png.status, 1);
  EXPECT_EQ(png.err.find('\n'), png.err.size() - 1) << "one line: " << png.err;
  EXPECT_NE(png.err.find("AFD.png"), std::string::npos) << png.err;
  EXPECT_NE(png.err.find("SVG"), std::string::npos) << png.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fotos" / "AFD.png"));

  const Outcome svg = velmor(dir, {"--svg", "fotos", "--whole"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_TRUE(
      QSvgRenderer(QString::fromStdString((dir.path() / "fotos" / "AFD.svg").string())).isValid());
}

void expect_one_line_failure(const Outcome& run, const std::string& mentions,
                             const std::string& mode) {
  EXPECT_EQ(run.status, 1) << mode;
  EXPECT_EQ(run.out, "") << mode;
  const std::string own = testing_support::own_lines(run.err);
  ASSERT_FALSE(own.empty()) << mode;
  EXPECT_EQ(own.find('\n'), own.size() - 1) << mode << ", one line: " << run.err;
  EXPECT_NE(own.find(mentions), std::string::npos) << mode << ": " << run.err;
}

// The file's problems on standard error, at most 20, and then the work as
// on a clean file: a file that reads the same gives the same controls and
// pictures.
TEST(HeadlessProblems, AreToldBeforeTheWorkWhichGoesOnAsBefore) {
  TempDir dir;
  const testing_support::ReadAlike files = testing_support::read_alike_files();
  dir.write("limpio.txt", files.clean);
  dir.write("AFND.TXT", files.slipped);
  for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
           {"--controls", "nfa"}, {"--controls", "dfa"}, {"--svg", "fotos"}}) {
    std::vector<std::string> clean = mode;
    clean.push_back("limpio.txt");
    const Outcome expected = velmor(dir, clean);
    ASSERT_EQ(expected.err, "") << mode[0];
    const std::string pictures =
        mode[0] == "--svg" ? read_file(dir.path() / "fotos" / "AFND.svg") : "";
    const Outcome r = velmor(dir, mode);
    EXPECT_EQ(r.status, expected.status) << mode[0];
    EXPECT_EQ(r.out, expected.out) << mode[0];
    if (!pictures.empty()) {
      EXPECT_EQ(read_file(dir.path() / "fotos" / "AFND.svg"), pictures);
    }
    const std::vector<std::string> told = lines(r.err);
    ASSERT_EQ(told.size(), 21u) << r.err;
    EXPECT_EQ(told[0].rfind("AFND.TXT:2:2: aviso: «S={» no es como empieza esta línea", 0), 0u)
        << told[0];
    EXPECT_EQ(told[1].rfind("AFND.TXT:5:2: aviso: «x(» no es como empieza una transición", 0), 0u)
        << told[1];
    EXPECT_EQ(told[20], "… y 6 problemas más; afnd2afd --check AFND.TXT los muestra todos");
  }
}

TEST(HeadlessFailures, MissingFileIsOneLineAndStatus1) {
  TempDir dir;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--controls", "nfa"}, {"--controls", "dfa"}, {"--png", "fotos"}, {"--svg", "fotos"}}) {
    expect_one_line_failure(velmor(dir, args), "AFND.TXT", args[0]);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fotos"));
}

TEST(HeadlessFailures, FailedConversionIsOneLineAndStatus1) {
  TempDir dir;
  dir.write("AFND.TXT", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)=\"\n");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--controls", "dfa"}, {"--png", "fotos"}, {"--svg", "fotos"}}) {
    expect_one_line_failure(velmor(dir, args), "d(q0,a)=", args[0]);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fotos"));
  EXPECT_EQ(velmor(dir, {"--controls", "nfa"}).status, 0) << "the NFA diagram needs no conversion";
}

// A misuse is one line naming the fault, pointing at --help, and status 2,
// for a mode's command line and for the desktop program's alike; told
// before Qt starts, so no display is needed to hear of it.
TEST(HeadlessFailures, MisuseIsOneLineWithStatus2) {
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--colour"},
                                             {"--controls"},
                                             {"--controls", "afd"},
                                             {"--png"},
                                             {"--controls", "nfa", "--before-conversion"},
                                             {"--svg", ".", "AFND.TXT", "más"},
                                             {"--whole"},
                                             {"--png", "fotos", "--whole", "--whole"},
                                             {"--svg", "fotos", "AFND.TXT", "--whole"},
                                             {"--controls", "nfa", "--whole"},
                                             {"--svg", "fotos", "--word", "ab"},
                                             {"--png", "fotos", "--word"},
                                             {"--steps-png"},
                                             {"AFND.TXT", "--png", "fotos"},
                                             {"-style", "Fusion", "--colour"}}) {
    const Outcome run = velmor(dir, args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(run.out, "") << args[0];
    EXPECT_TRUE(run.err.starts_with("velmor: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("; pruebe velmor --help.\n")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

// Help and version need no display; the help starts with the desktop
// program a student runs.
TEST(HeadlessFailures, HelpAndVersionNeedNoDisplay) {
  TempDir dir;
  const Outcome help = velmor(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Uso: velmor [ARCHIVO]\n")) << help.out;
  EXPECT_NE(help.out.find("--controls nfa"), std::string::npos);
  EXPECT_NE(help.out.find("--png CARPETA"), std::string::npos);
  EXPECT_NE(help.out.find("--png CARPETA --whole"), std::string::npos);
  EXPECT_NE(help.out.find("--svg CARPETA --whole"), std::string::npos);
  EXPECT_NE(help.out.find("--png CARPETA --word PALABRA"), std::string::npos);
  EXPECT_NE(help.out.find("--steps-png CARPETA"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const Outcome version = velmor(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("velmor ")) << version.out;
}

}  // namespace
}  // namespace velmor

// Qt here only reads back the pictures the program wrote; the captions of an
// SVG need fonts, so there is an application, offscreen.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

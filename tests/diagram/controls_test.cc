// The control model: templates, clones and the order controls paint in.
#include "diagram/controls.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fixtures.h"

namespace velmor::diagram {
namespace {

using testing::fake_measure;

Window small_window() {
  Window w("W", 1000, 800, Background::kLightGrey, fake_measure());
  Control label;
  label.shape = Shape::kLabel;
  label.left = 10;
  label.top = 20;
  label.width = 195;
  label.height = 195;
  label.caption = U"so";
  label.auto_size = true;
  label.transparent = true;
  label.font = {"Serif", 9, true};
  label.visible = true;  // a template is hidden whatever it was laid out as
  w.add_array("nom", label);
  Control picture;
  picture.shape = Shape::kPicture;
  picture.picture = Picture::kLineAtras;
  picture.stretch = false;
  picture.width = 1110;
  picture.height = 195;
  w.add_array("pic", picture);
  return w;
}

TEST(Controls, CloneIsTheTemplateAsItStandsButHiddenAndKeepsNoTieToIt) {
  Window w = small_window();
  EXPECT_FALSE(w.at("nom", 0).visible);
  w.at("nom", 0).caption = U"changed";
  w.at("nom", 0).visible = true;  // even a template shown by mistake clones hidden

  const Control& clone = w.create("nom", 1);
  Control expected = w.at("nom", 0);
  expected.visible = false;
  EXPECT_EQ(clone, expected);  // every property, the font's included
  EXPECT_EQ(clone.caption, U"changed");

  // What the template becomes later reaches no clone made before.
  Control& templ = w.at("nom", 0);
  templ.left = 999;
  templ.font.bold = false;
  templ.caption = U"later";
  EXPECT_EQ(w.at("nom", 1), expected);
  EXPECT_EQ(w.create("nom", 2).caption, U"later");

  const Control& pic = w.create("pic", 1);
  EXPECT_EQ(pic.shape, Shape::kPicture);
  EXPECT_EQ(pic.picture, Picture::kLineAtras);
  EXPECT_FALSE(pic.stretch);
  EXPECT_EQ(pic.width, 1110);
}

TEST(Controls, ClonesAreIndependentOfTheTemplateAndOfEachOther) {
  Window w = small_window();
  Control& one = w.create("nom", 1);
  one.left = 1207.5f;
  one.visible = true;
  const Control& two = w.create("nom", 2);
  EXPECT_EQ(two.left, 10);
  EXPECT_FALSE(two.visible);
  EXPECT_EQ(w.at("nom", 0).left, 10);
  EXPECT_EQ(w.at("nom", 1).left, 1207.5f);  // read back exactly as set
  EXPECT_EQ(w.clones("nom"), 2);
  EXPECT_EQ(w.clones("pic"), 0);
}

TEST(Controls, AnIndexIsCreatedOnceAndOnlyFromAKnownArray) {
  Window w = small_window();
  w.create("nom", 3);
  w.at("nom", 3).caption = U"kept";
  EXPECT_THROW(w.create("nom", 3), std::logic_error);
  EXPECT_EQ(w.at("nom", 3).caption, U"kept");
  EXPECT_THROW(w.create("nom", 0), std::logic_error);
  EXPECT_THROW(w.create("nom", -1), std::logic_error);
  EXPECT_THROW(w.create("missing", 1), std::logic_error);
  EXPECT_THROW(w.add_array("nom", Control{}), std::logic_error);
  EXPECT_THROW(w.at("nom", 4), std::out_of_range);
  EXPECT_FALSE(w.exists("nom", 4));
  EXPECT_TRUE(w.exists("nom", 3));
  // A failed creation leaves no trace in the order.
  EXPECT_EQ(w.created().size(), 1u);
}

TEST(Controls, CaptionResizesOnlyLabelsThatSizeThemselves) {
  Window w = small_window();
  Control& auto_label = w.create("nom", 1);
  auto_label.left = 5;
  auto_label.top = 6;
  w.set_caption(auto_label, U"q10");
  EXPECT_EQ(auto_label.caption, U"q10");
  EXPECT_EQ(auto_label.width, 1300);  // 3 characters, bold
  EXPECT_EQ(auto_label.height, 195);
  EXPECT_EQ(auto_label.left, 5);
  EXPECT_EQ(auto_label.top, 6);

  Control& fixed = w.create("nom", 2);
  fixed.auto_size = false;
  w.set_caption(fixed, U"long caption");
  EXPECT_EQ(fixed.width, 195);
  EXPECT_EQ(fixed.caption, U"long caption");
}

TEST(Controls, DesignTimeControlsPaintFirstThenClonesInCreationOrder) {
  Window w = small_window();
  w.create("pic", 1);
  w.create("nom", 2);
  w.create("nom", 1);
  Control single;
  single.visible = true;
  w.add_single("late", single);  // declared after clones, still painted under them

  auto names = [](std::span<const ControlRef> refs) {
    std::vector<std::pair<std::string, int>> out;
    for (const ControlRef& r : refs) out.emplace_back(r.name, r.index);
    return out;
  };
  using V = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(names(w.order()),
            (V{{"nom", 0}, {"pic", 0}, {"late", -1}, {"pic", 1}, {"nom", 2}, {"nom", 1}}));
  EXPECT_EQ(names(w.created()), (V{{"pic", 1}, {"nom", 2}, {"nom", 1}}));
  EXPECT_TRUE(w.at("late").visible);
}

// Whoever shows a window holds on to its controls where they lie: none
// moves while more are created, past the room reserved as much as within it,
// nor when the window itself is moved. The order lists each control itself.
TEST(Controls, NoControlMovesWhateverTheRoomReserved) {
  Window w = small_window();
  std::vector<const Control*> made;
  for (int i = 1; i <= 40; ++i) {
    if (i == 10) w.reserve(5);    // less than what follows
    if (i == 20) w.reserve(100);  // more
    Control& c = w.create(i % 2 ? "nom" : "pic", (i + 1) / 2);
    c.left = static_cast<float>(i);
    made.push_back(&c);
  }
  const Window moved = std::move(w);
  for (int i = 1; i <= 40; ++i) {
    const Control& c = moved.at(i % 2 ? "nom" : "pic", (i + 1) / 2);
    EXPECT_EQ(&c, made[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(c.left, static_cast<float>(i));
  }
  for (const ControlRef& ref : moved.order())
    EXPECT_EQ(ref.control, &moved.at(ref.name, ref.index));
}

}  // namespace
}  // namespace velmor::diagram

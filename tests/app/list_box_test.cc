// The main window's list boxes: they show the automaton data in place, draw
// of a long item only what fits their width, and never scroll sideways.
#include "app/list_box.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velmor {
namespace {

Texto repeated(const Texto& piece, int times) {
  Texto out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

class ListBoxTest : public testing::Test {
 protected:
  ListBoxTest() { list_.setGeometry(0, 0, 305, 160); }

  ListBox list_;
};

TEST_F(ListBoxTest, GivesEveryItemWholeAndInOrder) {
  const std::vector<Texto> texts = {U"A={a,b}", U"S={" + repeated(U"{q0,q1},", 100000) + U"}",
                                    U"d(q0,a)={\u00D8}"};
  list_.show_texts(texts);
  ASSERT_EQ(list_.count(), 3);
  EXPECT_EQ(list_.item(0), QStringLiteral("A={a,b}"));
  EXPECT_EQ(list_.item(1).size(), static_cast<qsizetype>(texts[1].size()));
  EXPECT_EQ(list_.item(2), QString::fromUtf8("d(q0,a)={\xC3\x98}"));
  EXPECT_EQ(list_.item(3), QString());
  list_.clear();
  EXPECT_EQ(list_.count(), 0);
  EXPECT_EQ(list_.item(0), QString());
}

TEST_F(ListBoxTest, DrawsALongItemFromTheBeginningOfItsTextWithoutScrollingSideways) {
  const Texto long_item = U"F={" + repeated(U"{q0,q1,q2},", 200000) + U"}";
  const std::vector<Texto> texts = {long_item, U"So={{q0}}"};
  list_.show_texts(texts);

  const QString shown = list_.model()->index(0, 0).data().toString();
  EXPECT_TRUE(QString::fromUcs4(long_item.data(), 40).startsWith(shown.left(40)));
  EXPECT_LT(shown.size(), 2000) << "no more than the list's width can show";
  EXPECT_EQ(list_.model()->index(1, 0).data().toString(), QStringLiteral("So={{q0}}"));

  const QImage image = list_.grab().toImage();
  // Text reaches the right edge of the first row: it is cut, not elided
  // short of the edge.
  const QRect row = list_.visualRect(list_.model()->index(0, 0));
  bool ink_near_right_edge = false;
  for (int y = row.top(); y <= row.bottom(); ++y) {
    for (int x = list_.viewport()->width() - 12; x < list_.viewport()->width(); ++x) {
      const QPoint p = list_.viewport()->mapTo(&list_, QPoint(x, y));
      ink_near_right_edge = ink_near_right_edge || qGray(image.pixel(p)) < 100;
    }
  }
  EXPECT_TRUE(ink_near_right_edge);
}

}  // namespace
}  // namespace velmor

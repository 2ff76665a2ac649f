// A list box of the main window: an unsorted list of single-line texts in
// one font, shown straight from the automaton data that hold them.
//
// The texts stay where the engine put them; the list only reads them. A DFA
// listing may hold a few very long items (the "S=" and "F=" lines of a large
// automaton run to millions of characters) among thousands of short ones, so
// the list costs what it shows: every item has the height of the first, the
// list never scrolls sideways, and an item is drawn from the part of its
// text that fits the list's width, cut off at the right edge.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <vector>

#include "engine/text.h"

namespace velmor {

// The texts of a list box as Qt's item views read them: the display role of
// an item is the beginning of its text, as much as can be seen.
class TextListModel final : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // Shows `texts`, which must outlive the model or be replaced first; null
  // shows nothing.
  void show(const std::vector<Texto>* texts);
  // Items are cut after this many characters.
  void set_visible_characters(int count) { visible_characters_ = count; }

  const std::vector<Texto>* texts() const { return texts_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const std::vector<Texto>* texts_ = nullptr;  // not owned
  int visible_characters_ = 0;
};

class ListBox final : public QListView {
 public:
  explicit ListBox(QWidget* parent = nullptr);

  // Shows `texts` in order, replacing what was shown; they must outlive the
  // list or be replaced first. clear() shows nothing.
  void show_texts(const std::vector<Texto>& texts);
  void clear();

  int count() const;
  // Item `index` (0-based), whole; an empty text beyond the last.
  QString item(int index) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit_to_width();

  TextListModel model_;
};

}  // namespace velmor

#include "app/list_box.h"

#include <QResizeEvent>
#include <algorithm>

#include "view/units.h"

namespace velmor {
namespace {

// Characters a list can show per pixel of its width: no character of a text
// font is narrower than half a pixel, save those that draw nothing.
constexpr int kCharactersPerPixel = 2;

}  // namespace

void TextListModel::show(const std::vector<Texto>* texts) {
  beginResetModel();
  texts_ = texts;
  endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || texts_ == nullptr) return 0;
  return static_cast<int>(texts_->size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || texts_ == nullptr || !index.isValid()) return {};
  const Texto& text = (*texts_)[static_cast<std::size_t>(index.row())];
  const std::size_t shown = std::min(text.size(), static_cast<std::size_t>(visible_characters_));
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(shown));
}

ListBox::ListBox(QWidget* parent) : QListView(parent), model_(this) {
  setModel(&model_);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideNone);  // cut at the edge, as the list box of old
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  fit_to_width();
}

void ListBox::show_texts(const std::vector<Texto>& texts) {
  model_.show(&texts);
}

void ListBox::clear() {
  model_.show(nullptr);
}

int ListBox::count() const {
  return model_.rowCount();
}

QString ListBox::item(int index) const {
  if (index < 0 || index >= count()) return {};
  return diagram::to_qstring((*model_.texts())[static_cast<std::size_t>(index)]);
}

void ListBox::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  fit_to_width();
}

// Only the list's own width counts: the window has no layout, so it stays
// as placed, and a longer cut would draw nothing more.
void ListBox::fit_to_width() {
  model_.set_visible_characters(std::max(width(), 1) * kCharactersPerPixel);
}

}  // namespace velmor

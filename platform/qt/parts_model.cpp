#include "platform/qt/parts_model.h"

#include <QApplication>
#include <QPalette>

#include "platform/qt/qt_text.h"

namespace platform {

PartsModel::PartsModel(std::shared_ptr<const WordPrompt::Parts> parts, NameOf name, QObject* parent)
    : QAbstractItemModel(parent), parts_(std::move(parts)), name_(std::move(name)), ticked_(parts_->ticked) {
  const std::size_t count = parts_->parent.size();
  constexpr std::size_t kTop = WordPrompt::Parts::kTop;
  first_.assign(count + 1, 0);
  row_.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (parts_->parent[i] != kTop) ++first_[parts_->parent[i] + 1];
  }
  for (std::size_t i = 0; i < count; ++i) first_[i + 1] += first_[i];
  children_.resize(first_[count]);
  std::vector<std::size_t> filled(first_.begin(), first_.end() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t up = parts_->parent[i];
    if (up == kTop) {
      row_[i] = static_cast<int>(top_.size());
      top_.push_back(i);
    } else {
      row_[i] = static_cast<int>(filled[up] - first_[up]);
      children_[filled[up]++] = i;
    }
  }
}

void PartsModel::SetAnswers(std::vector<std::string> answers) {
  answers_ = std::move(answers);
  // Every shown name may change; the view repaints what it shows.
  if (!top_.empty()) emit dataChanged(index(0, 0), index(static_cast<int>(top_.size()) - 1, 0), {Qt::DisplayRole});
}

bool PartsModel::Made(std::size_t entry) const {
  for (std::size_t at = entry; at != WordPrompt::Parts::kTop; at = parts_->parent[at]) {
    if (parts_->checkable[at] && !ticked_[at]) return false;
  }
  return true;
}

std::size_t PartsModel::MadeCount() const {
  // An entry's parent comes before it: one pass in plan order.
  std::vector<bool> made(parts_->parent.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < made.size(); ++i) {
    const std::size_t up = parts_->parent[i];
    made[i] = (!parts_->checkable[i] || ticked_[i]) && (up == WordPrompt::Parts::kTop || made[up]);
    count += made[i] ? 1 : 0;
  }
  return count;
}

QModelIndex PartsModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0) return {};
  const auto at = static_cast<std::size_t>(row);
  if (!parent.isValid()) return at < top_.size() ? createIndex(row, 0, static_cast<quintptr>(top_[at])) : QModelIndex();
  const std::size_t up = EntryOf(parent);
  if (first_[up] + at >= first_[up + 1]) return {};
  return createIndex(row, 0, static_cast<quintptr>(children_[first_[up] + at]));
}

QModelIndex PartsModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const std::size_t up = parts_->parent[EntryOf(child)];
  if (up == WordPrompt::Parts::kTop) return {};
  return createIndex(row_[up], 0, static_cast<quintptr>(up));
}

int PartsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(top_.size());
  if (parent.column() != 0) return 0;
  const std::size_t up = EntryOf(parent);
  return static_cast<int>(first_[up + 1] - first_[up]);
}

int PartsModel::columnCount(const QModelIndex&) const { return 1; }

QVariant PartsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::size_t entry = EntryOf(index);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
      return ToDisplay(name_ ? name_(entry, answers_) : std::string());
    case Qt::CheckStateRole:
      if (!parts_->checkable[entry]) return {};
      return ticked_[entry] ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
      // What a part left out holds is shown as not made.
      if (Made(entry)) return {};
      return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    default:
      return {};
  }
}

bool PartsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole) return false;
  const std::size_t entry = EntryOf(index);
  if (!parts_->checkable[entry]) return false;
  ticked_[entry] = value.value<Qt::CheckState>() == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  // Below it, every name shows whether it is made.
  if (rowCount(index) > 0) emit dataChanged(this->index(0, 0, index), this->index(rowCount(index) - 1, 0, index));
  if (changed) changed();
  return true;
}

Qt::ItemFlags PartsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (parts_->checkable[EntryOf(index)]) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

}  // namespace platform

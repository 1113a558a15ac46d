#include "EXE/windows/plan_model.h"

#include "platform/qt/qt_text.h"

PlanModel::PlanModel(PlanList& plan, QObject* parent) : QAbstractListModel(parent), plan_(plan) {
  plan_.SetObserver(this);
}

PlanModel::~PlanModel() { plan_.SetObserver(nullptr); }

int PlanModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is itself a row, and rows in a flat list have no children.
  return parent.isValid() ? 0 : static_cast<int>(plan_.Count());
}

QVariant PlanModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  return platform::ToDisplay(plan_.TextAt(static_cast<std::size_t>(index.row())));
}

Qt::ItemFlags PlanModel::flags(const QModelIndex& index) const {
  // Entries change only through the plan commands, never by editing in place.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void PlanModel::PlanAboutToReset() { beginResetModel(); }

void PlanModel::PlanReset() {
  endResetModel();
  if (changed) changed();
}

void PlanModel::EntryChanged(std::size_t index) { EntriesChanged(index, 1); }

void PlanModel::EntriesChanged(std::size_t first, std::size_t count) {
  if (count == 0) return;
  emit dataChanged(this->index(static_cast<int>(first)), this->index(static_cast<int>(first + count - 1)),
                   {Qt::DisplayRole});
  if (changed) changed();
}

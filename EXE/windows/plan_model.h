#pragma once

#include <QAbstractListModel>
#include <functional>

#include "EXE/plan/plan_list.h"

// Shows the plan list to a view without copying it: rows are read from the
// PlanList on demand, and its observer turns changes into model signals.
class PlanModel : public QAbstractListModel, private PlanList::Observer {
 public:
  PlanModel(PlanList& plan, QObject* parent);
  ~PlanModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Told after every change of the plan.
  std::function<void()> changed;

 private:
  void PlanAboutToReset() override;
  void PlanReset() override;
  void EntryChanged(std::size_t index) override;
  void EntriesChanged(std::size_t first, std::size_t count) override;

  PlanList& plan_;
};

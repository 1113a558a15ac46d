#pragma once

#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/word_prompt.h"

namespace platform {

// The plan as 「作成されるフォルダ」 shows it when its parts can be chosen: a
// tree of the entries' names as made with the answers of the moment, a check
// box at each entry with sub-folders or marked optional. Rows are found
// through the plan's order, never copied into items: a plan may hold a
// million entries.
class PartsModel : public QAbstractItemModel {
 public:
  using NameOf = std::function<std::string(std::size_t entry, const std::vector<std::string>& answers)>;

  PartsModel(std::shared_ptr<const WordPrompt::Parts> parts, NameOf name, QObject* parent);

  void SetAnswers(std::vector<std::string> answers);
  const std::vector<bool>& Ticked() const { return ticked_; }
  // How many entries are made with the ticks of the moment, and in all.
  std::size_t MadeCount() const;
  std::size_t EntryCount() const { return parts_->parent.size(); }
  // The ticks changed.
  std::function<void()> changed;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::size_t EntryOf(const QModelIndex& index) const { return static_cast<std::size_t>(index.internalId()); }
  // Whether the entry is made: it and every entry it lies in ticked.
  bool Made(std::size_t entry) const;

  std::shared_ptr<const WordPrompt::Parts> parts_;
  NameOf name_;
  std::vector<std::string> answers_;
  std::vector<bool> ticked_;
  // The children of every entry in one array, each entry's from first_[entry]
  // to first_[entry + 1]; the top entries apart; each entry's row among its siblings.
  std::vector<std::size_t> first_;
  std::vector<std::size_t> children_;
  std::vector<std::size_t> top_;
  std::vector<int> row_;
};

}  // namespace platform

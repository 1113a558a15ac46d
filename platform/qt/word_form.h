#pragma once

#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/word_prompt.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QTreeView;

namespace platform {

// The boxes of 「名前の入力」 and the preview of the names they make, for any
// window to host: a labelled box per asked word (a text box, or a list of its
// choices), in the request's order, scrolling when they are more than the
// window has room for, then 「作成されるフォルダ」.
class WordForm : public QWidget {
  Q_OBJECT

 public:
  explicit WordForm(QWidget* parent = nullptr);

  // The boxes anew, each holding its offer's start; the preview follows.
  void SetRequest(const WordPrompt::Request& request);
  const WordPrompt::Request& Request() const { return request_; }

  std::vector<std::string> Answers() const;
  // Per entry, whether its box is ticked, when the request shows the parts; else none.
  std::vector<bool> Ticked() const;

  // The box of word i, ready to be typed over; scrolled into view.
  void FocusAnswer(std::size_t word);
  // The controls in Tab order: the boxes, then the preview.
  std::vector<QWidget*> FocusOrder() const;
  // The height the form needs to show every box and the preview.
  int NaturalHeight() const;
  int NaturalWidth() const;
  // The rows and the preview at the form's size now, before the form is shown
  // (a hidden widget lays itself out only when it shows).
  void Settle();

  // Per word: its caption; the line typed into (none for a list without typing); the list (none for a text box).
  std::vector<QLabel*> lblWord;
  std::vector<QLineEdit*> txtWord;
  std::vector<QComboBox*> cmbWord;
  QScrollArea* scrWords;
  QLabel* lblPreview;
  // The names filled, or, when the parts can be chosen, the plan's tree with its count.
  QListWidget* lstPreview;
  QTreeView* tvwPreview;
  QLabel* lblCount;

 signals:
  void AnswersChanged();
  // Enter in a box: the host's OK.
  void Submitted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Box(std::size_t word) const;
  void AddRow(std::size_t word);
  void ShowPreview();
  void ShowCount();
  void ShowNames(const std::vector<std::string>& names);
  void NumberOffThread();
  void TakeNumbered(const std::vector<std::string>& asked, const std::vector<std::string>& made);

  WordPrompt::Request request_;
  class PartsModel* parts_ = nullptr;
  QWidget* rows_;
  QGridLayout* grid_;
  // The preview's names, and whether their numbering is under way off the
  // window thread: one at a time, the latest names next.
  std::vector<std::string> names_;
  std::vector<std::string> shown_;
  bool numbering_ = false;
  bool numberingStale_ = false;
};

}  // namespace platform

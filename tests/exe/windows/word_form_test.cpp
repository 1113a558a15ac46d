// 「名前の入力」's form in the font and scale its run was given: thirty words
// fit the screen and scroll, every box is named and reached by Tab in the
// order of the words, Enter in the last box is OK, lists offer their
// choices, and the tree of the parts counts what is made.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "platform/qt/qt_text.h"
#include "platform/qt/word_dialog.h"
#include "shared/shared_messages.h"

namespace {

using Texts = std::vector<std::string>;
using platform::WordPrompt;

constexpr std::size_t kWords = 30;

// Thirty words, every third a list, every sixth of those taking a typed answer.
WordPrompt::Request ThirtyWords(int& accepted) {
  WordPrompt::Request request;
  for (std::size_t i = 0; i < kWords; ++i) {
    request.words.push_back("担当者のお名前" + std::to_string(i + 1));
    WordPrompt::Offer offer{"既定" + std::to_string(i + 1)};
    if (i % 3 == 1) offer = {"", {"総務", "経理", "営業"}, i % 6 == 1};
    request.offers.push_back(offer);
  }
  request.preview = [](const Texts& answers) { return Texts{"/" + answers.front()}; };
  request.accept = [&accepted](const Texts&, platform::UserDialogs&) {
    ++accepted;
    return true;
  };
  return request;
}

std::string AccessibleName(QWidget* control) {
  return platform::FromDisplay(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name));
}

QWidget* BoxOf(const platform::WordForm& form, std::size_t i) {
  return form.cmbWord[i] != nullptr ? static_cast<QWidget*>(form.cmbWord[i]) : form.txtWord[i];
}

bool Holds(QWidget* box, QWidget* focus) { return focus != nullptr && (focus == box || box->isAncestorOf(focus)); }

class WordFormTest : public testing::Test {
 protected:
  WordFormTest() : request(ThirtyWords(accepted)), dialog(request, nullptr, QStringLiteral("Branchwick")) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }

  int accepted = 0;
  WordPrompt::Request request;
  platform::WordDialog dialog;
};

TEST_F(WordFormTest, ThirtyWordsFitTheScreenAndScroll) {
  const QRect free = dialog.screen()->availableGeometry();
  EXPECT_TRUE(free.contains(dialog.frameGeometry())) << dialog.frameGeometry().height() << " in " << free.height();
  EXPECT_TRUE(dialog.rect().contains(dialog.btnOK->geometry()));
  EXPECT_TRUE(dialog.rect().contains(QRect(dialog.form->mapTo(&dialog, QPoint()), dialog.form->size())));
  QScrollBar* bar = dialog.form->scrWords->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  // The last box, once it has the focus, is scrolled into view, its caption whole beside it.
  dialog.form->FocusAnswer(kWords - 1);
  QWidget* last = BoxOf(*dialog.form, kWords - 1);
  const QRect shown(last->mapTo(dialog.form->scrWords->viewport(), QPoint()), last->size());
  EXPECT_TRUE(dialog.form->scrWords->viewport()->rect().contains(shown));
  for (QLabel* caption : dialog.form->lblWord) {
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->contentsRect().width())
        << caption->text().toStdString();
    EXPECT_GE(caption->height(), caption->fontMetrics().height());
  }
  for (std::size_t i = 0; i < kWords; ++i)
    EXPECT_GE(BoxOf(*dialog.form, i)->height(), BoxOf(*dialog.form, i)->sizeHint().height());
}

TEST_F(WordFormTest, EveryBoxIsNamedByItsWordAndStartsWithItsOffer) {
  for (std::size_t i = 0; i < kWords; ++i) {
    EXPECT_EQ(AccessibleName(BoxOf(*dialog.form, i)), request.words[i]);
    QComboBox* list = dialog.form->cmbWord[i];
    ASSERT_EQ(list != nullptr, i % 3 == 1) << i;
    if (list != nullptr) {
      EXPECT_EQ(list->count(), 3);
      EXPECT_EQ(list->isEditable(), i % 6 == 1) << i;
    }
  }
  const Texts answers = dialog.Answers();
  EXPECT_EQ(answers.at(0), "既定1");
  EXPECT_EQ(answers.at(1), "総務");
  dialog.form->cmbWord[4]->setCurrentIndex(2);
  EXPECT_EQ(dialog.Answers().at(4), "営業");
}

TEST_F(WordFormTest, TabFollowsTheWordsThenThePreviewAndTheButtons) {
  BoxOf(*dialog.form, 0)->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> order;
  for (std::size_t i = 0; i < kWords; ++i) order.push_back(BoxOf(*dialog.form, i));
  order.insert(order.end(), {dialog.lstPreview, dialog.btnOK, dialog.btnCancel});
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_TRUE(Holds(order[i], QApplication::focusWidget())) << "step " << i;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(WordFormTest, EnterInTheLastBoxIsOk) {
  dialog.form->FocusAnswer(kWords - 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(WordFormTest, EnterOnAListWithoutTypingIsOkToo) {
  ASSERT_FALSE(dialog.form->cmbWord[4]->isEditable());
  dialog.form->FocusAnswer(4);
  QTest::keyClick(dialog.form->cmbWord[4], Qt::Key_Return);
  EXPECT_EQ(accepted, 1);
}

// A host may answer Enter with new words: the box pressed goes once its signal is over.
TEST(WordFormHost, NewWordsOnEnterLeaveThePressedBoxToGoLater) {
  int accepted = 0;
  WordPrompt::Request first = ThirtyWords(accepted);
  WordPrompt::Request second;
  second.words = {"案件名"};
  second.preview = [](const Texts&) { return Texts{}; };
  platform::WordForm form;
  form.SetRequest(first);
  QObject::connect(&form, &platform::WordForm::Submitted, &form, [&] { form.SetRequest(second); });
  QPointer<QLineEdit> pressed = form.txtWord[0];
  QTest::keyClick(pressed, Qt::Key_Return);
  EXPECT_EQ(form.txtWord.size(), 1u);
  EXPECT_FALSE(pressed.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pressed.isNull());
}

// The tree of the parts: a check box at an entry with sub-folders and at an
// optional one, the optional one unticked; the count follows the ticks.
TEST(WordFormParts, UntickingAParentLeavesOutWhatIsBelowItInTheCount) {
  auto parts = std::make_shared<WordPrompt::Parts>();
  constexpr std::size_t kTop = WordPrompt::Parts::kTop;
  const Texts names = {"案件", "見積", "海外対応", "英文", "別"};
  parts->parent = {kTop, 0, 0, 2, kTop};
  parts->checkable = {true, false, true, false, false};
  parts->ticked = {true, true, false, true, true};
  WordPrompt::Request request;
  request.words = {"案件名"};
  request.preview = [](const Texts&) { return Texts{}; };
  std::vector<bool> chosen;
  request.accept = [](const Texts&, platform::UserDialogs&) { return true; };
  request.parts = parts;
  request.partName = [&names](std::size_t entry, const Texts&) { return names[entry]; };
  request.chosen = [&chosen](const std::vector<bool>& ticked) { chosen = ticked; };
  platform::WordDialog dialog(request, nullptr, QStringLiteral("Branchwick"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTreeView* tree = dialog.form->tvwPreview;
  ASSERT_TRUE(tree->isVisible());
  EXPECT_FALSE(dialog.lstPreview->isVisible());
  EXPECT_EQ(AccessibleName(tree), "作成されるフォルダ");
  const auto count = [&](int made) {
    return QString::fromUtf8(shared_message::kPartsCountBefore) + QString::number(made) +
           QString::fromUtf8(shared_message::kPartsCountBetween) + QStringLiteral("5") +
           QString::fromUtf8(shared_message::kPartsCountAfter);
  };
  EXPECT_EQ(dialog.form->lblCount->text(), count(3));
  QAbstractItemModel& model = *tree->model();
  const QModelIndex top = model.index(0, 0);
  EXPECT_EQ(platform::FromDisplay(top.data().toString()), "案件");
  EXPECT_EQ(model.rowCount(top), 2);
  EXPECT_EQ(model.index(1, 0, top).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_FALSE(model.index(0, 0, top).data(Qt::CheckStateRole).isValid());
  // The optional part ticked: it and what is in it are made.
  model.setData(model.index(1, 0, top), Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(dialog.form->lblCount->text(), count(5));
  // Its parent unticked: everything below it goes too.
  model.setData(top, Qt::Unchecked, Qt::CheckStateRole);
  EXPECT_EQ(dialog.form->lblCount->text(), count(1));
  dialog.btnOK->click();
  EXPECT_EQ(chosen, (std::vector<bool>{false, true, true, true, true}));
}

}  // namespace

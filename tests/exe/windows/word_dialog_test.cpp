// 「名前の入力」 opened by the main window's OK on a plan whose names hold
// fields, driven offscreen through its real widgets.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <cstdio>
#include <future>

#include "EXE/plan/branchwick_messages.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/word_dialog.h"
#include "shared/names/folder_name.h"
#include "tests/exe/windows/window_fixture.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
using platform::WordDialog;

// Parents stand before their children. {年度} and {date} are filled from the day, while {=案件名} is
// asked of the user; it occurs five times, spread over three entries.
const Plan kTemplate = {"/{年度}年度", "/{年度}年度/{=案件名}", "/{年度}年度/{=案件名}/{=案件名}_見積",
                        "/{年度}年度/{=案件名}/{date}_{=案件名}"};

WordDialog& AsWordDialog(QWidget* modal) {
  auto* dialog = dynamic_cast<WordDialog*>(modal);
  EXPECT_NE(dialog, nullptr);
  return *dialog;
}

// The tree's entries as paths of the names shown, in plan order.
void AddPaths(const QAbstractItemModel& model, const QModelIndex& parent, const std::string& path,
              std::vector<std::string>& paths) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex at = model.index(row, 0, parent);
    const std::string here = path + "/" + platform::FromDisplay(at.data().toString());
    paths.push_back(here);
    AddPaths(model, at, here, paths);
  }
}

std::vector<std::string> Preview(const WordDialog& dialog) {
  std::vector<std::string> names;
  if (dialog.form->tvwPreview->isVisibleTo(&dialog)) {
    AddPaths(*dialog.form->tvwPreview->model(), {}, "", names);
    return names;
  }
  for (int i = 0; i < dialog.lstPreview->count(); ++i)
    names.push_back(platform::FromDisplay(dialog.lstPreview->item(i)->text()));
  return names;
}

// Asks the accessibility interface, so the result is the name a screen reader is given, whatever
// text stands beside the control.
std::string AccessibleName(QWidget* control) {
  return platform::FromDisplay(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name));
}

// The base class has already started the program and shown form1 when this constructor runs, so
// the tests only set the day, the destination and the plan. TearDown of the base then checks that
// each queued step was taken.
class WordDialogTest : public MainWindowTest {
 protected:
  WordDialogTest() {
    // The Japanese fiscal year begins on 1 April, so 31 March 2026 still belongs to 2025年度 while
    // {date} gives 20260331. A day on which both years agree would not tell the two fields apart.
    form1->today = [] { return std::chrono::year{2026} / std::chrono::month{3} / std::chrono::day{31}; };
    tree_.MakeFolders({"out"});
    state.form.txtPath[1] = tree_ / "out";
    SetPlan(kTemplate);
  }

  TempTree tree_;
};

TEST_F(WordDialogTest, AsksAWordUsedThreeTimesOnceAndMakesTheFilledPlan) {
  std::vector<std::string> words;
  std::vector<std::string> preview;
  // Queued before the click on form1, because that click opens the dialog and the checks after it
  // need what this step collected.
  driver.Then([&](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("名前の入力"));
    // One name is collected for each box, so a word asked twice would show up as a second element.
    for (QLineEdit* box : dialog.txtWord) words.push_back(AccessibleName(box));
    dialog.txtWord.at(0)->insert(QStringLiteral("青葉ビル"));
    // Read before OK is pressed, which shows that the preview follows the box while the user
    // types.
    preview = Preview(dialog);
    dialog.btnOK->click();
  });
  form1->btnOK->click();
  EXPECT_EQ(words, std::vector<std::string>{"案件名"});
  EXPECT_EQ(preview, (Plan{"/2025年度", "/2025年度/青葉ビル", "/2025年度/青葉ビル/青葉ビル_見積",
                           "/2025年度/青葉ビル/20260331_青葉ビル"}));
  // The same four folders as in the preview, but the tree lists the dated one first, where the
  // preview keeps the order of the plan.
  EXPECT_EQ(tree_.Folders("out"), (Plan{"/2025年度", "/2025年度/青葉ビル", "/2025年度/青葉ビル/20260331_青葉ビル",
                                        "/2025年度/青葉ビル/青葉ビル_見積"}));
  EXPECT_EQ(driver.messages, std::vector<std::string>{branchwick_message::kSucceeded});
  // The list keeps its fields: the plan stays a template.
  EXPECT_EQ(Entries(), kTemplate);
  EXPECT_EQ(Shown(1), QStringLiteral("/{年度}年度/{=案件名}"));
  EXPECT_EQ(state.lastDestinationFolder, tree_ / "out");
}

TEST_F(WordDialogTest, ARefusedAnswerKeepsTheDialogOpen) {
  bool stayedOpen = false;
  std::string boxAfter;
  std::string selected;
  bool focusBack = false;
  driver.Then([&](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    QTest::keyClicks(dialog.txtWord.at(0), QStringLiteral("a:b"));
    dialog.btnOK->setFocus();
    dialog.btnOK->click();
    stayedOpen = dialog.isVisible();
    boxAfter = platform::FromDisplay(dialog.txtWord.at(0)->text());
    selected = platform::FromDisplay(dialog.txtWord.at(0)->selectedText());
    focusBack = dialog.focusWidget() == dialog.txtWord.at(0);
    dialog.btnCancel->click();
  });
  form1->btnOK->click();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(boxAfter, "a:b");
  EXPECT_EQ(selected, "a:b");
  EXPECT_TRUE(focusBack);
  EXPECT_EQ(driver.messages, std::vector<std::string>{folder_name::FolderNameMessage()});
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.seen[0].caption, QStringLiteral("Branchwick"));
  EXPECT_EQ(tree_.Folders("out"), Plan{});
}

// Create shows the same dialog with no window of its own: its refusals carry Create's title.
TEST(WordDialogCaption, RefusalsCarryTheProgramsTitle) {
  // This test has no fixture and so no TearDown; the driver is its own, and what it saw is checked
  // below.
  ModalDriver driver;
  const platform::WordPrompt::Request request{{"案件名"},
                                              [](const std::vector<std::string>&) {
                                                // The preview plays no part here, so it is given no
                                                // names.
                                                return std::vector<std::string>{};
                                              },
                                              [](const std::vector<std::string>& answers,
                                                 platform::UserDialogs& dialogs) {
                                                // The check reports through the dialogs the prompt
                                                // hands it, which is how the message gets the title
                                                // given to QtWordPrompt.
                                                return folder_name::ValidateFolderName(answers.at(0), dialogs);
                                              }};
  platform::QtWordPrompt prompt(nullptr, QStringLiteral("Branchwick_Create"));
  driver.Then([](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    QTest::keyClicks(dialog.txtWord.at(0), QStringLiteral("a:b"));
    dialog.btnOK->click();
    dialog.btnCancel->click();
  });
  // An empty result shows that "a:b" was not accepted by OK and that Cancel ended the dialog.
  EXPECT_EQ(prompt.AskWords(request), std::nullopt);
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.seen[0].caption, QStringLiteral("Branchwick_Create"));
}

// The keyboard finishes the dialog: Enter in a box is OK; after a refusal
// the refused box has the focus with its text selected, so typing replaces it.
TEST_F(WordDialogTest, EnterInABoxIsOkAndARefusalGoesBackToItsBox) {
  SetPlan({"/{年度}年度/{=案件名}/{=枝番}"});
  bool focusOnRefused = false;
  std::string selected;
  driver.Then([&](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    dialog.txtWord.at(0)->insert(QStringLiteral("青葉"));
    dialog.txtWord.at(1)->insert(QStringLiteral("\t"));
    dialog.txtWord.at(0)->setFocus();
    QTest::keyClick(dialog.txtWord.at(0), Qt::Key_Return);
    focusOnRefused = dialog.focusWidget() == dialog.txtWord.at(1);
    selected = platform::FromDisplay(dialog.txtWord.at(1)->selectedText());
    QTest::keyClicks(dialog.txtWord.at(1), QStringLiteral("01"));
    QTest::keyClick(dialog.txtWord.at(1), Qt::Key_Enter);
  });
  form1->btnOK->click();
  EXPECT_TRUE(focusOnRefused);
  EXPECT_EQ(selected, "\t");
  EXPECT_EQ(driver.messages, (std::vector<std::string>{"「枝番」を入力して下さい。", branchwick_message::kSucceeded}));
  EXPECT_EQ(tree_.Folders("out"), (Plan{"/2025年度", "/2025年度/青葉", "/2025年度/青葉/01",
                                        "/2025年度/青葉/20260331_青葉", "/2025年度/青葉/青葉_見積"}));
}

TEST_F(WordDialogTest, EscapeAndTheCloseBoxAreCancel) {
  const std::vector<std::function<void(WordDialog&)>> ways = {
      [](WordDialog& dialog) { QTest::keyClick(dialog.txtWord.at(0), Qt::Key_Escape); },
      [](WordDialog& dialog) {
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        dialog.close();
      },
  };
  for (const auto& way : ways) {
    bool closed = false;
    driver.Then([&](QWidget* modal) {
      WordDialog& dialog = AsWordDialog(modal);
      dialog.txtWord.at(0)->insert(QStringLiteral("青葉ビル"));
      way(dialog);
      closed = !dialog.isVisible();
    });
    form1->btnOK->click();
    EXPECT_TRUE(closed);
  }
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
  EXPECT_EQ(tree_.Folders("out"), Plan{});
}

platform::WordPrompt::Request RequestFor(std::vector<std::string> folders, std::vector<std::string> preview) {
  return {{"案件名"},
          [preview](const std::vector<std::string>&) { return preview; },
          [](const std::vector<std::string>&, platform::UserDialogs&) { return true; },
          std::move(folders)};
}

std::string Shown(const QLabel* label) { return label == nullptr ? "(none)" : platform::FromDisplay(label->text()); }

// Where the folders go, and for several targets how many and that they share the answers.
TEST(WordDialogWhere, NamesTheDestinationOrTheTargets) {
  struct Case {
    std::vector<std::string> folders;
    std::string caption;
    std::string where;
    std::string same;
  };
  const Case cases[] = {
      {{}, "", "(none)", "(none)"},
      {{"/home/u/out"}, "コピー先", "/home/u/out", "(none)"},
      {{"/home/u/a", "/home/u/b", "/srv/c"},
       "コピー先 (3 か所)",
       "/home/u/a、/home/u/b、/srv/c",
       "どのコピー先にも同じ答えを使います。"},
  };
  for (const Case& c : cases) {
    const auto request = RequestFor(c.folders, {});
    WordDialog dialog(request, nullptr, QStringLiteral("Branchwick_Create"));
    EXPECT_EQ(Shown(dialog.lblWhere), c.where);
    EXPECT_EQ(Shown(dialog.lblSameAnswers), c.same);
    if (dialog.lblWhere != nullptr) EXPECT_EQ(AccessibleName(dialog.lblWhere), c.caption);
  }
  // Hundreds of targets: their count, and the first of them by name.
  std::vector<std::string> many;
  for (int i = 1; i <= 300; ++i) many.push_back("/srv/t" + std::to_string(i));
  const auto request = RequestFor(many, {});
  WordDialog dialog(request, nullptr, QStringLiteral("Branchwick_Create"));
  EXPECT_EQ(AccessibleName(dialog.lblWhere), "コピー先 (300 か所)");
  const QStringList tip = dialog.lblWhere->toolTip().split(QLatin1Char('\n'));
  ASSERT_EQ(tip.size(), 11);
  EXPECT_EQ(tip.front(), QStringLiteral("/srv/t1"));
  EXPECT_EQ(tip.back(), QStringLiteral("…"));
}

// A long name keeps its end, where the names of a template differ.
TEST(WordDialogWhere, LongNamesAreElidedInTheMiddle) {
  const std::string deep = "/2026年度/" + std::string(300, 'x') + "/青葉ビル_見積";
  const std::string far = "/srv/" + std::string(300, 'y') + "/案件";
  const auto request = RequestFor({far}, {"/2026年度", deep});
  WordDialog dialog(request, nullptr, QStringLiteral("Branchwick"));
  const QString shown = dialog.lstPreview->item(1)->text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("/2026年度/"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/青葉ビル_見積"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("…")));
  EXPECT_LE(dialog.lstPreview->fontMetrics().horizontalAdvance(shown), dialog.lstPreview->contentsRect().width());
  EXPECT_EQ(platform::FromDisplay(dialog.lstPreview->item(1)->toolTip()), deep);
  EXPECT_EQ(Preview(dialog).at(0), "/2026年度");
  const QString where = dialog.lblWhere->text();
  EXPECT_TRUE(where.startsWith(QStringLiteral("/srv/")) && where.endsWith(QStringLiteral("/案件")) &&
              where.contains(QStringLiteral("…")))
      << where.toStdString();
  // Nothing long widens the dialog.
  const auto plain = RequestFor({"/srv"}, {"/2026年度"});
  EXPECT_EQ(dialog.width(), WordDialog(plain, nullptr, QStringLiteral("Branchwick")).width());
}

// The names as a target takes them come from a lookup that may wait on a
// share: the dialog answers meanwhile and shows them once they are known,
// for the answers of the moment.
TEST(WordDialogPreview, NumbersTakenNamesOffTheWindowThread) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  platform::WordPrompt::Request request = RequestFor({"/srv/t"}, {});
  request.preview = [](const std::vector<std::string>& answers) {
    return std::vector<std::string>{"/" + answers.at(0)};
  };
  request.madeNames = [released](std::vector<std::string> names) {
    released.wait();
    for (std::string& name : names) name += " (1)";
    return names;
  };
  WordDialog dialog(request, nullptr, QStringLiteral("Branchwick_Create"));
  dialog.txtWord.at(0)->insert(QStringLiteral("青葉"));
  QTest::qWait(20);
  EXPECT_EQ(Preview(dialog), std::vector<std::string>{"/青葉"});
  release.set_value();
  QTRY_COMPARE(Preview(dialog), std::vector<std::string>{"/青葉 (1)"});
}

TEST_F(WordDialogTest, CancelMakesNothing) {
  driver.Then([](QWidget* modal) { AsWordDialog(modal).btnCancel->click(); });
  form1->btnOK->click();
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
  EXPECT_EQ(tree_.Folders("out"), Plan{});
  EXPECT_EQ(Entries(), kTemplate);
}

TEST_F(WordDialogTest, EveryControlIsNamedForAScreenReader) {
  std::vector<std::string> names;
  driver.Then([&](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    for (QWidget* control :
         std::vector<QWidget*>{dialog.txtWord.at(0), dialog.form->tvwPreview, dialog.btnOK, dialog.btnCancel})
      names.push_back(AccessibleName(control));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtWord.at(0));
    dialog.btnCancel->click();
  });
  form1->btnOK->click();
  EXPECT_EQ(names, (std::vector<std::string>{"案件名", "作成されるフォルダ", "OK", "キャンセル"}));
}

// An optional part opens the dialog without any word, so that it can be
// chosen; what is left unticked is not made, and the shown plan keeps its marks.
TEST_F(WordDialogTest, AnOptionalPartOpensTheDialogAndAnUntickedParentTakesItsChildren) {
  state.form.LstFolder.Clear();
  // In the list's order: 別 sorts before 案件.
  const Plan plan = {"/別", "/案件", "/案件/海外対応?", "/案件/海外対応?/英文", "/案件/見積", "/案件/見積/01"};
  SetPlan(plan);
  std::size_t words = 99;
  driver.Then([&](QWidget* modal) {
    WordDialog& dialog = AsWordDialog(modal);
    words = dialog.txtWord.size();
    QAbstractItemModel& model = *dialog.form->tvwPreview->model();
    const QModelIndex top = model.index(1, 0);
    EXPECT_EQ(platform::FromDisplay(top.data().toString()), "案件");
    EXPECT_EQ(platform::FromDisplay(model.index(0, 0, top).data().toString()), "海外対応");
    // The optional part ticked, 見積 left out with what is in it.
    model.setData(model.index(0, 0, top), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(1, 0, top), Qt::Unchecked, Qt::CheckStateRole);
    dialog.btnOK->click();
  });
  form1->btnOK->click();
  EXPECT_EQ(words, 0u);
  EXPECT_EQ(driver.messages, std::vector<std::string>{branchwick_message::kSucceeded});
  EXPECT_EQ(tree_.Folders("out"), (Plan{"/別", "/案件", "/案件/海外対応", "/案件/海外対応/英文"}));
  EXPECT_EQ(Entries(), plan);
}

// The words answered for a plan file start its boxes the next time.
TEST_F(WordDialogTest, TheAnswersGivenLastComeBackForThePlanFile) {
  state.planFile = tree_ / "工事.bwplan";
  std::vector<std::string> starts;
  for (const char* answer : {"青葉ビル", "北棟"}) {
    driver.Then([&, answer](QWidget* modal) {
      WordDialog& dialog = AsWordDialog(modal);
      starts.push_back(platform::FromDisplay(dialog.txtWord.at(0)->text()));
      dialog.txtWord.at(0)->setText(QString::fromUtf8(answer));
      dialog.btnOK->click();
    });
    form1->btnOK->click();
    // A fresh destination for the next run, whose names would be taken in this one.
    ::rename((tree_ / "out").c_str(), (tree_ / ("made" + std::to_string(starts.size()))).c_str());
    tree_.MakeFolders({"out"});
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"", "青葉ビル"}));
  EXPECT_EQ(tree_.Folders("made2"),
            (Plan{"/2025年度", "/2025年度/北棟", "/2025年度/北棟/20260331_北棟", "/2025年度/北棟/北棟_見積"}));
}

TEST_F(WordDialogTest, APlanWithoutFieldsOpensNoDialog) {
  // The constructor has already put the template in the list, and its fields would open the
  // dialog.
  state.form.LstFolder.Clear();
  // Braces alone do not make a field: this name must reach the disk exactly as written.
  SetPlan({"/{645FF040-5081-101B-9F08-00AA002F954E}", "/a"});
  form1->btnOK->click();
  EXPECT_EQ(driver.messages, std::vector<std::string>{branchwick_message::kSucceeded});
  EXPECT_EQ(tree_.Folders("out"), (Plan{"/a", "/{645FF040-5081-101B-9F08-00AA002F954E}"}));
}

}  // namespace

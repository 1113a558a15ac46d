#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_look.h"

namespace {

struct SeenBox {
  QString caption;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QStringList buttons;
};

// Reads the message box that opens next and presses the button with the given role.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton press) {
  // Fires once an event loop runs, which is the loop of the box opened by the caller's next call.
  // `seen` is held by reference and must outlive that call.
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Leaves only this lambda when it fails; the test function itself goes on.
    ASSERT_NE(box, nullptr);
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.format = box->textFormat();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    // Comes last because the click closes the box and lets the blocked call return.
    box->button(press)->click();
  });
}

TEST(QtDialogs, MessageShowsPlainTextWithItsCaptionAndLineBreak) {
  platform::QtDialogs dialogs(QStringLiteral("Branchwick"), nullptr);
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  dialogs.ShowMessage("ディレクトリが存在しています\r\n/<b>x</b>");
  EXPECT_EQ(seen.caption, QStringLiteral("Branchwick"));
  // The "\r\n" passed in is expected as a single "\n", and the tags as literal characters, which
  // the plain text format below ensures.
  EXPECT_EQ(seen.text, QStringLiteral("ディレクトリが存在しています\n/<b>x</b>"));
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.buttons.size(), 1);
}

TEST(QtDialogs, QuestionOffersJapaneseYesAndNo) {
  platform::QtDialogs dialogs(QStringLiteral("Branchwick_Setup"), nullptr);
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Yes);
  EXPECT_EQ(dialogs.AskYesNo("/new\r\nは存在しません。作成しますか？"), platform::Answer::Yes);
  EXPECT_EQ(seen.caption, QStringLiteral("Branchwick_Setup"));
  EXPECT_EQ(seen.buttons.size(), 2);
  // Either label passes, with the keyboard mnemonic or without it.
  EXPECT_TRUE(seen.buttons.contains(QStringLiteral("はい(&Y)")) || seen.buttons.contains(QStringLiteral("はい")))
      << seen.buttons.join(QLatin1Char(',')).toStdString();
  AnswerNextBox(seen, QMessageBox::No);
  EXPECT_EQ(dialogs.AskYesNo("x"), platform::Answer::No);
}

// The families the texts and buttons of the modal window that opens next use; then `close` ends it.
void ReadNextFonts(QStringList& families, std::function<void(QWidget&)> close) {
  // `close` is captured by copy, because the parameter is gone by the time the timer fires.
  QTimer::singleShot(0, [&families, close] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    families << QFontInfo(modal->font()).family();
    // Searches the whole widget tree below the window, so buttons nested in a button box are found
    // too.
    for (const QWidget* part : modal->findChildren<QWidget*>()) {
      if (qobject_cast<const QLabel*>(part) || qobject_cast<const QAbstractButton*>(part)) {
        families << QFontInfo(part->font()).family();
      }
    }
    close(*modal);
  });
}

void Press(QWidget& modal, QMessageBox::StandardButton button) {
  // The cast gives null for a window that is no message box, so this is only for boxes that have
  // the given button.
  qobject_cast<QMessageBox*>(&modal)->button(button)->click();
}

// A desktop font without Japanese glyphs: the boxes, the questions and the
// folder picker, their texts and buttons, still use the Japanese font the forms name.
TEST(QtDialogs, BoxesAndThePickerUseTheFormsJapaneseFont) {
  const QFont desktop = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
  // QFontInfo tells the family really matched on this machine, where QFont would only repeat the
  // one asked for.
  const QString japanese = QFontInfo(platform::LabelFont()).family();
  // Were both the same family, the comparisons at the end would pass whichever font the dialogs
  // used.
  ASSERT_NE(QFontInfo(QApplication::font()).family(), japanese);
  platform::QtDialogs dialogs(QStringLiteral("Branchwick"), nullptr);
  QStringList families;
  ReadNextFonts(families, [](QWidget& box) { Press(box, QMessageBox::Ok); });
  dialogs.ShowMessage("作成に成功しました。");
  ReadNextFonts(families, [](QWidget& box) { Press(box, QMessageBox::No); });
  dialogs.AskYesNo("/new\r\nは存在しません。作成しますか？");
  ReadNextFonts(families, [](QWidget& picker) { static_cast<QDialog&>(picker).reject(); });
  dialogs.PickFolder("コピー元フォルダを選択して下さい", "");
  // Put back before the ASSERT below, which would leave the test early and keep the changed font
  // for later ones.
  QApplication::setFont(desktop);
  // Keeps the loop from passing on an empty list: three windows with at least two labels or
  // buttons each give 3 x (1 + 2) = 9 families.
  ASSERT_GE(families.size(), 9);
  for (const QString& family : families) EXPECT_EQ(family, japanese);
}

// The same for the plan file dialogs and the name dialog, which are Qt's own too.
TEST(QtFileDialogs, TheFileAndNameDialogsUseTheFormsJapaneseFont) {
  const QFont desktop = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
  const QString japanese = QFontInfo(platform::LabelFont()).family();
  ASSERT_NE(QFontInfo(QApplication::font()).family(), japanese);
  platform::QtFileDialogs files(nullptr);
  QStringList families;
  // Any of the three dialogs can be ended this way, as each is expected to be a QDialog.
  const auto reject = [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); };
  ReadNextFonts(families, reject);
  files.ChooseFileToOpen("開く", "", {{"Branchwick プラン", {"*.bwplan"}}});
  ReadNextFonts(families, reject);
  files.ChooseFileToSave("名前を付けて保存", "", {{"Branchwick プラン", {"*.bwplan"}}}, "bwplan");
  ReadNextFonts(families, reject);
  files.AskName("テンプレートとして保存", "テンプレート名", "");
  QApplication::setFont(desktop);
  ASSERT_GE(families.size(), 9);
  for (const QString& family : families) EXPECT_EQ(family, japanese);
}

// A screen reader names each list of the open and save dialogs by its caption, as the label beside it says.
TEST(QtFileDialogs, TheListsOfTheFileDialogsAreNamedByTheirCaptions) {
  platform::QtFileDialogs files(nullptr);
  std::vector<std::pair<QString, QString>> heard;
  const auto readLists = [&heard] {
    QTimer::singleShot(0, [&heard] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      for (const char* name : {"lookInCombo", "fileTypeCombo"}) {
        auto* list = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        heard.emplace_back(face->text(QAccessible::Name), face->text(QAccessible::Value));
      }
      dialog->reject();
    });
  };
  const std::vector<platform::FileFilter> filters = {{"Branchwick プラン", {"*.bwplan"}}, {"テキスト", {"*.txt"}}};
  readLists();
  files.ChooseFileToOpen("開く", "", filters);
  readLists();
  files.ChooseFileToSave("名前を付けて保存", "", filters, "bwplan");
  ASSERT_EQ(heard.size(), 4u);
  for (std::size_t i = 0; i < heard.size(); i += 2) {
    EXPECT_EQ(heard[i].first, QStringLiteral("アドレス"));
    EXPECT_EQ(heard[i + 1].first, QStringLiteral("ファイルの種類"));
    EXPECT_EQ(heard[i + 1].second, QStringLiteral("Branchwick プラン (*.bwplan)"));
  }
}

// The name dialog starts with the text it is given, and gives back what is typed.
TEST(QtFileDialogs, TheNameDialogStartsWithTheGivenText) {
  platform::QtFileDialogs files(nullptr);
  QString shown;
  QTimer::singleShot(0, [&shown] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    // Read before setText replaces it, so that `shown` holds the starting text and not the typed
    // one.
    shown = box->text();
    box->setText(QStringLiteral("案件"));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(files.AskName("テンプレートとして保存", "テンプレート名", "x:y"), "案件");
  EXPECT_EQ(shown, QStringLiteral("x:y"));
}

// Each key's latest hook runs before every box and question appears, until cleared.
TEST(QtDialogs, HooksRunBeforeEachBoxUntilCleared) {
  platform::QtDialogs dialogs(QStringLiteral("Branchwick"), nullptr);
  std::vector<std::string> ran;
  std::vector<std::string> ranBeforeBox;
  // Only the addresses of these two matter: they are the keys under which hooks are set and
  // cleared.
  const int view = 0;
  const int work = 0;
  dialogs.SetBeforeBox(&view, [&] { ran.push_back("old view"); });
  // Takes the place of the hook set under the same key, so "old view" is in neither expected list.
  dialogs.SetBeforeBox(&view, [&] { ran.push_back("view"); });
  dialogs.SetBeforeBox(&work, [&] { ran.push_back("work"); });
  SeenBox seen;
  const auto answer = [&](QMessageBox::StandardButton press) {
    // Copies `ran` while the box is up. A hook that ran only after the box had closed would be
    // missing from the copy.
    QTimer::singleShot(0, [&ran, &ranBeforeBox] { ranBeforeBox = ran; });
    AnswerNextBox(seen, press);
  };
  answer(QMessageBox::Ok);
  dialogs.ShowMessage("x");
  EXPECT_EQ(ranBeforeBox, (std::vector<std::string>{"view", "work"}));
  dialogs.ClearBeforeBox(&work);
  answer(QMessageBox::No);
  dialogs.AskYesNo("y");
  // `ran` is not emptied between the boxes: the first adds "view" and "work", the second only
  // "view", since the other key was cleared.
  EXPECT_EQ(ranBeforeBox, (std::vector<std::string>{"view", "work", "view"}));
}

TEST(QtDialogs, FocusMovesToTheNamedControl) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  window.show();
  // hasFocus holds only for a widget in the active window, so the window has to be made active
  // first.
  QApplication::setActiveWindow(&window);
  first->setFocus();
  platform::QtDialogs dialogs(QStringLiteral("Branchwick"), &window);
  dialogs.RegisterFocusTarget("txtPath(1)", second);
  dialogs.MoveFocus("txtPath(1)");
  EXPECT_TRUE(second->hasFocus());
  // A name that was not registered leaves the focus where it was.
  dialogs.MoveFocus("unknown");
  EXPECT_TRUE(second->hasFocus());
}

TEST(QtDialogs, LabelFontIsTheGothicAtNineSeventyFive) {
  const QFont font = platform::LabelFont();
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
  // The first family is the preferred one; Qt tries the later ones in order where it is not
  // installed.
  EXPECT_EQ(font.families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
  EXPECT_TRUE(font.families().contains(QStringLiteral("IPAPGothic")));
}

}  // namespace

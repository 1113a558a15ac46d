// Every window of the suite in the font and scale its test run was given
// (one run per configuration): each control holds its text, no two controls
// overlap, and a screen reader finds a name for every control and a window
// for every top-level.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/source_input.h"
#include "EXE/plan/app_state.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/windows/main_window.h"
#include "EXE/windows/plan_list_view.h"
#include "EXE/windows/rename_dialog.h"
#include "EXE/windows/serial_dialog.h"
#include "EXE/windows/team_folders_dialog.h"
#include "EXE/windows/version_dialog.h"
#include "Install/setup_window.h"
#include "Uninstall/uninstall_window.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/word_dialog.h"
#include "tests/support/install_tree.h"

namespace {

// The controls a user sees and works with, in the window's coordinates.
QList<QWidget*> Controls(QWidget& window) {
  // The search goes through nested frames as well. isVisibleTo asks whether a widget would show
  // along with the window, so hidden controls drop out. Inner parts such as viewports and scroll
  // bars are not of the listed classes and stay out too.
  QList<QWidget*> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
        qobject_cast<QComboBox*>(widget) || qobject_cast<QGroupBox*>(widget) || qobject_cast<QListView*>(widget)) {
      controls.push_back(widget);
    }
  }
  return controls;
}

QRect InWindow(const QWidget& control, const QWidget& window) {
  // A control's own position is relative to its parent. Mapping its origin to the window makes
  // controls from different frames comparable.
  return QRect(control.mapTo(&window, QPoint()), control.size());
}

// Identifies a control in a failure message, for example QLabel 'x' at 8,16 80x20. The accessible
// name stands in where there is no object name, and the position is the one within the parent.
std::string NameOf(const QWidget& control) {
  const QString name = control.objectName().isEmpty() ? control.accessibleName() : control.objectName();
  return std::string(control.metaObject()->className()) + " '" + name.toStdString() + "' at " +
         std::to_string(control.x()) + "," + std::to_string(control.y()) + " " + std::to_string(control.width()) + "x" +
         std::to_string(control.height());
}

// Where the control's text, in the font it uses, lacks room.
void ExpectTextFits(QWidget& control) {
  const QFontMetrics metrics = control.fontMetrics();
  const QStyle* style = control.style();
  const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &control);
  QSize text;
  // Each branch below sets the size the text needs and, where the control draws more than text,
  // cuts the room down to what is left for it. The two are compared at the end.
  QSize room = control.size();
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    if (label->text().isEmpty()) return;
    // With no flags, line breaks start new lines, so a label of several lines is measured in its
    // full height.
    text = metrics.size(0, label->text());
  } else if (auto* box = qobject_cast<QCheckBox*>(&control); box || qobject_cast<QRadioButton*>(&control)) {
    auto* button = static_cast<QAbstractButton*>(&control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = box != nullptr;
    const QRect indicator =
        style->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
    EXPECT_TRUE(button->rect().contains(indicator)) << NameOf(control) << " indicator";
    const QRect contents =
        style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
    text = metrics.size(Qt::TextShowMnemonic, button->text());
    // Only the part beside the indicator holds text, so the style's contents rectangle is the
    // room, not the whole control.
    room = contents.size();
  } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    if (button->text().isEmpty()) return;
    text = metrics.size(Qt::TextShowMnemonic, button->text());
    // The frame takes its width on both sides: with a frame of 2, a button of 75 by 25 leaves 71
    // by 21.
    room -= QSize(2 * frame, 2 * frame);
  } else if (qobject_cast<QLineEdit*>(&control)) {
    // A line edit scrolls sideways, so its text may be wider than the box; only the height of one
    // line has to fit.
    text = QSize(0, metrics.height());
    room -= QSize(2 * frame, 2 * frame);
  } else if (qobject_cast<QComboBox*>(&control)) {
    // The size hint already counts the frame and arrow of the style, so it is held against the
    // whole control.
    text = control.sizeHint();
  } else if (auto* frameBox = qobject_cast<QGroupBox*>(&control)) {
    // Only the title's width matters here. Whether the caption has enough height is checked in
    // ExpectFits, against the controls inside the frame.
    text = QSize(metrics.horizontalAdvance(frameBox->title()), 0);
  } else {
    // What is left is the list view, which has no text of its own to measure.
    return;
  }
  EXPECT_LE(text.width(), room.width()) << NameOf(control);
  EXPECT_LE(text.height(), room.height()) << NameOf(control);
}

// A frame without a caption is the window's background, designed larger than it.
bool IsBackground(const QWidget& control) {
  const auto* frame = qobject_cast<const QGroupBox*>(&control);
  return frame != nullptr && frame->title().isEmpty();
}

void ExpectFits(QWidget& window) {
  const QList<QWidget*> controls = Controls(window);
  ASSERT_FALSE(controls.isEmpty());
  for (QWidget* control : controls) {
    ExpectTextFits(*control);
    // A background frame may reach beyond the window and lies under the other controls, so neither
    // the bounds nor the overlap check applies to it.
    if (IsBackground(*control)) continue;
    // Inside a frame: below its caption and within its line.
    if (const auto* frame = qobject_cast<const QGroupBox*>(control->parentWidget()); frame && !IsBackground(*frame)) {
      // QGroupBox keeps its own initStyleOption protected, so the option is filled in by hand.
      // Title and subcontrols must be set, as the style places the caption by them.
      QStyleOptionGroupBox option;
      option.initFrom(frame);
      option.text = frame->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QRect caption =
          frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
      // The control is a direct child of the frame, so its geometry and the caption's rectangle
      // share the frame's coordinates and need no mapping.
      EXPECT_GE(control->geometry().top(), caption.top() + frame->fontMetrics().height())
          << NameOf(*control) << " on the frame's caption";
      // Takes one pixel off the left, right and bottom for the line: a frame of 100 by 50 leaves
      // columns 1 to 98 and rows 0 to 48. The top is left as it is because the caption check
      // covers it.
      EXPECT_TRUE(frame->rect().adjusted(1, 0, -1, -1).contains(control->geometry()))
          << NameOf(*control) << " on the frame's line";
    }
    if (const auto* label = qobject_cast<const QLabel*>(control); label && !label->text().isEmpty()) {
      EXPECT_TRUE(label->alignment() & Qt::AlignVCenter) << NameOf(*control) << " not centred";
    }
    EXPECT_TRUE(window.rect().contains(InWindow(*control, window))) << NameOf(*control) << " outside";
    for (QWidget* other : controls) {
      // A control naturally lies over the frame that contains it, so pairs of ancestor and
      // descendant are passed over.
      if (other == control || IsBackground(*other) || control->isAncestorOf(other) || other->isAncestorOf(control)) {
        continue;
      }
      // Rectangles that merely touch do not intersect, so controls may stand edge to edge.
      EXPECT_FALSE(InWindow(*control, window).intersects(InWindow(*other, window)))
          << NameOf(*control) << " overlaps " << NameOf(*other);
    }
  }
}

bool SaysSomething(const QString& name) {
  // A name of blanks or punctuation alone, such as "...", says nothing to a listener. Japanese
  // characters count as letters, and an empty name gives false.
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void ExpectNamed(QWidget& window) {
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->role() == QAccessible::Window || top->role() == QAccessible::Dialog) << top->role();
  for (QWidget* control : Controls(window)) {
    // Labels and frames are left out; only what a user operates needs a name here.
    const bool interactive = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                             qobject_cast<QComboBox*>(control) || qobject_cast<QListView*>(control);
    if (!interactive) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr);
    const QString name = face->text(QAccessible::Name);
    EXPECT_TRUE(SaysSomething(name)) << NameOf(*control) << " is named '" << name.toStdString() << "'";
  }
}

struct WindowCase {
  const char* name;
  // Builds the window, hands it to the given check and destroys it on return. The check runs
  // inside the call because the window and all it depends on are locals of the opener.
  std::function<void(const std::function<void(QWidget&)>&)> open;
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

class WindowFitTest : public testing::TestWithParam<WindowCase> {
 protected:
  void Check(const std::function<void(QWidget&)>& expect) {
    GetParam().open([&](QWidget& window) {
      // The window is shown and pending events are handled first, so that the check sees final
      // positions and not those from before the layout.
      window.show();
      QApplication::processEvents();
      expect(window);
    });
  }
};

// Branchwick's main window with long paths and a plan, which its dialogs are owned by.
void WithMainWindow(const std::function<void(MainWindow&, AppState&)>& use) {
  AppState state;
  commands::StartUp(state);
  // The form's state is filled before the window is built from it. form1 is declared after state
  // and therefore goes first.
  state.form.txtPath = {"/home/u/仕事/2026年度/とても長いフォルダ名の続き", "/home/u/新しい案件"};
  state.form.LstFolder.AddSortedBatch({"/01 企画", "/01 企画/議事録"});
  MainWindow form1(state);
  use(form1, state);
}

const WindowCase kWindows[] = {
    {"main_window", [](const auto& check) { WithMainWindow([&](MainWindow& form1, AppState&) { check(form1); }); }},
    {"serial_dialog",
     [](const auto& check) {
       WithMainWindow([&](MainWindow& form1, AppState& state) {
         SerialSession session = commands::OpenSerialSession();
         SerialDialog dialog(session, state, &form1);
         check(dialog);
       });
     }},
    {"rename_dialog",
     [](const auto& check) {
       WithMainWindow([&](MainWindow& form1, AppState& state) {
         state.selectedLeaf = "/議事録";
         RenameSession session = commands::OpenRenameSession(state);
         RenameDialog dialog(session, state, &form1);
         check(dialog);
       });
     }},
    {"word_dialog",
     [](const auto& check) {
       WithMainWindow([&](MainWindow& form1, AppState&) {
         platform::WordPrompt::Request request;
         request.words = {"案件名", "とても長い担当者のお名前"};
         request.preview = [](const std::vector<std::string>&) {
           return std::vector<std::string>{"/2026年度/青葉ビル新築工事", "/2026年度/青葉ビル新築工事/01_見積"};
         };
         request.accept = [](const std::vector<std::string>&, platform::UserDialogs&) { return true; };
         platform::WordDialog dialog(request, &form1, QStringLiteral("Branchwick"));
         check(dialog);
       });
     }},
    {"version_dialog",
     [](const auto& check) {
       WithMainWindow([&](MainWindow& form1, AppState&) {
         VersionDialog dialog(&form1);
         check(dialog);
       });
     }},
    {"team_folders_dialog",
     [](const auto& check) {
       WithMainWindow([&](MainWindow& form1, AppState&) {
         TeamFoldersDialog dialog(&form1);
         check(dialog);
       });
     }},
    {"setup_window",
     [](const auto& check) {
       InstallTree user;
       SetupWindow window(std::nullopt);
       check(window);
     }},
    {"uninstall_window",
     [](const auto& check) {
       InstallTree user;
       UninstallWindow window(std::nullopt);
       check(window);
     }},
};

TEST_P(WindowFitTest, EveryControlHoldsItsTextWithoutOverlapping) { Check(ExpectFits); }

TEST_P(WindowFitTest, EveryControlHasANameAndTheWindowIsAWindow) { Check(ExpectNamed); }

std::string Described(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
         std::to_string(rect.height());
}

// The whole window, its frame and title bar too, within the screen's free area.
void ExpectOnScreen(QWidget& window) {
  ASSERT_NE(window.screen(), nullptr);
  const QRect free = window.screen()->availableGeometry();
  // Both rectangles are in global coordinates, so the comparison also holds on a screen that does
  // not start at 0,0.
  EXPECT_TRUE(free.contains(window.frameGeometry()))
      << Described(window.frameGeometry()) << " beyond the screen's " << Described(free);
}

TEST_P(WindowFitTest, TheWholeWindowLiesOnTheScreen) { Check(ExpectOnScreen); }

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowFitTest, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the plan list gives height, only as far as the screen makes it, and it
// keeps a few rows.
TEST(MainWindowHeightTest, TheListGivesHeightOnlyWhereTheScreenForcesIt) {
  WithMainWindow([](MainWindow& form1, AppState&) {
    form1.show();
    QApplication::processEvents();
    const QWidget& list = *form1.LstFolder;
    EXPECT_GE(list.height(), 3 * list.fontMetrics().lineSpacing());
    // A list lower than its designed 1860 twips, which is 124 pixels at 96 dpi, is justified only
    // if the window already takes the full height of the free area. If the list has its height,
    // the window may be smaller.
    if (list.height() < platform::TwipsToPixels(list, 1860)) {
      EXPECT_EQ(form1.frameGeometry().height(), form1.screen()->availableGeometry().height());
    }
    // OK and 閉じる stay below the list, the same way apart from it.
    EXPECT_GT(form1.btnOK->y(), list.geometry().bottom());
    // Equal tops show that both buttons moved together when the list's height changed.
    EXPECT_EQ(form1.btnOK->geometry().top(), form1.btnCancel->geometry().top());
  });
}

// Qt's own dialogs as the programs open them: on screen as a whole, their
// buttons inside them.
struct PickerCase {
  const char* name;
  std::function<void(const std::string& home)> open;
};

void PrintTo(const PickerCase& picker, std::ostream* out) { *out << picker.name; }

class PickerFitTest : public testing::TestWithParam<PickerCase> {};

TEST_P(PickerFitTest, ThePickerLiesOnTheScreen) {
  InstallTree user;
  bool seen = false;
  // Queued before the picker opens, because opening it blocks until it is closed. The timer then
  // fires in the picker's own event loop, where the picker is the active modal widget.
  QTimer::singleShot(0, [&] {
    QWidget* picker = QApplication::activeModalWidget();
    // A failed ASSERT leaves only this lambda, not the test. seen is set after it, so the check at
    // the end tells whether a picker was really looked at.
    ASSERT_NE(picker, nullptr);
    seen = true;
    ExpectOnScreen(*picker);
    for (QAbstractButton* button : picker->findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(picker)) continue;
      EXPECT_TRUE(picker->rect().contains(InWindow(*button, *picker))) << NameOf(*button) << " cut off";
    }
    // Rejecting ends the blocking call and counts as cancelling, which is why each opener expects
    // nullopt.
    static_cast<QDialog*>(picker)->reject();
  });
  GetParam().open(user.home);
  EXPECT_TRUE(seen);
}

const PickerCase kPickers[] = {
    {"folder_picker",
     [](const std::string& home) {
       platform::QtDialogs dialogs(QStringLiteral("Branchwick"), nullptr);
       EXPECT_EQ(dialogs.PickFolder("コピー元フォルダを選択して下さい", home), std::nullopt);
     }},
    {"open_plan",
     [](const std::string& home) {
       platform::QtFileDialogs files(nullptr);
       EXPECT_EQ(files.ChooseFileToOpen(branchwick_message::kOpenPlanTitle, home, commands::PlanFileFilters()),
                 std::nullopt);
     }},
    {"save_plan",
     [](const std::string& home) {
       platform::QtFileDialogs files(nullptr);
       EXPECT_EQ(files.ChooseFileToSave(branchwick_message::kSavePlanTitle, home, commands::PlanFileFilters(),
                                        "bwplan"),
                 std::nullopt);
     }},
    {"template_name",
     [](const std::string&) {
       platform::QtFileDialogs files(nullptr);
       EXPECT_EQ(files.AskName(branchwick_message::kSaveTemplateTitle, branchwick_message::kTemplateNameLabel, "x:y"),
                 std::nullopt);
     }},
};

INSTANTIATE_TEST_SUITE_P(QtPickers, PickerFitTest, testing::ValuesIn(kPickers),
                         [](const auto& info) { return std::string(info.param.name); });

// The run's font is really the one it was given, not a fallback.
// フォルダ, 編集 and ヘルプ side by side in one row, inside the fixed window.
TEST(WindowFitMenuTest, TheMenuBarHoldsItsMenusInOneRow) {
  WithMainWindow([](MainWindow& form1, AppState&) {
    form1.show();
    QApplication::processEvents();
    const QMenuBar* bar = form1.menuBar();
    ASSERT_EQ(bar->actions().size(), 3);
    // The first menu sets the row: a menu that wrapped into a second row would have a different
    // top.
    const QRect first = bar->actionGeometry(bar->actions().front());
    for (QAction* menu : bar->actions()) {
      const QRect place = bar->actionGeometry(menu);
      EXPECT_EQ(place.top(), first.top()) << menu->text().toStdString();
      EXPECT_TRUE(bar->rect().contains(place)) << menu->text().toStdString();
      EXPECT_LE(place.width(), bar->width()) << menu->text().toStdString();
    }
    // bottom() is the last pixel row of the bar, so the content starts on the very next one, with
    // no gap or overlap.
    EXPECT_EQ(form1.centralWidget()->geometry().top(), bar->geometry().bottom() + 1);
  });
}

// 編集 and the list's popup show every item's text and key whole.
TEST(WindowFitMenuTest, TheEditItemsShowWhole) {
  WithMainWindow([](MainWindow& form1, AppState&) {
    form1.show();
    for (QMenu* menu : {form1.me, form1.mo}) {
      // popup() returns at once, unlike exec(), so the events have to be handled here before the
      // items have their places.
      menu->popup(form1.geometry().topLeft());
      QApplication::processEvents();
      const QFontMetrics metrics(menu->font());
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        // The & marks the access key and is not drawn as such, so it must not count towards the
        // width.
        const QString text = QString(action->text()).remove(QLatin1Char('&'));
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        // This is a lower bound, without the style's margins. An item without a shortcut gives an
        // empty key of width 0.
        EXPECT_GE(menu->actionGeometry(action).width(),
                  metrics.horizontalAdvance(text) + metrics.horizontalAdvance(key))
            << text.toStdString();
      }
      ExpectOnScreen(*menu);
      menu->close();
    }
  });
}

TEST(WindowFitFontTest, TheLabelFontIsTheOneOffered) {
  const QString wanted = qEnvironmentVariable("BRANCHWICK_TEST_FONT_FAMILY");
  if (wanted.isEmpty()) GTEST_SKIP() << "no font given";
  // QFontInfo names the font actually in use, while QFont::family() would repeat the one asked
  // for. With a fallback the names differ and the test fails.
  EXPECT_EQ(QFontInfo(platform::LabelFont()).family(), wanted);
}

}  // namespace

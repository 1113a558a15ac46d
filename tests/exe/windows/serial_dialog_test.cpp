#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <QGroupBox>
#include <algorithm>

#include "EXE/plan/branchwick_messages.h"
#include "EXE/windows/up_down_control.h"
#include "shared/names/text_order.h"
#include "tests/exe/windows/window_fixture.h"

namespace {

using Plan = std::vector<std::string>;

// Counts from 1 without padding, so a last of 12 ends in prefix12. A last below 1 gives an empty
// list.
std::vector<std::string> Numbered(const std::string& prefix, int last) {
  std::vector<std::string> names;
  for (int n = 1; n <= last; ++n) names.push_back(prefix + std::to_string(n));
  return names;
}

struct NewCase {
  std::string name;
  // The cases fill this by position: name, count, index in the digit list, number after the name,
  // numbered. The index starts at 0, so 1 means two digits.
  SerialFields fields;
  Plan plan;
};

void PrintTo(const NewCase& c, std::ostream* os) { *os << c.name; }

class NewCommandTest : public MainWindowTest, public testing::WithParamInterface<NewCase> {};

TEST_P(NewCommandTest, ReplacesThePlanByTheGeneratedNames) {
  const NewCase& c = GetParam();
  // A folder with a child is put in first, so that a leftover of the old plan would show up in the
  // comparison.
  SetPlan({"/old", "/old/x"});
  driver.Then(SerialOk(c.fields));
  form1->mf_New->trigger();
  EXPECT_EQ(Entries(), c.plan);
  EXPECT_EQ(driver.messages, std::vector<std::string>{});
}

// One digit leaves 1 to 12 unpadded, so counting order need not be plan order. The expected names
// are therefore sorted with ComparePlanOrder instead of being listed as counted.
Plan TwelveAfter() {
  Plan plan = Numbered("/test", 12);
  std::sort(plan.begin(), plan.end(),
            [](const std::string& a, const std::string& b) { return text_order::ComparePlanOrder(a, b) < 0; });
  return plan;
}

// The defaults put an unpadded 1 before the name and give /1test. Count 3 with index 1 and the
// number after gives /test01 to /test03. An empty name is accepted as long as there is a number,
// and without a number the count is not read: "ab" passes and one entry results.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewCommandTest,
    testing::Values(NewCase{"defaults", {}, {"/1test"}},
                    NewCase{"three_two_digits_after", {"test", "3", 1, true, true}, {"/test01", "/test02", "/test03"}},
                    NewCase{"twelve_one_digit_after", {"test", "12", 0, true, true}, TwelveAfter()},
                    NewCase{"empty_name", {"", "2", 1, true, true}, {"/01", "/02"}},
                    NewCase{"no_number_ignores_count", {"test", "ab", 0, false, false}, {"/test"}}),
    [](const auto& info) { return info.param.name; });

struct RefusalCase {
  std::string name;
  SerialFields fields;
  std::string message;
  std::string focus;  // "txtCnt" or "txtName"
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SerialRefusalTest : public MainWindowTest, public testing::WithParamInterface<RefusalCase> {};

// OK is refused with the message and the focus on the field; the dialog stays
// open until Cancel, and the plan is untouched.
TEST_P(SerialRefusalTest, KeepsTheDialogOpen) {
  const RefusalCase& c = GetParam();
  SetPlan({"/old"});
  bool stayedOpen = false;
  QWidget* focused = nullptr;
  QWidget* expected = nullptr;
  driver.Then([&](QWidget* modal) {
    SerialDialog& dialog = AsSerialDialog(modal);
    FillSerialDialog(dialog, c.fields);
    dialog.btnOK->click();
    // Visibility and focus have to be read before Cancel is clicked, since that closes the dialog.
    stayedOpen = dialog.isVisible();
    // For a window, focusWidget() is the child that last received setFocus, so the result does not
    // depend on the window being active.
    focused = dialog.focusWidget();
    expected = c.focus == "txtCnt" ? static_cast<QWidget*>(dialog.txtCnt) : dialog.txtName;
    dialog.btnCancel->click();
  });
  form1->mf_New->trigger();
  EXPECT_TRUE(stayedOpen);
  // Only the two addresses are compared; the widgets themselves are not touched once the dialog
  // has closed.
  EXPECT_EQ(focused, expected);
  EXPECT_EQ(driver.messages, std::vector<std::string>{c.message});
  EXPECT_EQ(Entries(), Plan{"/old"});
}

// The last case is the counterpart of empty_name above: with numbering off nothing would be left
// to name the folder, so a name of three blanks is refused and the focus goes to txtName.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialRefusalTest,
    testing::Values(RefusalCase{"zero", {"test", "0"}, branchwick_message::kCountOutOfRange, "txtCnt"},
                    RefusalCase{"negative", {"test", "-5"}, branchwick_message::kCountOutOfRange, "txtCnt"},
                    RefusalCase{"empty_count", {"test", ""}, branchwick_message::kCountNotNumber, "txtCnt"},
                    RefusalCase{"letters", {"test", "ab"}, branchwick_message::kCountNotNumber, "txtCnt"},
                    RefusalCase{"blank_name_no_number",
                                {"   ", "01", 0, false, false},
                                branchwick_message::kNameMissing,
                                "txtName"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, CancelLeavesPlanModeZeroAndTheNextOpeningShowsTheDefaults) {
  SetPlan({"/old"});
  driver.Then([](QWidget* modal) {
    SerialDialog& dialog = AsSerialDialog(modal);
    // Each value differs from the default checked below, so anything carried over to the second
    // opening would be noticed.
    FillSerialDialog(dialog, {"other", "7", 3, true, false});
    dialog.btnCancel->click();
  });
  form1->mf_New->trigger();
  EXPECT_EQ(state.planMode, PlanMode::ScanContents);
  EXPECT_EQ(Entries(), Plan{"/old"});

  SerialFields seen;
  driver.Then([&](QWidget* modal) {
    SerialDialog& dialog = AsSerialDialog(modal);
    seen = {dialog.txtName->text(), dialog.txtCnt->text(), dialog.cmbLen->currentIndex(), dialog.OptNo[1]->isChecked(),
            dialog.OptNoFlag[0]->isChecked()};
    dialog.btnCancel->click();
  });
  form1->mf_New->trigger();
  EXPECT_EQ(seen.name, QStringLiteral("test"));
  EXPECT_EQ(seen.count, QStringLiteral("01"));
  EXPECT_EQ(seen.digits, 0);
  EXPECT_FALSE(seen.numberAfter);
  EXPECT_TRUE(seen.numbered);
}

TEST_F(MainWindowTest, NoNumberDisablesTheNumberFieldsOnly) {
  std::vector<bool> whenOff;
  std::vector<bool> whenOn;
  driver.Then([&](QWidget* modal) {
    SerialDialog& dialog = AsSerialDialog(modal);
    // The first four are the number fields, which follow the numbering choice. The last two, the
    // name and the option that turns numbering off, must stay enabled either way.
    const auto enabled = [&] {
      return std::vector<bool>{dialog.OptNo[0]->isEnabled(), dialog.OptNo[1]->isEnabled(),
                               dialog.txtCnt->isEnabled(),   dialog.cmbLen->isEnabled(),
                               dialog.txtName->isEnabled(),  dialog.OptNoFlag[1]->isEnabled()};
    };
    dialog.OptNoFlag[1]->click();
    whenOff = enabled();
    dialog.OptNoFlag[0]->click();
    whenOn = enabled();
    dialog.btnCancel->click();
  });
  form1->mf_New->trigger();
  EXPECT_EQ(whenOff, (std::vector<bool>{false, false, false, false, true, true}));
  EXPECT_EQ(whenOn, (std::vector<bool>(6, true)));
}

TEST_F(MainWindowTest, SerialDialogLooksAsDesigned) {
  QStringList items;
  std::vector<QWidget*> chain;
  std::vector<QWidget*> expectedChain;
  // The flags start with the answer that fails the test, so a handler that never ran could not
  // pass for a good dialog.
  bool escapeClosed = true;
  bool enterInBoxClosed = true;
  bool enterOnButtonClosed = false;
  bool fixed = false;
  bool closeButton = true;
  QString caption;
  driver.Then([&](QWidget* modal) {
    SerialDialog& dialog = AsSerialDialog(modal);
    caption = dialog.windowTitle();
    for (int i = 0; i < dialog.cmbLen->count(); ++i) items << dialog.cmbLen->itemText(i);
    expectedChain = {dialog.txtName,      dialog.txtCnt,       dialog.cmbLen, dialog.OptNo[0], dialog.OptNo[1],
                     dialog.OptNoFlag[0], dialog.OptNoFlag[1], dialog.btnOK,  dialog.btnCancel};
    QWidget* widget = dialog.txtName;
    // Walks the tab order from txtName. The inner loop passes over what is no stop of its own,
    // such as widgets without a focus policy, the dialog itself and the group boxes; the outer
    // step then leaves the stop just recorded.
    for (std::size_t i = 0; i < expectedChain.size(); ++i, widget = widget->nextInFocusChain()) {
      while (widget->focusPolicy() == Qt::NoFocus || !widget->isWidgetType() || widget == &dialog ||
             widget->parentWidget() == nullptr || qobject_cast<QGroupBox*>(widget) != nullptr) {
        widget = widget->nextInFocusChain();
      }
      chain.push_back(widget);
    }
    fixed = dialog.minimumSize() == dialog.maximumSize();
    closeButton = dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint);
    // The order matters: Escape and Enter in the text box must leave the dialog open, or the next
    // key would go to a closed one. The key that closes it comes last.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    escapeClosed = !dialog.isVisible();
    QTest::keyClick(dialog.txtName, Qt::Key_Return);
    enterInBoxClosed = !dialog.isVisible();
    // No default button, but Enter presses the focused one, as Space does.
    dialog.btnCancel->setFocus();
    QTest::keyClick(dialog.btnCancel, Qt::Key_Return);
    enterOnButtonClosed = !dialog.isVisible();
    // If Enter did not close the dialog, Cancel does, so that trigger() returns and the test can
    // report the failure.
    if (dialog.isVisible()) dialog.btnCancel->click();
  });
  form1->mf_New->trigger();
  EXPECT_EQ(caption, QStringLiteral("新規作成"));
  EXPECT_EQ(items, (QStringList{"1桁", "2桁", "3桁", "4桁", "5桁"}));
  EXPECT_EQ(chain, expectedChain);
  EXPECT_TRUE(fixed);
  EXPECT_FALSE(closeButton);
  EXPECT_FALSE(escapeClosed);
  EXPECT_FALSE(enterInBoxClosed);
  EXPECT_TRUE(enterOnButtonClosed);
}

struct SpinCase {
  std::string name;
  QString start;
  // Each step is one click on a spinner button, and only the text after the last one is compared.
  std::vector<int> steps;  // +1 up, -1 down
  QString text;
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class SpinnerTest : public testing::TestWithParam<SpinCase> {};

TEST_P(SpinnerTest, WritesEachStepIntoTheBox) {
  const SpinCase& c = GetParam();
  AppState state;
  SerialSession session = commands::OpenSerialSession();
  SerialDialog dialog(session, state, nullptr);
  dialog.txtCnt->setText(c.start);
  for (const int step : c.steps) (step > 0 ? dialog.spinner->UpButton() : dialog.spinner->DownButton())->click();
  EXPECT_EQ(dialog.txtCnt->text(), c.text);
}

// Steps write the bare number, so 01 goes up to 2, not 02. At the ends further clicks change
// nothing: 98 stays at 99 after three clicks up. Text that is no number is passed over and the
// spinner steps from its own position, here from 1 to 2.
INSTANTIATE_TEST_SUITE_P(Cases, SpinnerTest,
                         testing::Values(SpinCase{"up_from_default", "01", {+1}, "2"},
                                         SpinCase{"down_to_zero", "01", {-1}, "0"},
                                         SpinCase{"no_wrap_below", "01", {-1, -1, -1}, "0"},
                                         SpinCase{"no_wrap_above", "98", {+1, +1, +1}, "99"},
                                         SpinCase{"from_typed_number", "50", {-1, -1}, "48"},
                                         SpinCase{"from_position_when_not_a_number", "ab", {+1}, "2"}),
                         [](const auto& info) { return info.param.name; });

TEST(SpinnerTest, SitsAtTheRightEdgeOfTheCountBox) {
  AppState state;
  SerialSession session = commands::OpenSerialSession();
  SerialDialog dialog(session, state, nullptr);
  const QRect box = dialog.txtCnt->geometry();
  const QRect spinner = dialog.spinner->geometry();
  // QRect::right() is the last column inside the box, so the spinner starts one further: a box at
  // 10 that is 20 wide has right() 29, and the spinner begins at 30.
  EXPECT_EQ(spinner.left(), box.right() + 1);
  EXPECT_EQ(spinner.top(), box.top());
  EXPECT_EQ(spinner.height(), box.height());
  // Two characters are enough for 99, the highest number the spinner reaches.
  EXPECT_EQ(dialog.txtCnt->maxLength(), 2);
}

// A screen reader hears the digit list as it hears the text boxes: named by
// its caption, the chosen item as its value.
TEST(DigitListAccessibilityTest, IsNamedByItsCaptionWithTheChosenItemAsValue) {
  AppState state;
  SerialSession session = commands::OpenSerialSession();
  SerialDialog dialog(session, state, nullptr);
  dialog.show();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog.cmbLen);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::ComboBox);
  // The first, second and last item; index 4 must read 5桁.
  for (int index : {0, 1, 4}) {
    dialog.cmbLen->setCurrentIndex(index);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("桁数"));
    EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("%1桁").arg(index + 1));
  }
  ASSERT_EQ(list->childCount(), 1);
  // The list's one child is its popup view, and asking for that child's index must lead back to 0.
  EXPECT_EQ(list->child(0)->object(), dialog.cmbLen->view());
  EXPECT_EQ(list->indexOfChild(list->child(0)), 0);
}

}  // namespace

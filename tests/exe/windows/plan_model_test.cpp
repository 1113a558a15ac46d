/*
 * Checks that a PlanModel shows the entries of the PlanList it was built on. The tests change the
 * plan directly and look at the model, so new rows can only have come through the plan. The plan
 * is declared before the model and so outlives it.
 */
#include "EXE/windows/plan_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

QStringList Rows(const QAbstractItemModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) rows << model.index(row, 0).data().toString();
  return rows;
}

// The model follows every kind of change of the plan, and Qt's model tester
// checks each signal on the way.
TEST(PlanModelTest, FollowsThePlanWithoutACopy) {
  PlanList plan;
  PlanModel model(plan, nullptr);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  plan.AddSortedBatch({"/b", "/a", "/a/x"});
  EXPECT_EQ(Rows(model), (QStringList{"/a", "/a/x", "/b"}));
  plan.AddSorted("/ab");
  EXPECT_EQ(Rows(model), (QStringList{"/a", "/a/x", "/ab", "/b"}));
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  plan.ReplaceAt(3, "/c");
  // Rows 0 and 1 swap their leading /a for /z. /ab in row 2 begins with /a too, but lies outside
  // the two rows and must stay.
  plan.ReplacePrefix(0, 2, 2, "/z");
  EXPECT_EQ(Rows(model), (QStringList{"/z", "/z/x", "/ab", "/c"}));
  EXPECT_FALSE(changed.isEmpty());
  plan.RemoveRange(0, 2);
  EXPECT_EQ(Rows(model), (QStringList{"/ab", "/c"}));
  plan.Clear();
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(PlanModelTest, ShowsBytesThatAreNotUtf8WithReplacementMarksAndKeepsThem) {
  PlanList plan;
  PlanModel model(plan, nullptr);
  // 0x93 is a UTF-8 continuation byte with no lead byte before it, so decoding has to put a
  // replacement mark there.
  const std::string shiftJis = "/\x93\xfa\x96\x7b";
  plan.AddSorted(shiftJis);
  EXPECT_TRUE(model.index(0, 0).data().toString().contains(QChar::ReplacementCharacter));
  EXPECT_EQ(plan.TextAt(0), shiftJis);
}

TEST(PlanModelTest, EntriesCannotBeEditedInPlace) {
  PlanList plan;
  PlanModel model(plan, nullptr);
  plan.AddSorted("/a");
  EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
  EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("/b")));
}

TEST(PlanModelTest, LetsGoOfThePlanWhenItGoes) {
  PlanList plan;
  { PlanModel model(plan, nullptr); }
  plan.AddSorted("/a");
  EXPECT_EQ(plan.Count(), 1u);
}

}  // namespace

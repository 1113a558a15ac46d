#pragma once

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "EXE/windows/main_window.h"
#include "EXE/windows/template_menu.h"

// Opens テンプレート as a user does and waits, as a user sees, until the
// listing beside the window thread has come back and filled it.
inline void OpenTemplateMenu(MainWindow& form1) {
  auto* templates = form1.findChild<TemplateMenu*>();
  ASSERT_NE(templates, nullptr);
  emit form1.mf_Templates->aboutToShow();
  while (templates->Listing()) QTest::qWait(5);
}

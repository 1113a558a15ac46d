#pragma once

#include <QTranslator>

namespace platform {

// The Japanese for the folder picker's strings that Qt's own catalogue lacks.
class PickerTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace platform

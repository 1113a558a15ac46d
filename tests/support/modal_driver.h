#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

// Plays the user in front of the modal windows a test step opens. Message
// boxes are read and closed with the next scripted press, OK once there is
// none; every other modal dialog or popup menu gets the next scripted step,
// which must close it. A window without a step is recorded as unexpected and closed.
class ModalDriver : public QObject {
 public:
  using Step = std::function<void(QWidget*)>;
  // What one message box showed.
  struct Seen {
    QString caption;
    QString text;
    int buttons;
  };

  ModalDriver();
  // The buttons to press in the message boxes to come, in order.
  explicit ModalDriver(std::deque<QMessageBox::StandardButton> presses);

  void Then(Step step) { steps_.push_back(std::move(step)); }
  // Every scripted step has met its window.
  bool AllStepsTaken() const { return steps_.empty() && !inStep_; }

  // The texts of the message boxes, their line breaks as CR LF.
  std::vector<std::string> messages;
  // Whether each of them showed its text as plain text.
  bool allPlainText = true;
  std::vector<std::string> unexpected;
  // The work window comes and goes with the pace of the machine: unless a test
  // answers it with its steps, the driver lets it be.
  bool answersWorkWindows = false;
  // Every message box, as shown.
  std::vector<Seen> seen;
  std::vector<QString> Texts() const;

 private:
  void Poll();

  QTimer timer_;
  std::deque<Step> steps_;
  std::deque<QMessageBox::StandardButton> presses_;
  bool inStep_ = false;
};

#pragma once

class QComboBox;
class QWidget;

// What assistive technologies are told about the suite's windows and controls
// beyond what Qt tells them itself.
namespace platform {

// A top-level widget that an assistive technology should see as a window.
void AnnounceAsWindow(QWidget& window);

// A drop-down list named by its caption, as a text box is, with the chosen
// item as its value. Qt's own names it by the chosen item on Linux.
void NameByCaption(QComboBox& box);

}  // namespace platform

#pragma once

class QComboBox;
class QFileDialog;
class QWidget;

// What assistive technologies are told about the suite's windows and controls
// beyond what Qt tells them itself.
namespace platform {

// A top-level widget that an assistive technology should see as a window.
void AnnounceAsWindow(QWidget& window);

// A drop-down list named by its caption, as a text box is, with the chosen
// item as its value. Qt's own names it by the chosen item on Linux.
void NameByCaption(QComboBox& box);

// The folder list and the type list of Qt's own file dialog, named by their captions.
void NameFileDialogLists(QFileDialog& dialog);

}  // namespace platform

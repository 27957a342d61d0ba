// The system colours of the desktop the program runs on.
#pragma once

class QPalette;

namespace karvo {

// Fills the platform's system colour table from a desktop palette: button face and edges,
// window text and frames, tooltip background. Only a program on a real desktop does this;
// off-screen renderings keep the classic table so that their pixels are reproducible.
void ApplyDesktopColors(const QPalette& Desktop, const QPalette& ToolTip);

// Applies the application's palette now and again whenever it changes, repainting every
// hosted control in the new colours. Needs the QApplication; calling it again does nothing.
void FollowDesktopColors();

} // namespace karvo

// The main window as screen readers see it.
#pragma once

class QWidget;

// Makes Window a frame named by its caption for assistive tools (a plain QWidget would be an
// anonymous client area), while it is a window of its own: inside another it stays a client.
void ReportAsFrame(QWidget& Window);

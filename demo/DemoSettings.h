// What the demonstration remembers between runs, read from and written to QSettings.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QSettings;

// The choices and places a user expects the program to keep. Every field has a default that
// a fresh start shows.
struct TDemoState {
    QString Folder;          // of the last file opened or saved; empty: the dialog's default
    QStringList RecentFiles; // newest first, at most MaxRecentFiles, absolute paths
    QByteArray Geometry;     // QWidget::saveGeometry's bytes; empty: the stored form's place
    QString Palette = QStringLiteral("desktop"); // "desktop", "light" or "dark"
    bool ValueLabels = false;                    // auto labels on the bars
    bool HoverTips = true;                       // the value tip on hover
    bool ColorBlindSafe = false;                 // the charts' colour-blind-safe bar colours
    bool DecimalComma = false;                   // values written 53,73
    bool HatchPatterns = false;                  // a pattern of its own on each bar
    friend bool operator==(const TDemoState&, const TDemoState&) = default;
};

inline constexpr int MaxRecentFiles = 8;

// The state Settings holds. A file that cannot be read or does not parse gives the defaults;
// a value of the wrong kind or out of its range gives that field's default.
TDemoState ReadDemoState(QSettings& Settings);
// Writes the whole state (quietly: a file that cannot be written keeps what it had).
void WriteDemoState(QSettings& Settings, const TDemoState& State);

// File at the front of Recent, once (the same file by another spelling of its path counts),
// and at most MaxRecentFiles.
QStringList WithRecentFile(QStringList Recent, const QString& File);

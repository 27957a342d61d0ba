/*
 * Loads and saves the demo's state through QSettings and maintains its list of recent files.
 * ReadDemoState checks the type or wording of each entry and falls back to a default for that
 * entry alone, so one damaged value doesn't cost the others. WriteDemoState stores the same keys
 * in forms the reader accepts. WithRecentFile holds the list's rules, and the reader passes stored
 * files through it too.
 */
#include "DemoSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Reading and writing share these names; changing one orphans the values users have already saved.
const QString FolderKey = QStringLiteral("Folder");
const QString RecentKey = QStringLiteral("RecentFiles");
const QString GeometryKey = QStringLiteral("Geometry");
const QString PaletteKey = QStringLiteral("Palette");
const QString LabelsKey = QStringLiteral("ValueLabels");
const QString HoverKey = QStringLiteral("HoverTips");
const QString SafeColorsKey = QStringLiteral("ColorBlindSafe");
const QString CommaKey = QStringLiteral("DecimalComma");
const QString PatternsKey = QStringLiteral("HatchPatterns");

// A stored choice among Names, or Default when it is anything else.
QString OneOf(const QVariant& Value, const QStringList& Names, const QString& Default) {
    // The type is checked first because toString would also convert numbers and other types to
    // text.
    if (Value.typeId() != QMetaType::QString) return Default;
    return Names.contains(Value.toString()) ? Value.toString() : Default;
}

// Only the words a QSettings file writes for a bool; QVariant would read any other text as true.
bool Flag(const QVariant& Value, bool Default) {
    // A bool set in this process may come back as a real bool, while one loaded from an INI file
    // arrives as text.
    if (Value.typeId() == QMetaType::Bool) return Value.toBool();
    if (Value.typeId() != QMetaType::QString) return Default;
    const QString S = Value.toString();
    // Only these exact lower-case words count: "TRUE" or "1" gives Default.
    return S == "true" ? true : S == "false" ? false : Default;
}

QString CanonicalName(const QString& File) {
    const QString Canonical = QFileInfo(File).canonicalFilePath();
    // canonicalFilePath resolves links and "..", but is empty for a file that doesn't exist. The
    // absolute path then stands in, so a deleted file still has a name to compare.
    return Canonical.isEmpty() ? QFileInfo(File).absoluteFilePath() : Canonical;
}

} // namespace

TDemoState ReadDemoState(QSettings& Settings) {
    TDemoState State;
    // After an access or format error the untouched TDemoState is returned.
    if (Settings.status() != QSettings::NoError) return State;
    const QVariant Folder = Settings.value(FolderKey);
    if (Folder.typeId() == QMetaType::QString) State.Folder = Folder.toString();
    const QVariant Recent = Settings.value(RecentKey);
    // One file is stored as a plain string.
    const QStringList Files = Recent.typeId() == QMetaType::QStringList ? Recent.toStringList()
                              : Recent.typeId() == QMetaType::QString
                                  ? QStringList{Recent.toString()}
                                  : QStringList{};
    // The list is walked from its oldest entry because WithRecentFile puts each file in front:
    // stored A, B, C is added as C, B, A and ends as A, B, C. Relative names are skipped, since
    // their meaning would depend on the current directory.
    for (auto It = Files.rbegin(); It != Files.rend(); ++It)
        if (!It->isEmpty() && QFileInfo(*It).isAbsolute())
            State.RecentFiles = WithRecentFile(State.RecentFiles, *It);
    const QVariant Geometry = Settings.value(GeometryKey);
    if (Geometry.typeId() == QMetaType::QByteArray) State.Geometry = Geometry.toByteArray();
    State.Palette = OneOf(Settings.value(PaletteKey), {"desktop", "light", "dark"}, "desktop");
    // The setting is stored as a word and held as a bool; "auto" is the only word that turns it
    // on.
    State.ValueLabels = OneOf(Settings.value(LabelsKey), {"none", "auto"}, "none") == "auto";
    State.HoverTips = Flag(Settings.value(HoverKey), true);
    State.ColorBlindSafe = Flag(Settings.value(SafeColorsKey), false);
    State.DecimalComma = Flag(Settings.value(CommaKey), false);
    State.HatchPatterns = Flag(Settings.value(PatternsKey), false);
    return State;
}

void WriteDemoState(QSettings& Settings, const TDemoState& State) {
    Settings.setValue(FolderKey, State.Folder);
    Settings.setValue(RecentKey, State.RecentFiles);
    Settings.setValue(GeometryKey, State.Geometry);
    Settings.setValue(PaletteKey, State.Palette);
    // These must be words that ReadDemoState lists for this key, or the choice would be lost on
    // the next read.
    Settings.setValue(LabelsKey, State.ValueLabels ? "auto" : "none");
    Settings.setValue(HoverKey, State.HoverTips);
    Settings.setValue(SafeColorsKey, State.ColorBlindSafe);
    Settings.setValue(CommaKey, State.DecimalComma);
    Settings.setValue(PatternsKey, State.HatchPatterns);
    // Writes the values out now instead of waiting for Qt's own delayed save.
    Settings.sync();
}

QStringList WithRecentFile(QStringList Recent, const QString& File) {
    const QString Name = CanonicalName(File);
    // Old entries are compared by resolved name, so a file reached through a link or a different
    // spelling of its path moves to the front instead of appearing twice.
    Recent.removeIf([&](const QString& Old) { return CanonicalName(Old) == Name; });
    Recent.prepend(Name);
    // Trimming comes after the new file is added, so the oldest entries at the end are the ones
    // dropped.
    while (Recent.size() > MaxRecentFiles)
        Recent.removeLast();
    return Recent;
}

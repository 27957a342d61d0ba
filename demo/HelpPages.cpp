// The Help menu's pages: the keys and what a screen reader hears; the version and licences.
#include "MainWindow.h"

#include <QtGlobal>

// The adjacent literals join into one message for tr, which is also the key a translation is
// looked up by, so changing a single word here needs a new translation. The tags show as
// formatting because ShowKeyboardHelp sets its box to rich text. The keys are written out by hand:
// those that the menus set, such as Ctrl+T in BuildViewMenu, have to be changed in both places.
QString TMainWindow::KeyboardHelpText() {
    return tr(
        "<h3>Keys</h3>"
        "<p>Tab and Shift+Tab go through the left panel, then the upper chart, then the lower "
        "one.</p>"
        "<table>"
        "<tr><td>Left, Right</td><td>the bar before or after; in the upper chart it becomes "
        "the current phase and the lower chart shows its composition</td></tr>"
        "<tr><td>Home, End</td><td>the first or the last bar</td></tr>"
        "<tr><td>Menu key, Shift+F10</td><td>the bar's value tip, until the key is released "
        "or Escape</td></tr>"
        "<tr><td>S</td><td>plays the bars left to right as tones</td></tr>"
        "<tr><td>Ctrl+O, Ctrl+S, Ctrl+P</td><td>open a system, save the charts, print "
        "them</td></tr>"
        "<tr><td>Ctrl+C</td><td>copies the focused chart (the upper one when neither has the "
        "focus) as a picture and as a table of its values</td></tr>"
        "<tr><td>Ctrl+T</td><td>shows both charts' values as tables and goes to the upper "
        "one; the arrows move between its cells, Tab to the lower table</td></tr>"
        "</table>"
        "<h3>What a screen reader hears</h3>"
        "<p>Entering a chart: its title, its caption, how many bars it has and the chosen bar "
        "with its value (\"Mole Fraction in %, 5 bars, Liquid 53.73 %\"). On each bar: its "
        "name, its place (\"2 of 5\") and its value. The value tip is spoken as it shows. "
        "Choosing a phase in the upper chart renames the lower chart after it. Each table of "
        "the data table is named after its chart, and each cell is read with its column's "
        "heading.</p>");
}

// Both places are filled by one call of arg with two values, so a percent sign inside the first
// value is never taken for a place of the second. qVersion gives the Qt library the program is
// running with, which can be newer than the one it was compiled against. QStringLiteral needs
// KARVO_DEMO_VERSION to be a string literal, not a variable.
QString TMainWindow::AboutText() {
    return tr("<h3>karvo-demo %1</h3>"
              "<p>Shows the phases of a system and the composition of each, with the Karvo bar "
              "chart.</p>"
              "<p>Built on:</p><ul>"
              "<li>Qt %2: GNU LGPL version 3</li>"
              "<li>FreeType: FreeType License (or GNU GPL version 2)</li>"
              "<li>Fontconfig: MIT-style licence</li>"
              "<li>HarfBuzz: MIT licence (\"Old MIT\")</li>"
              "<li>GNU FriBidi: GNU LGPL version 2.1 or later</li>"
              "<li>cairo: GNU LGPL version 2.1 or Mozilla Public License 1.1</li>"
              "<li>JSON for Modern C++ (nlohmann/json): MIT licence</li>"
              "</ul>")
        .arg(QStringLiteral(KARVO_DEMO_VERSION), QString::fromLatin1(qVersion()));
}

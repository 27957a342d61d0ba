/*
 * Describes the chart widget to Qt Designer and creates instances of it on request. Designer reads
 * the texts, icon and form XML to list the widget and place it on a form, and calls createWidget()
 * for the live object. The only state is a flag that initialize() sets and isInitialized()
 * reports.
 */
#include "KarvoWidgetPlugin.h"

#include <karvo/KarvoWidget.h>

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace karvo {

namespace {

// Three bars of rising height, drawn rather than shipped so the plugin needs no resource file.
QIcon BarsIcon() {
    constexpr int Side = 22;
    QPixmap Pixmap(Side, Side);
    Pixmap.fill(Qt::transparent);
    QPainter Painter(&Pixmap);
    Painter.setPen(QColor(0x40, 0x40, 0x40));
    // The base line lies at y = 20; the bars end at y = 19, just above it.
    Painter.drawLine(1, Side - 2, Side - 2, Side - 2);
    const QColor Colors[] = {QColor(0xC0, 0x30, 0x30), QColor(0x30, 0x90, 0x30),
                             QColor(0x30, 0x50, 0xC0)};
    const int Heights[] = {8, 14, 19};
    // Bars are 5 wide at steps of 6, leaving a one-pixel gap. The last one starts at x = 3 + 2 * 6
    // = 15 and y = 22 - 2 - 19 = 1, so it stays inside the pixmap.
    for (int I = 0; I < 3; ++I)
        Painter.fillRect(3 + I * 6, Side - 2 - Heights[I], 5, Heights[I], Colors[I]);
    return QIcon(Pixmap);
}

} // namespace

KarvoWidgetPlugin::KarvoWidgetPlugin(QObject* parent) : QObject(parent) {}

QString KarvoWidgetPlugin::name() const {
    // Must equal the class attribute in domXml() and the widget's full C++ name, namespace
    // included.
    return QStringLiteral("karvo::KarvoWidget");
}

QString KarvoWidgetPlugin::group() const {
    return QStringLiteral("Karvo");
}

QString KarvoWidgetPlugin::toolTip() const {
    return QStringLiteral("Bar chart of up to 16 bars with two series");
}

QString KarvoWidgetPlugin::whatsThis() const {
    return QStringLiteral(
        "A bar chart of up to 16 bars, each with a name, a colour and two values. Title, "
        "caption, legend, scale limit and colours are set here; the bars' records are written "
        "from code with setBarList() or setBar(), or from a model with KarvoModelMapper. "
        "Clicking a bar signals barDown() and barActivated().");
}

QString KarvoWidgetPlugin::includeFile() const {
    // Goes into the #include of code generated from a form, so it must resolve on the include path
    // of projects using the widget.
    return QStringLiteral("karvo/KarvoWidget.h");
}

QIcon KarvoWidgetPlugin::icon() const {
    return BarsIcon();
}

bool KarvoWidgetPlugin::isContainer() const {
    // Keeps Designer from treating the chart as a parent for other dropped widgets.
    return false;
}

QWidget* KarvoWidgetPlugin::createWidget(QWidget* parent) {
    // Ownership passes to parent through Qt's object tree.
    return new KarvoWidget(parent);
}

bool KarvoWidgetPlugin::isInitialized() const {
    return FInitialized;
}

void KarvoWidgetPlugin::initialize(QDesignerFormEditorInterface*) {
    FInitialized = true;
}

// The geometry is the chart's own default size, so a dropped chart starts as the code makes it.
QString KarvoWidgetPlugin::domXml() const {
    return QStringLiteral(R"(<ui language="c++" displayname="KarvoWidget">
 <widget class="karvo::KarvoWidget" name="karvoWidget">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>385</width>
    <height>260</height>
   </rect>
  </property>
 </widget>
</ui>
)");
}

} // namespace karvo

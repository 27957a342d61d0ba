// A window with one chart: a title, three bars, and a handler on barDown that shows the
// chosen bar (click a bar, or use the arrow keys).
import QtQuick
import Karvo

Window {
    width: 480
    height: 320
    visible: true
    title: "Karvo in Qt Quick"

    KarvoChart {
        id: chart
        objectName: "chart"
        anchors.fill: parent
        focus: true
        title: "Phases at 1600 °C"
        bars: 3
        valueSuffix: " %"
        Accessible.name: title

        onBarDown: (bar) => {
            caption = "Bar " + bar + " chosen";
            console.info("karvo-qml: bar " + bar + " chosen");
        }
        Component.onCompleted: {
            setBar(1, "Liquid", "red", 53.7, 20.1);
            setBar(2, "Spinel", "blue", 31.2, 12.0);
            setBar(3, "Olivine", "darkgreen", 15.1, 4.5);
        }
    }
}

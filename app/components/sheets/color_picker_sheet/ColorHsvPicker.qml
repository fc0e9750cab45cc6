// A free colour picker without alpha: a square of saturation (across) and value (down) for the hue picked on
// the slider below it. Every move reports the colour.
import QtQuick
import Korvella.Design

Item {
    id: root
    property color color: "white"
    signal picked(color c)
    property real hue: Math.max(0, color.hsvHue)
    property real saturation: color.hsvSaturation
    property real value: color.hsvValue
    implicitWidth: 300
    implicitHeight: width + 36

    function report() {
        const c = Qt.hsva(hue, saturation, value, 1)
        root.picked(c)
    }

    Rectangle {
        id: area
        objectName: "hsvArea"
        width: root.width
        height: root.width
        radius: 8
        clip: true
        color: Qt.hsva(root.hue, 1, 1, 1)
        Rectangle {
            anchors.fill: parent
            radius: 8
            gradient: Gradient { orientation: Gradient.Horizontal; GradientStop { position: 0; color: "white" } GradientStop { position: 1; color: "transparent" } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            gradient: Gradient { GradientStop { position: 0; color: "transparent" } GradientStop { position: 1; color: "black" } }
        }
        Rectangle {
            x: root.saturation * area.width - 8
            y: (1 - root.value) * area.height - 8
            width: 16; height: 16; radius: 8
            color: "transparent"
            border { width: 2; color: "white" }
        }
        MouseArea {
            anchors.fill: parent
            function at(m) {
                root.saturation = Math.min(1, Math.max(0, m.x / width))
                root.value = 1 - Math.min(1, Math.max(0, m.y / height))
                root.report()
            }
            onPressed: (m) => at(m)
            onPositionChanged: (m) => at(m)
        }
    }
    Rectangle {
        id: slider
        objectName: "hueSlider"
        anchors { top: area.bottom; topMargin: 16 }
        width: root.width
        height: 16
        radius: 8
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Qt.hsva(0.0, 1, 1, 1) }
            GradientStop { position: 0.17; color: Qt.hsva(0.17, 1, 1, 1) }
            GradientStop { position: 0.33; color: Qt.hsva(0.33, 1, 1, 1) }
            GradientStop { position: 0.5; color: Qt.hsva(0.5, 1, 1, 1) }
            GradientStop { position: 0.67; color: Qt.hsva(0.67, 1, 1, 1) }
            GradientStop { position: 0.83; color: Qt.hsva(0.83, 1, 1, 1) }
            GradientStop { position: 1.0; color: Qt.hsva(1.0, 1, 1, 1) }
        }
        Rectangle {
            x: root.hue * slider.width - 8
            width: 16; height: 16; radius: 8
            color: "transparent"
            border { width: 2; color: "white" }
        }
        MouseArea {
            anchors.fill: parent
            function at(m) { root.hue = Math.min(1, Math.max(0, m.x / width)); root.report() }
            onPressed: (m) => at(m)
            onPositionChanged: (m) => at(m)
        }
    }
}

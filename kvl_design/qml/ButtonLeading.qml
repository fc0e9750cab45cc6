// The icon or the spinner beside a button's label.
import QtQuick
import Korvella.Design

Item {
    id: root
    property bool loading: false
    property int glyph: 0
    property real size: 16
    property color color
    property color spinnerColor

    // The spinner is made only while loading: most buttons never load, and it is the larger part.
    Loader {
        objectName: "buttonSpinner"
        anchors.fill: parent
        active: root.loading
        visible: root.loading
        sourceComponent: LoadingIndicator2 {
            size: root.size
            color: root.spinnerColor
        }
    }
    KvlIcon {
        objectName: "buttonIcon"
        anchors.fill: parent
        visible: !root.loading
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        codePoint: root.glyph
        size: root.size
        color: root.color
    }
}

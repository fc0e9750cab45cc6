// The zoom toolbar under the image: reset | reduce, zoom, magnify | rotate.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: bar
    objectName: "cropToolbar"
    property var cropState: null
    property bool disabled: false
    readonly property color scrim: Theme.tokens.colors.scrimTertiary

    height: 36
    width: row.implicitWidth + 16
    radius: 4
    color: Qt.rgba(scrim.r, scrim.g, scrim.b, 130 / 255)

    component Divider: Item {
        width: 20
        height: 28
        Rectangle {
            anchors.centerIn: parent
            width: 1
            height: 20
            color: Qt.rgba(1, 1, 1, 50 / 255)
        }
    }

    Row {
        id: row
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        CropToolbarButton {
            objectName: "cropReset"
            glyph: 61702
            message: Tr.cropperReset
            action: bar.disabled ? null : function() { bar.cropState.resetEditor() }
        }
        Divider {}
        CropToolbarButton {
            objectName: "cropReduce"
            glyph: 61945
            message: Tr.cropperReduce
            action: bar.disabled ? null : function() { bar.cropState.reduce() }
        }
        Item {
            width: 52
            height: 24
            Text {
                objectName: "cropZoomLabel"
                anchors.fill: parent
                anchors.margins: 4
                text: bar.cropState && bar.cropState.zoomLabel ? bar.cropState.zoomLabel : "100%"
                color: "white"
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: 400
                lineHeight: 1.43
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        CropToolbarButton {
            objectName: "cropMagnify"
            glyph: 62049
            message: Tr.cropperMagnify
            action: bar.disabled ? null : function() { bar.cropState.magnify() }
        }
        Divider {}
        CropToolbarButton {
            objectName: "cropRotate"
            glyph: 61899
            message: Tr.cropperRotate
            action: bar.disabled ? null : function() { bar.cropState.rotate() }
        }
    }
}

// The size part of a tool's settings: the font-size drop-down for the text tool, the three stroke widths
// for the others.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Item {
    id: root
    property bool textTool: false
    property real fontSize: 24
    property real strokeWidth: 0
    // Taken once from the open paint sub-editor; a tap moves it.
    property real selectedWidth: strokeWidth
    readonly property var colors: ThemeSwitcher.darkTheme.colors
    signal fontSizeSelected(real size)
    signal thicknessSelected(real width)

    implicitWidth: textTool ? field.width : dots.implicitWidth
    implicitHeight: 24
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    Component.onCompleted: selectedWidth = strokeWidth

    Row {
        id: dots
        visible: !root.textTool
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Repeater {
            model: EditImagePalette.thicknesses()
            delegate: Item {
                required property int modelData
                objectName: "thickness_" + modelData
                width: 16
                height: 16
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.modelData
                    height: width
                    radius: width / 2
                    color: root.selectedWidth === parent.modelData ? root.colors.schemesPrimary : root.colors.icon01
                }
                TapHandler {
                    onTapped: {
                        root.selectedWidth = parent.modelData
                        root.thicknessSelected(parent.modelData)
                    }
                }
            }
        }
    }

    AppContextMenu {
        id: field
        objectName: "fontSizeField"
        visible: root.textTool
        width: label.implicitWidth + 24
        height: 24
        menuWidth: 96
        direction: 3
        items: EditImagePalette.fontSizes().map(size => ({ label: size + "px", onTap: () => root.fontSizeSelected(size) }))
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: Math.floor(root.fontSize) + "px"
            color: root.colors.text01
            font.pixelSize: 13
        }
        KvlIcon {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF26E
            size: 14
            rotation: field._isOpen ? 180 : 0
            color: root.colors.icon01
        }
        TapHandler {
            objectName: "fontSizeTap"
            onTapped: field._isOpen ? field.close() : field.computeAndOpenAnchor()
        }
    }
}

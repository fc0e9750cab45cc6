// A role's name, kept current; "everyone" in primary03 when coloured.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Item {
    id: root
    required property string roleId
    property bool colorByRole: true
    property var nameTransform: null
    property font font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 14 })
    property color color: Theme.tokens.colors.text01
    // Gets `name` and the role's own `color` as required properties.
    property Component builder: null
    readonly property alias live: live
    readonly property string shownName: live.isEveryone ? Tr.everyone : live.name
    readonly property color shownColor: !colorByRole ? color
                                        : live.isEveryone ? Theme.tokens.colors.primary03
                                        : live.roleColor.valid ? live.roleColor : color
    implicitWidth: live.exists ? (builder ? custom.implicitWidth : label.implicitWidth) : 0
    implicitHeight: live.exists ? (builder ? custom.implicitHeight : label.implicitHeight) : 0

    LiveRoleName {
        id: live
        roleId: root.roleId
    }
    Text {
        id: label
        objectName: "roleName"
        visible: live.exists && root.builder === null
        width: Math.min(implicitWidth, root.width > 0 ? root.width : implicitWidth)
        text: root.nameTransform ? root.nameTransform(root.shownName) : root.shownName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: root.font
        color: root.shownColor
    }
    Loader {
        id: custom
        active: live.exists && root.builder !== null
        sourceComponent: root.builder
        onLoaded: {
            item.name = Qt.binding(() => root.shownName)
            item.color = Qt.binding(() => live.roleColor)
        }
    }
}

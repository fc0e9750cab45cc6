// One role or member row of the channel permission pages: the role glyph in its colour or the member's avatar,
// the name, and either a remove button (with its tag and tooltip) or a check box.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    property string roleColor: ""
    property string userId: ""
    property string communityId: ""
    property string name: ""
    property string tag: ""
    property bool locked: false
    property string tooltip: ""
    property var removeAction: null
    // A check box instead of the remove button.
    property bool checkable: false
    property bool checked: false
    property bool checkEnabled: true
    property var checkHandler: null
    implicitHeight: 52

    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Item {
            width: 32
            height: 32
            anchors.verticalCenter: parent.verticalCenter
            KvlIcon {
                visible: row.userId === ""
                anchors.centerIn: parent
                codePoint: 0xF199
                size: 24
                color: row.roleColor !== "" ? row.roleColor : Theme.tokens.colors.icon02
            }
            Loader {
                active: row.userId !== ""
                sourceComponent: RealtimeAvatar { userId: row.userId; size: 32; showUserInfoOnTap: false }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 220
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
            color: Theme.tokens.colors.text02
        }
    }
    Row {
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 12
        Text {
            visible: !row.checkable && row.tag !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: row.tag
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
        KvlTooltip {
            visible: !row.checkable && row.removeAction !== null
            anchors.verticalCenter: parent.verticalCenter
            message: row.tooltip
            AppIconButton {
                objectName: "removeButton"
                glyph: 0xF1F2
                iconSize: 16
                opacity: row.locked ? 0.35 : 1
                iconColor: Theme.tokens.colors.icon07
                tapHandler: row.locked ? null : row.removeAction
            }
        }
        Item {
            visible: row.checkable
            width: 24
            height: 24
            AppCheckbox {
                objectName: "accessCheck"
                anchors.right: parent.right
                value: row.checked
                enabled: row.checkEnabled
                changeHandler: (v) => { if (row.checkHandler) row.checkHandler(v === true) }
            }
        }
    }
    TapHandler {
        enabled: row.checkable && row.checkEnabled
        onTapped: if (row.checkHandler) row.checkHandler(!row.checked)
    }
}

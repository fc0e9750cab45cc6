// One option of a search-choice list: leading picture, title (a channel, group or user row, else the label),
// subtitle, and a check box or, in single choice, a check mark.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    required property int index
    required property string label
    required property string subtitle
    required property var value
    required property var look
    property var choices: null
    property bool checked: false
    property real titleSize: 14
    property int titleWeight: Font.DemiBold
    property color titleColor: Theme.tokens.colors.text01
    property real dividerInset: 64
    property color dividerColor: Theme.tokens.colors.line06
    property bool showDivider: true
    objectName: "choiceRow_" + index
    height: 62

    readonly property string kind: look && look.kind ? look.kind : ""

    MouseArea {
        anchors.fill: parent
        onClicked: row.choices.tap(row.index, !row.checked)
    }
    Loader {
        id: leading
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        active: row.kind !== ""
        sourceComponent: row.kind === "channel" ? communityLeading
                         : row.kind === "dm" ? avatarLeading
                         : row.kind === "channelOnly" ? channelLeading : groupLeading
    }
    Component {
        id: communityLeading
        CommunityIcon { icon: row.look.communityIcon || ""; name: row.look.communityName || ""; size: 32; radius: 8 }
    }
    Component {
        id: avatarLeading
        Avatar { url: row.look.avatar || ""; size: 32; radius: 16; nftTagSize: 12; isNft: !!row.look.isNft; showNftTag: !!row.look.isNft }
    }
    Component {
        id: channelLeading
        ChannelIcon {
            channelId: row.look.channelId || ""
            type: row.look.channelType || 0
            size: 32
            color: Theme.tokens.colors.icon03
        }
    }
    Component {
        id: groupLeading
        CommunityIcon { icon: row.look.icon || ""; name: row.look.name || ""; size: 32; radius: 16 }
    }

    Column {
        anchors.left: leading.active ? leading.right : parent.left
        anchors.leftMargin: leading.active ? 12 : 16
        anchors.right: mark.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            width: parent.width
            height: 20
            spacing: 4
            ChannelIcon {
                visible: row.kind === "channel"
                anchors.verticalCenter: parent.verticalCenter
                channelId: row.look && row.look.channelId ? row.look.channelId : ""
                type: row.look && row.look.channelType !== undefined ? row.look.channelType : 0
                size: 20
                color: Theme.tokens.colors.icon02
            }
            KvlIcon {
                visible: row.kind === "dm" && !!row.look.crypto
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF299
                size: 16
                color: Theme.tokens.colors.primary03
            }
            Text {
                objectName: "choiceRowTitle"
                width: Math.min(implicitWidth, parent.width - 24)
                text: row.kind !== "" ? (row.look.name || "") : row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: row.titleSize
                font.weight: row.titleWeight
                lineHeight: 1.43
                color: row.titleColor
            }
        }
        Text {
            visible: row.subtitle.length > 0
            width: parent.width
            text: row.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.tokens.colors.text04
        }
    }
    Item {
        id: mark
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        KvlIcon {
            visible: row.choices && row.choices.isSingle && row.checked
            anchors.centerIn: parent
            codePoint: 0xF21F
            size: 16
            color: Theme.tokens.colors.primary03
        }
        AppCheckbox {
            objectName: "choiceCheck"
            visible: !(row.choices && row.choices.isSingle)
            anchors.centerIn: parent
            value: row.checked
            changeHandler: checked => row.choices.tap(row.index, checked)
        }
    }
    Rectangle {
        visible: row.showDivider
        anchors.bottom: parent.bottom
        x: row.dividerInset
        width: parent.width - row.dividerInset - 16
        height: 0.5
        color: row.dividerColor
    }
}

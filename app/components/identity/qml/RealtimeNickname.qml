// A user's shown name, kept current: coloured by the highest role of the community, with the bot label.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    required property string userId
    required property bool showUserInfoOnTap
    // The surrounding community and channel; empty in a direct message.
    property string communityId
    property string channelId
    property bool colorByRole: true
    property bool allowRequest: false
    property bool showBotTag: true
    property real tagSpacing: 4
    // A record the caller holds: its name while the state has none, and its bot flag.
    property string userName
    property bool userIsBot: false
    property var nameTransform: null
    property font font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 14 })
    property color color: Theme.tokens.colors.text01
    property Component leading: null
    // Replaces the whole layout; gets `name` and `color` as required properties.
    property Component builder: null

    readonly property alias live: live
    readonly property string shownName: live.hasName ? (nameTransform && !live.reserved ? nameTransform(live.name) : live.name) : ""
    readonly property color shownColor: live.roleColor.valid ? live.roleColor : color
    readonly property Item label: label

    implicitWidth: live.hasName ? (builder ? custom.implicitWidth : run.implicitWidth) : 0
    implicitHeight: live.hasName ? (builder ? custom.implicitHeight : run.implicitHeight) : 0

    LiveNickname {
        id: live
        userId: root.userId
        communityId: root.communityId
        channelId: root.channelId
        colorByRole: root.colorByRole
        allowRequest: root.allowRequest
        fallbackName: root.userName
        fallbackBot: root.userIsBot
    }

    Loader {
        id: custom
        active: live.hasName && root.builder !== null
        sourceComponent: root.builder
        onLoaded: {
            item.name = Qt.binding(() => live.name)
            item.color = Qt.binding(() => root.shownColor)
        }
    }

    Row {
        id: run
        visible: live.hasName && root.builder === null
        spacing: 0
        // The profile opener, without an item of its own: rows are many.
        TapHandler {
            enabled: root.showUserInfoOnTap && !live.reserved && UserInfoOpener.opens(root.userId)
            cursorShape: Qt.PointingHandCursor
            onTapped: UserInfoOpener.open(root.userId, parent)
        }
        Loader {
            active: root.leading !== null && !live.reserved
            sourceComponent: root.leading
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            objectName: "nickname"
            text: root.shownName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: root.font
            color: root.shownColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            width: live.reserved ? 4 : root.tagSpacing
            height: 1
            visible: tagLoader.active
        }
        Loader {
            id: tagLoader
            objectName: "botTag"
            active: live.reserved || (root.showBotTag && live.isBot)
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: live.reserved ? reservedTag : appTag
        }
    }
    Component {
        id: appTag
        AppTag { isOfficial: live.isOfficial }
    }
    Component {
        id: reservedTag
        Tag { text: "APP"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" }
    }
}

// A user's shown name, kept current: coloured by the highest role of the community, with the bot label.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    // The keys reach the live view as the caller's bindings set them, before the row's bindings first read the
    // view, which then reads its state at once. (A required alias is not seen as set by a binding.)
    required property string userId
    onUserIdChanged: live.userId = userId
    required property bool showUserInfoOnTap
    // The surrounding community and channel; empty in a direct message.
    property alias communityId: live.communityId
    property alias channelId: live.channelId
    property alias colorByRole: live.colorByRole
    property alias allowRequest: live.allowRequest
    property bool showBotTag: true
    property real tagSpacing: 4
    // A record the caller holds: its name while the state has none, and its bot flag.
    property alias userName: live.fallbackName
    property alias userIsBot: live.fallbackBot
    property var nameTransform: null
    property font font: Identity.nameFont(Theme.controls.fontFamily)
    property color color: Theme.tokens.colors.text01
    property Component leading: null
    // Replaces the whole layout; gets `name` and `color` as required properties.
    property Component builder: null

    readonly property alias live: live
    readonly property string shownName: !live.hasName ? "" : nameTransform === null || live.reserved ? live.name : transformed(live.name)
    readonly property color shownColor: live.roleColor.valid ? live.roleColor : color
    readonly property Item label: label

    // A typed call: a binding calling the variant property itself is not compiled.
    function transformed(name: string): string { return nameTransform(name) }

    // The run is placed by hand, not by a Row, and the leading view, the builder's view and the tag are made
    // only while they show: rows are many, most have none of them, and a few sums cost less than a positioner
    // and three Loaders.
    readonly property Component frontView: !live.hasName ? null : builder !== null ? builder : live.reserved ? null : leading
    // 0: no tag; 1: the bot label; 2: the service's own label.
    readonly property int tagKind: !live.hasName || builder !== null ? 0 : live.reserved ? 2 : showBotTag && live.isBot ? 1 : 0
    property Item front: null
    property Item tag: null
    // Copied from the made views while they stand: the bindings below read a made view's members only here,
    // which keeps them compiled.
    property real frontWidth: 0
    property real frontHeight: 0
    property real tagRight: 0
    property real tagHeight: 0
    readonly property real runHeight: Math.max(label.implicitHeight, tagHeight, builder ? 0 : frontHeight)
    implicitWidth: !live.hasName ? 0 : builder ? frontWidth : Math.max(tagRight, label.x + label.implicitWidth)
    implicitHeight: !live.hasName ? 0 : builder ? frontHeight : runHeight

    // The first evaluation already signals a change when it starts set.
    onFrontViewChanged: {
        if (front) {
            front.visible = false
            front.destroy()
        }
        front = null
        frontWidth = frontHeight = 0
        if (!frontView) return
        if (builder) {
            const made = frontView.createObject(root, { name: live.name, color: shownColor })
            made.name = Qt.binding(() => live.name)
            made.color = Qt.binding(() => root.shownColor)
            frontWidth = Qt.binding(() => made.implicitWidth)
            frontHeight = Qt.binding(() => made.implicitHeight)
            front = made
        } else {
            const made = frontView.createObject(root)
            made.y = Qt.binding(() => Identity.centred(root.runHeight, made.height))
            frontWidth = Qt.binding(() => made.width)
            frontHeight = Qt.binding(() => made.height)
            front = made
        }
    }
    onTagKindChanged: {
        if (tag) {
            tag.visible = false
            tag.destroy()
        }
        tag = null
        tagRight = tagHeight = 0
        if (tagKind === 0) return
        const made = tagKind === 1
            ? Qt.createComponent("AppTag.qml").createObject(root, { objectName: "botTag" })
            : Qt.createComponent("Tag.qml").createObject(root, {
                  objectName: "botTag", text: "APP", textColor: Theme.tokens.colors.primary02, backgroundColor: "#3338C585" })
        if (tagKind === 1) made.isOfficial = Qt.binding(() => live.isOfficial)
        made.x = Qt.binding(() => label.x + label.implicitWidth + (live.reserved ? 4 : root.tagSpacing))
        made.y = Qt.binding(() => Identity.centred(root.runHeight, made.height))
        tagRight = Qt.binding(() => made.x + made.width)
        tagHeight = Qt.binding(() => made.height)
        tag = made
    }

    LiveNickname {
        id: live
    }

    // The profile opener, without an item of its own: rows are many.
    TapHandler {
        enabled: root.showUserInfoOnTap && live.hasName && !live.reserved && root.builder === null && UserInfoOpener.opens(root.userId)
        cursorShape: Qt.PointingHandCursor
        onTapped: UserInfoOpener.open(root.userId, root)
    }
    Text {
        id: label
        objectName: "nickname"
        visible: live.hasName && root.builder === null
        x: root.frontWidth
        // Identity.centred written out: a call from a binding costs more than the sum.
        y: (root.runHeight - height + Math.floor(root.runHeight) % 2 - Math.floor(height) % 2) / 2
        text: root.shownName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: root.font
        color: root.shownColor
    }
}

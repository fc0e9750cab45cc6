// The post share sheet's content: the hint, the community header, "Share Link" and the rows of targets.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: view
    objectName: "sharedWidget"
    property string channelId: ""
    property string sharedLink: ""
    property string title: ""
    property string postId: ""
    // The caller's own items: [{title, glyph, dangerous, onTap}]
    property var extraItems: []
    readonly property SharedWidget widget: share
    implicitWidth: 420
    implicitHeight: column.implicitHeight

    SharedWidget {
        id: share
        channelId: view.channelId
        sharedLink: view.sharedLink
        title: view.title
        postId: view.postId
    }

    Column {
        id: column
        width: parent.width
        Item { visible: share.hint.gapOnly; width: 1; height: 8 }
        Column {
            visible: !share.hint.gapOnly
            x: 16
            width: parent.width - 32
            spacing: 12
            Text {
                visible: share.hint.showTitle
                width: parent.width
                text: view.title
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Rectangle {
                objectName: "shareNonPublicWarning"
                visible: share.hint.showWarning
                width: parent.width
                height: warning.implicitHeight + 16
                radius: 4
                color: Theme.tokens.colors.redTertiary
                Row {
                    id: warning
                    anchors.centerIn: parent
                    width: parent.width - 20
                    spacing: 4
                    KvlIcon { codePoint: 0xF2DA; size: 16; color: Theme.tokens.colors.redPrimary }
                    Text {
                        width: parent.width - 20
                        text: Tr.shareNonPublic
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: Theme.tokens.colors.redPrimary
                    }
                }
            }
        }
        Item { width: 1; height: 16 }
        Row {
            x: 16
            spacing: 8
            CommunityIcon { name: share.communityName; icon: share.communityIcon; size: 56; radius: 28 }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                width: view.width - 32 - 64
                Text {
                    objectName: "shareHeading"
                    width: parent.width
                    text: Tr.shareCircleOf(share.communityName)
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.schemesOnSurface
                }
                Text {
                    width: parent.width
                    text: view.sharedLink
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: Theme.tokens.colors.schemesOnSurface
                    opacity: 0.6
                }
            }
        }
        Item { width: 1; height: 16 }
        AppFilledButton {
            objectName: "shareLinkButton"
            x: 16
            width: parent.width - 32
            label: Tr.shareShareLink
            pressHandler: () => share.shareLink()
        }
        Item { width: 1; height: 16 }
        Flickable {
            width: parent.width
            height: targets.implicitHeight + 24
            contentWidth: targets.implicitWidth + 32
            clip: true
            Row {
                id: targets
                objectName: "shareCommonRow"
                x: 16; y: 16
                spacing: 12
                Repeater {
                    model: share.items
                    delegate: ShareTargetTile {
                        required property var modelData
                        objectName: "shareTarget_" + modelData.target
                        label: modelData.title
                        glyph: modelData.glyph
                        picture: modelData.picture
                        bgColor: modelData.bgToken.length > 0 ? Theme.tokens.colors[modelData.bgToken] : "transparent"
                        iconColor: Theme.tokens.colors.icon05
                        onTapped: share.run(modelData.target)
                    }
                }
            }
        }
        Flickable {
            visible: view.extraItems.length > 0
            width: parent.width
            height: visible ? extras.implicitHeight + 24 : 0
            contentWidth: extras.implicitWidth + 32
            clip: true
            Row {
                id: extras
                x: 16; y: 16
                spacing: 12
                Repeater {
                    model: view.extraItems
                    delegate: ShareTargetTile {
                        required property var modelData
                        label: modelData.title
                        glyph: modelData.glyph || 0
                        onTapped: if (typeof modelData.onTap === "function") modelData.onTap()
                    }
                }
            }
        }
    }
}

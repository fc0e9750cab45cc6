// The composer's app list in a phone's browser: a plain bottom sheet titled "Command" with the recently
// used commands in a strip, a search and the community's apps as cards. Every card opens its command
// (a slash command with options its send sheet); an app card opens its bot's profile card.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

T.Popup {
    id: dialog
    objectName: "appListDialogMobile"

    property string channelId: ""
    readonly property alias model: apps
    readonly property alias profileCard: profile

    modal: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: parent ? parent.width : 0
    height: parent ? Math.round(parent.height * 0.75) : 0
    x: 0
    y: parent ? parent.height - height : 0
    padding: 0

    onAboutToShow: { search.text = ""; apps.active = true }
    onClosed: { apps.active = false; profile.close() }

    AppListModel { id: apps; channelId: dialog.channelId; mobileBrowser: true }

    BotProfilePopover {
        id: profile
        parent: dialog.parent
        channelId: dialog.channelId
        onLeft: dialog.close()
    }

    T.Overlay.modal: Rectangle { color: Theme.tokens.colors.scrimScrimBlack60 }
    background: Item {
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + 16
            radius: 16
            color: Theme.tokens.colors.background01
        }
    }

    contentItem: Item {
        Text {
            id: title
            objectName: "appListTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            text: Tr.inputAddCommand
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        LoadingIndicator {
            anchors.centerIn: parent
            visible: apps.loading
        }
        UiSearch {
            id: search
            objectName: "appListSearch"
            visible: !apps.loading
            x: 16
            anchors.top: title.bottom
            anchors.topMargin: 24
            width: parent.width - 32
            hintText: Tr.appListSearchHint
            onChanged: (text) => apps.setSearchText(text)
        }
        EmptyView {
            objectName: "appListEmpty"
            anchors.top: search.bottom
            anchors.topMargin: 24
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !apps.loading && apps.count === 0
            size: "large"
            illustration: "Search"
            text: apps.search.length === 0 ? Tr.appListNoApps : Tr.appListNoResults
        }
        ListView {
            id: list
            objectName: "appListApps"
            anchors.top: search.bottom
            anchors.topMargin: 24
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !apps.loading && apps.count > 0
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: apps
            footer: Item { width: 1; height: 16 }
            header: Column {
                width: list.width
                visible: apps.search.length === 0
                height: visible ? implicitHeight + 8 : 0
                Text {
                    x: 16
                    visible: apps.recent.length > 0
                    bottomPadding: 12
                    text: Tr.appListRecentlyUsed
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text02
                }
                ListView {
                    objectName: "appListRecent"
                    x: 16
                    width: parent.width - 32
                    height: apps.recent.length > 0 ? 72 : 0
                    visible: apps.recent.length > 0
                    orientation: ListView.Horizontal
                    spacing: 8
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: apps.recent
                    delegate: Rectangle {
                        objectName: "appListRecentCard"
                        required property var modelData
                        required property int index
                        width: 140
                        height: 72
                        radius: 12
                        border.width: 0.5
                        border.color: Theme.tokens.colors.line03
                        color: "transparent"
                        Rectangle {
                            id: icon
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 48
                            height: 48
                            radius: 12
                            clip: true
                            color: Theme.tokens.colors.fill02
                            Text {
                                anchors.centerIn: parent
                                visible: modelData.icon === ""
                                text: modelData.bot.length > 0 ? modelData.bot.charAt(0) : ""
                                font.pixelSize: 18
                                color: Theme.tokens.colors.text02
                            }
                            Image {
                                anchors.fill: parent
                                visible: modelData.icon !== ""
                                source: modelData.icon
                                fillMode: Image.PreserveAspectCrop
                            }
                        }
                        Column {
                            anchors.left: icon.right
                            anchors.leftMargin: 8
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                width: parent.width
                                text: modelData.command
                                elide: Text.ElideRight
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: Theme.tokens.colors.text01
                            }
                            Text {
                                width: parent.width
                                text: modelData.bot
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: Theme.tokens.colors.text03
                            }
                        }
                        TapHandler {
                            onTapped: {
                                const at = index
                                dialog.close()
                                apps.pickRecent(at)
                            }
                        }
                    }
                }
                Item { width: 1; height: apps.recent.length > 0 ? 28 : 0 }
                Text {
                    objectName: "appListAppsTitle"
                    x: 16
                    bottomPadding: 12
                    text: Tr.appListInstalledApps
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text02
                }
            }
            delegate: Rectangle {
                id: card
                objectName: "appListApp"
                required property string name
                required property string description
                required property string botId
                required property int index
                x: 16
                width: ListView.view.width - 32
                height: 72
                radius: 12
                border.width: 0.5
                border.color: Theme.tokens.colors.line03
                color: "transparent"
                RealtimeAvatar {
                    id: avatar
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    userId: card.botId
                    size: 40
                    showUserInfoOnTap: false
                }
                Column {
                    anchors.left: avatar.right
                    anchors.leftMargin: 12
                    anchors.right: more.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        width: parent.width
                        text: card.name
                        elide: Text.ElideRight
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        width: parent.width
                        text: card.description.length > 0 ? card.description : Tr.appListNoIntroduction
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
                ListItemChevron {
                    id: more
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    opacity: 0.4
                }
                TapHandler {
                    onTapped: {
                        const r = card.mapToItem(profile.parent, 0, 0, card.width, card.height)
                        profile.anchorRect = Qt.rect(r.x, r.y, 0, r.height)
                        profile.botId = card.botId
                        profile.communityId = apps.communityId()
                        profile.open()
                    }
                }
            }
        }
    }
}

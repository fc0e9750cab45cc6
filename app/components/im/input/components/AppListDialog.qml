// The composer's app list, standing just above the "+" button: the recently used commands as cards, a
// search and the community's apps. A card puts a slash command into this composer (other kinds open);
// an app row opens its bot's profile card beside the avatar. A press outside closes it.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

T.Popup {
    id: dialog
    objectName: "appListDialog"

    property string channelId: ""
    // The "+" button's rectangle in the window.
    property rect anchorRect: Qt.rect(0, 0, 0, 0)
    readonly property alias model: apps
    readonly property rect placement: apps.placement(anchorRect, Qt.size(parent ? parent.width : 0,
                                                                          parent ? parent.height : 0))
    // The app whose bot's profile card is open.
    property string highlightedAppId: ""
    readonly property alias profileCard: profile

    modal: false
    dim: false
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: placement.x
    y: placement.y
    width: placement.width
    height: placement.height
    padding: 0

    onAboutToShow: { search.text = ""; apps.active = true }
    onClosed: { apps.active = false; profile.close() }

    function showProfile(row, appId, botId) {
        const r = row.mapToItem(profile.parent, 0, 0, row.width, row.height)
        // The avatar leads the row, 16 in from its left.
        profile.anchorRect = Qt.rect(r.x + 16, r.y, 32, r.height)
        profile.botId = botId
        profile.communityId = apps.communityId()
        highlightedAppId = appId
        profile.open()
    }

    BotProfilePopover {
        id: profile
        parent: dialog.parent
        channelId: dialog.channelId
        onClosed: dialog.highlightedAppId = ""
        // A command opened from the card, or all of them shown: the list makes way.
        onLeft: dialog.close()
    }

    AppListModel { id: apps; channelId: dialog.channelId }

    background: KvlShadowBox {
        radius: 12
        color: Theme.tokens.colors.background01
        border.width: 1
        border.color: Theme.tokens.colors.line03
    }

    contentItem: Item {
        LoadingIndicator {
            objectName: "appListLoading"
            anchors.centerIn: parent
            visible: apps.loading
        }
        UiSearch {
            id: search
            objectName: "appListSearch"
            visible: !apps.loading
            x: 24
            y: 24
            width: parent.width - 48
            hintText: Tr.appListSearchHint
            onChanged: (text) => apps.setSearchText(text)
        }
        Item {
            id: content
            visible: !apps.loading
            anchors.top: search.bottom
            anchors.topMargin: 24
            anchors.bottom: parent.bottom
            width: parent.width

            EmptyView {
                objectName: "appListEmpty"
                anchors.fill: parent
                visible: apps.count === 0
                size: "large"
                illustration: "Search"
                text: apps.search.length === 0 ? Tr.appListNoApps : Tr.appListNoResults
            }

            ListView {
                id: list
                objectName: "appListApps"
                anchors.fill: parent
                visible: apps.count > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: apps
                footer: Item { width: 1; height: 16 }
                header: Column {
                    width: list.width
                    visible: apps.search.length === 0
                    height: visible ? implicitHeight : 0
                    Text {
                        x: 24
                        visible: recent.count > 0
                        bottomPadding: 8
                        text: Tr.appListRecentlyUsed
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text02
                    }
                    Grid {
                        objectName: "appListRecent"
                        x: 24
                        columns: 3
                        spacing: 9
                        visible: recent.count > 0
                        Repeater {
                            id: recent
                            model: apps.recent
                            delegate: Rectangle {
                                objectName: "appListRecentCard"
                                required property var modelData
                                required property int index
                                width: 138
                                height: 57
                                radius: 8
                                border.width: 1
                                border.color: Theme.tokens.colors.line03
                                color: cardHover.hovered ? Theme.tokens.colors.fill03 : "transparent"
                                Rectangle {
                                    id: icon
                                    x: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 36
                                    height: 36
                                    radius: 9
                                    clip: true
                                    color: Theme.tokens.colors.fill02
                                    Text {
                                        anchors.centerIn: parent
                                        visible: modelData.icon === ""
                                        text: modelData.bot.length > 0 ? modelData.bot.charAt(0) : ""
                                        font.pixelSize: 16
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
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    Text {
                                        width: parent.width
                                        text: modelData.command
                                        elide: Text.ElideRight
                                        font.pixelSize: 12
                                        color: Theme.tokens.colors.text01
                                    }
                                    Text {
                                        width: parent.width
                                        text: modelData.bot
                                        elide: Text.ElideRight
                                        font.pixelSize: 14
                                        font.weight: Font.Medium
                                        color: Theme.tokens.colors.text03
                                    }
                                }
                                HoverHandler { id: cardHover; cursorShape: Qt.PointingHandCursor }
                                TapHandler {
                                    onTapped: {
                                        const at = index
                                        dialog.close()
                                        apps.pickRecent(at)
                                    }
                                }
                            }
                        }
                    }
                    Item { width: 1; height: recent.count > 0 ? 28 : 0 }
                    Text {
                        objectName: "appListAppsTitle"
                        x: 24
                        bottomPadding: 8
                        text: Tr.appListInstalledApps
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text02
                    }
                }
                delegate: ListItem {
                    id: appRow
                    objectName: "appListApp"
                    required property string name
                    required property string description
                    required property string botId
                    required property string appId
                    required property int index
                    width: ListView.view.width
                    title: name
                    subtitle: description.length > 0 ? description : Tr.appListNoIntroduction
                    leading: Component {
                        RealtimeAvatar { userId: botId; size: 32; showUserInfoOnTap: false }
                    }
                    trailing: Component { ListItemChevron {} }
                    selected: dialog.highlightedAppId !== "" && dialog.highlightedAppId === appId
                    tapHandler: function() { dialog.showProfile(appRow, appId, botId) }
                }
            }
        }
    }
}

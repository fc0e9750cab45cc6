// The phone's app market of one community: the debounced search, the added apps as a strip (all of them in
// the "View All" sheet), and the store's catalogue, pulled to refresh and loaded further at its end. A row
// opens the bot's profile; "Add" starts the add flow.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.UserInfo
import Korvella.Settings
import Korvella.Robot

Rectangle {
    id: page
    objectName: "appIntegrationPage"
    property string communityId: ""
    property int searchDelay: 100
    readonly property alias market: market
    color: Theme.tokens.colors.background02
    Component.onCompleted: if (communityId === "") communityId = RobotPages.marketCommunityOf(page)

    AppMarketModel { id: market; communityId: page.communityId }
    UserInfoSheetLauncher { id: card }

    // The profile card of the app's bot, its record written first; the added apps are reloaded when it closes.
    function openProfile(appId, from) {
        const model = from || market
        const botId = model.prepareProfile(appId)
        if (botId === "") return
        const result = card.showUserInfoSheet(botId, page.communityId, "")  // the launcher holds it
        if (result) result.finished.connect(() => model.refreshAddedApp())
        else model.refreshAddedApp()
    }
    function showViewAll() {
        return DialogHost.showSheet({ child: viewAll, title: Tr.rbAlreadyAdded,
                                      backgroundColor: Theme.tokens.colors.background02 })
    }
    Component {
        id: viewAll
        RobotMarketViewAllSheet { communityId: page.communityId; openProfile: page.openProfile }
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.rbAppIntegration
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    UiSearchDebounce {
        id: search
        objectName: "appMarketSearch"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16; topMargin: 0 }
        hintText: Tr.wpiSearchHint
        delay: page.searchDelay
        onFocusChange: (focus) => market.focusChanged(focus)
        onDebounced: (text) => market.searchDelivered(text)
    }
    LoadingIndicator {
        objectName: "appMarketSpinner"
        anchors.centerIn: parent
        visible: market.loading
    }
    EmptyView {
        objectName: "appMarketEmpty"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 150 }
        visible: !market.loading && market.count === 0
        size: "large"
        illustration: "Search"
        text: Tr.wpiNotFound
    }
    ListView {
        id: list
        objectName: "appMarketList"
        anchors { top: search.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: !market.loading && market.count > 0
        clip: true
        spacing: 8
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: market
        reuseItems: true
        onAtYEndChanged: if (atYEnd && count > 0) market.loadMore()
        onDragEnded: if (contentY < -64) market.refresh()
        header: Column {
            width: list.width
            bottomPadding: 8
            // The added apps arrive after the first rows: the list keeps its top in view as the header grows.
            onHeightChanged: if (!list.moving) list.positionViewAtBeginning()
            Item {
                visible: market.showAdded
                width: parent.width
                height: visible ? 40 : 0
                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    text: Tr.rbAlreadyAdded
                    font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text03
                }
                Row {
                    objectName: "appMarketViewAll"
                    visible: market.showAllButton
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text {
                        text: Tr.rbViewAll
                        font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                        color: Theme.tokens.colors.primary02
                    }
                    KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF232; size: 16; color: Theme.tokens.colors.primary02 }
                    TapHandler { onTapped: page.showViewAll() }
                }
            }
            ListView {
                id: strip
                objectName: "appMarketStrip"
                visible: market.showAdded
                width: parent.width
                height: visible ? 96 : 0
                orientation: ListView.Horizontal
                boundsBehavior: Flickable.StopAtBounds
                model: market.stripApps
                header: Item { width: 10; height: 1 }
                footer: Item { width: 10; height: 1 }
                spacing: 6
                delegate: Item {
                    required property var modelData
                    objectName: "appMarketStripItem_" + modelData.name
                    width: 76
                    height: 96
                    AppIconTile {
                        id: stripIcon
                        anchors { top: parent.top; topMargin: 8; horizontalCenter: parent.horizontalCenter }
                        width: 48
                        height: 48
                        radius: 12
                        source: modelData.icon
                        name: modelData.name
                    }
                    Text {
                        objectName: "stripName"
                        anchors { top: stripIcon.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.shortName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: Theme.tokens.colors.text01
                    }
                    TapHandler { onTapped: page.openProfile(modelData.appId) }
                }
            }
            Text {
                visible: !market.isSearch
                leftPadding: 16
                topPadding: 8
                bottomPadding: 4
                text: Tr.wpiAllApps
                font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                color: Theme.tokens.colors.text03
            }
        }
        delegate: AppStoreAllItem {
            x: 16
            width: list.width - 32
            onTapped: page.openProfile(appId)
            onAddTapped: market.add(appId)
        }
        footer: Item {
            width: list.width
            height: 48
            LoadingIndicator { anchors.centerIn: parent; visible: market.loadingMore }
        }
    }
}
